// The host-a-ride sheet as the rider sees it, against the local backend in virtual time: a new
// ride opens on the ride step and the gates hold the rider back (a workout together without its
// workout, a start that has passed, also one that passes while the sheet is open); the when
// step's date, time, length and series; the who row's clubs, privacy and spots; the description's
// limit and its safe preview; and a weekly ride created, edited and cancelled. Each step is
// grabbed in both looks.

#include "Home/HomeRideLayer.h"

// Before the journey fixture: its `testing` namespace would hide GoogleTest's from this one.
#include "account/client/testing/VelmoraBackendFixture.h"

#include "Hosting/DeskHostRideSheetLogic.h"
#include "Hosting/DeskHostWorkoutPickerLogic.h"
#include "events/DeskEventFormat.h"
#include "JourneyFixture.h"
#include "desktop/courses/DeskCourses.h"
#include "events/store/DeskSocial.h"
#include "localbackend/LocalClubs.h"
#include "localbackend/LocalEvents.h"
#include "ride/analysis/RideFormat.h"
#include "ride/analysis/qt/RideAnalysisLocale.h"

#include <QDateTime>
#include <QQuickItem>
#include <QTimeZone>

#include <cmath>

namespace tarvik::testing {
namespace {

class DeskHostRideSheetViewTest : public LocalBackendHomeTest {
protected:
    void SetUp() override
    {
        // The backend's events run on the test's virtual time.
        events().setClock([this] {
            return QDateTime::fromSecsSinceEpoch(static_cast<qint64>(accounts.scheduler->now().unixSeconds()), QTimeZone::utc());
        });
        LocalBackendHomeTest::SetUp();
    }
    localbackend::LocalEvents& events() { return local.get<localbackend::LocalEvents>(); }
    localbackend::LocalClubs& clubs() { return local.get<localbackend::LocalClubs>(); }
    Date now() const { return accounts.scheduler->now(); }

    // Opens the sheet on a draft, as the events and clubs pages do.
    void open(const DeskHostDraft& draft)
    {
        logic->setHostDraft(draft);
        main->settle();
        for (const QString& warning : main->warnings)
            ADD_FAILURE() << warning.toStdString();
        ASSERT_NE(main->visibleItem("hostRideSheet"), nullptr);
    }
    DeskHostDraft newRide() const { return DeskHostDraft::newRide(now(), RideAnalysisLocale::calendar()); }
    DeskHostRideSheetLogic* sheet() const
    {
        auto* item = main->item("hostRideSheet");
        return item ? qobject_cast<DeskHostRideSheetLogic*>(item->property("sheetLogic").value<QObject*>()) : nullptr;
    }
    bool shown(const char* name) const { return main->visibleItem(name) != nullptr; }
    bool enabled(const char* name) const
    {
        auto* item = main->visibleItem(name);
        return item && item->isEnabled();
    }
    void click(const char* name)
    {
        auto* item = main->visibleItem(name);
        ASSERT_NE(item, nullptr) << name;
        main->click(item);
    }
    // The segment of a choice with that text.
    QQuickItem* segment(const char* choice, const QString& label) const
    {
        auto* holder = main->visibleItem(choice);
        if (!holder)
            return nullptr;
        return segmentIn(holder, label);
    }
    static QQuickItem* segmentIn(QQuickItem* at, const QString& label)
    {
        if (at->objectName() == QLatin1String("choiceSegment")) {
            auto* content = at->property("contentItem").value<QQuickItem*>();
            if (content && content->property("text").toString() == label)
                return at;
        }
        for (auto* child : at->childItems())
            if (auto* found = segmentIn(child, label))
                return found;
        return nullptr;
    }
    void choose(const char* choice, const QString& label)
    {
        auto* item = segment(choice, label);
        ASSERT_NE(item, nullptr) << choice << " " << label.toStdString();
        main->click(item);
    }
    static QQuickItem* named(QQuickItem* at, const QString& name)
    {
        for (auto* child : at->childItems()) {
            if (child->objectName() == name)
                return child;
            if (auto* found = named(child, name))
                return found;
        }
        return nullptr;
    }
    // The button of a stepper ("stepperLess", "stepperMore") inside the named item.
    QQuickItem* within(const char* holder, const char* name) const
    {
        auto* item = main->visibleItem(holder);
        return item ? named(item, QString::fromLatin1(name)) : nullptr;
    }
    std::string stepStates() const
    {
        std::string out;
        for (const QVariant& step : sheet()->steps())
            out += step.toMap().value(QStringLiteral("state")).toString().toStdString() + " ";
        return out;
    }
    std::string hostedIDTitled(const std::string& title)
    {
        for (const Json& event : events().events())
            if (event.value("title", std::string()) == title)
                return event.value("id", std::string());
        return {};
    }

    // The id of the first course the course step offers.
    QString firstCourse() const
    {
        auto* step = main->visibleItem("hostCourseStep");
        auto* rows = step ? step->property("courseList").value<QObject*>() : nullptr;
        const QVariantList routes = rows ? rows->property("routes").toList() : QVariantList();
        return routes.isEmpty() ? QString() : routes.first().toMap().value("id").toString();
    }
};

TEST_F(DeskHostRideSheetViewTest, ANewRideOpensOnTheRideStepAndAWorkoutTogetherWaitsForItsWorkout)
{
    open(newRide());
    EXPECT_EQ(main->text("hostRideTitle"), "Host a ride");
    EXPECT_TRUE(shown("hostRidePage"));
    EXPECT_FALSE(shown("hostWhenPage"));
    EXPECT_FALSE(shown("hostRideBack"));
    EXPECT_TRUE(enabled("hostRideNext"));
    EXPECT_EQ(stepStates(), "current later later ");
    EXPECT_EQ(sheet()->steps()[2].toMap().value("accessibleName").toString(), "Step 3 of 3: Course");
    EXPECT_EQ(main->text("togetherLine"), "Strong riders can't ride away. The group stays together, except on the big climbs.");
    EXPECT_EQ(main->visibleItem("rideName")->property("placeholderText").toString(), "Group ride");
    // The race is shown, dimmed and marked, but cannot be chosen.
    EXPECT_TRUE(shown("comingSoonBadge"));
    EXPECT_FALSE(enabled("kindCard.race"));
    grabBoth("host-ride-step");

    click("kindCard.workoutTogether");
    EXPECT_EQ(sheet()->kind(), "workoutTogether");
    EXPECT_FALSE(enabled("hostRideNext"));
    EXPECT_TRUE(shown("hostWorkoutPick"));
    EXPECT_EQ(main->text("hostWorkoutPickInvite"), "Pick the workout everyone rides, each in ERG at their own FTP.");
    EXPECT_FALSE(shown("keepTogetherRow"));
    EXPECT_EQ(main->visibleItem("rideName")->property("placeholderText").toString(), "Workout together");
    click("stepLabel.2");
    click("stepLabel.3");
    EXPECT_TRUE(shown("hostRidePage"));
    EXPECT_EQ(sheet()->step(), 0);

    // Back to a group ride: the keep-together choice with the value it had; typing a name.
    click("kindCard.groupRide");
    choose("keepTogetherChoice", "Ride free");
    click("kindCard.workoutTogether");
    click("kindCard.groupRide");
    EXPECT_FALSE(sheet()->keepTogether());
    EXPECT_EQ(main->text("togetherLine"), "Everyone rides at their real speed, so the group can split.");
    click("rideName");
    main->type("Harbour tempo");
    EXPECT_EQ(sheet()->draft().title, "Harbour tempo");

    // The sheet keeps its height between the steps, and the typed name stays.
    const qreal height = main->visibleItem("hostRideSheet")->height();
    click("hostRideNext");
    EXPECT_TRUE(shown("hostWhenPage"));
    EXPECT_FALSE(shown("hostRidePage"));
    EXPECT_TRUE(shown("hostRideBack"));
    EXPECT_EQ(stepStates(), "done current later ");
    EXPECT_EQ(main->visibleItem("hostRideSheet")->height(), height);
    click("hostRideBack");
    EXPECT_EQ(main->text("rideName"), "Harbour tempo");

    // Cancel drops the draft; the home's copy never changed.
    EXPECT_EQ(logic->hostDraft()->title, "");
    click("hostRideCancel");
    EXPECT_FALSE(shown("hostRideSheet"));
    EXPECT_FALSE(logic->hostDraft().has_value());

    // Escape closes it too.
    open(newRide());
    main->key(Qt::Key_Escape);
    EXPECT_FALSE(shown("hostRideSheet"));
    EXPECT_FALSE(logic->hostDraft().has_value());
}

TEST_F(DeskHostRideSheetViewTest, AStartThatHasPassedKeepsTheRiderOnTheWhenStep)
{
    // The launch's own due work first, so that moving the clock later runs only what follows.
    accounts.scheduler->runDue();
    model->setPhase(AppModelPhase::ready);
    main->settle();
    takeHome();
    DeskHostDraft draft = newRide();
    draft.start = now().addingSeconds(-600);
    open(draft);
    click("hostRideNext");
    ASSERT_TRUE(shown("hostWhenPage"));
    EXPECT_TRUE(shown("startPassed"));
    EXPECT_EQ(main->text("startPassedText"), "That time has passed. Pick a later one.");
    EXPECT_FALSE(enabled("hostRideNext"));
    click("stepLabel.3");
    EXPECT_EQ(sheet()->step(), 1);
    grabBoth("host-when-passed");
    click("stepLabel.1");
    EXPECT_TRUE(shown("hostRidePage"));

    // A start that passes while the sheet is open closes the gate at that moment; the start
    // itself counts as passed.
    draft.start = now().addingSeconds(90);
    sheet()->setDraft(draft);
    click("hostRideNext");
    EXPECT_TRUE(enabled("hostRideNext"));
    EXPECT_FALSE(shown("startPassed"));
    accounts.scheduler->advance(90);
    main->settle();
    EXPECT_TRUE(shown("startPassed"));
    EXPECT_FALSE(enabled("hostRideNext"));
}

TEST_F(DeskHostRideSheetViewTest, TheWhenStepSetsTheDayTimeLengthAndSeries)
{
    open(newRide());
    click("hostRideNext");
    const Calendar calendar = RideAnalysisLocale::calendar();
    const Calendar::ClockTime startTime = *calendar.clockTime(sheet()->draft().start);

    // Length: a new ride is an hour; Shorter gives 45 min.
    EXPECT_EQ(main->text("fieldLabel"), "Date");
    EXPECT_EQ(main->text("lengthValue"), "60 min");
    main->click(main->visibleItem("lengthShorter"));
    EXPECT_EQ(main->text("lengthValue"), "45 min");
    EXPECT_EQ(sheet()->draft().minutes, 45);

    // Once, then regularly: every 1 week, with the first three dates.
    EXPECT_FALSE(shown("intervalStepper"));
    choose("repeatChoice", "Regularly");
    ASSERT_TRUE(shown("intervalStepper"));
    EXPECT_EQ(main->text("intervalValue"), "1");
    EXPECT_EQ(sheet()->unit(), "week");
    EXPECT_FALSE(within("intervalStepper", "stepperLess")->isEnabled());
    EXPECT_TRUE(shown("repeatSummary"));
    EXPECT_TRUE(main->text("repeatLine").startsWith("Weekly on ")) << main->text("repeatLine").toStdString();
    EXPECT_EQ(main->items("repeatDate").size(), 3);
    grabBoth("host-when-step");
    for (int i = 0; i < 11; ++i)
        main->click(within("intervalStepper", "stepperMore"));
    EXPECT_EQ(main->text("intervalValue"), "12");
    EXPECT_FALSE(within("intervalStepper", "stepperMore")->isEnabled());
    choose("unitChoice", "months");
    EXPECT_EQ(sheet()->draft().repeats, (DeskRepeat {12, DeskRepeat::Unit::month}));
    EXPECT_TRUE(main->text("repeatLine").startsWith("Every 12 months on the ")) << main->text("repeatLine").toStdString();
    // Off and on again starts over at every 1 week.
    choose("repeatChoice", "Once");
    EXPECT_FALSE(shown("repeatSummary"));
    choose("repeatChoice", "Regularly");
    EXPECT_EQ(sheet()->draft().repeats, (DeskRepeat {1, DeskRepeat::Unit::week}));

    // A day picked in the month picker keeps the time; the picker closes.
    click("dateField");
    ASSERT_TRUE(shown("datePopover"));
    EXPECT_EQ(main->visibleItem("dateFieldBox")->property("border").value<QObject*>()->property("width").toReal(), 1.5);
    const auto day = *calendar.civil(sheet()->draft().start);
    grabBoth("host-date-picker");
    click("nextMonth");
    click("monthDay.28");
    EXPECT_FALSE(shown("datePopover"));
    const auto picked = *calendar.civil(sheet()->draft().start);
    EXPECT_EQ(picked.day, 28);
    EXPECT_EQ(picked.month, day.month % 12 + 1);
    EXPECT_EQ(*calendar.clockTime(sheet()->draft().start), startTime);
    EXPECT_EQ(main->text("dateFieldText"), sheet()->dateText());

    // A typed time keeps the day; one that does not read goes back.
    auto* time = main->visibleItem("timeField");
    ASSERT_NE(time, nullptr);
    main->click(time);
    time->setProperty("text", QString());
    main->type("6:45");
    main->key(Qt::Key_Return);
    EXPECT_EQ(*calendar.clockTime(sheet()->draft().start), (Calendar::ClockTime {6, 45}));
    EXPECT_EQ(calendar.civil(sheet()->draft().start)->day, 28);
    main->click(time);
    time->setProperty("text", QString());
    main->type("soon");
    main->key(Qt::Key_Return);
    EXPECT_EQ(*calendar.clockTime(sheet()->draft().start), (Calendar::ClockTime {6, 45}));
    EXPECT_EQ(time->property("text").toString(), sheet()->timeText());
}

TEST_F(DeskHostRideSheetViewTest, TheWhoRowOffersTheClubsTheRiderRunsThePrivacyAndTheSpots)
{
    const auto club = [](const char* id, const char* name, const char* role, int others) {
        Json members = Json::array({Json {{"id", "ana"}, {"name", "Ana Berg"}, {"role", role}}});
        for (int i = 0; i < others; ++i)
            members.push_back(Json {{"id", "rider" + std::to_string(i)}, {"name", "Rider"}, {"role", "member"}});
        return Json {{"id", id}, {"name", name}, {"color", 0x2F7DE1}, {"code", "HRBR2345"}, {"members", members}};
    };
    clubs().add(club("harbour", "Harbour Riders", "owner", 0));
    clubs().add(club("hills", "Hill Goats", "member", 3));
    clubs().add(club("tempo", "Tempo Club", "admin", 11));
    testing_support::await(logic->social()->refresh());
    open(newRide());
    click("hostRideNext");

    EXPECT_EQ(main->text("hostAsName"), "Me");
    click("hostAsField");
    ASSERT_TRUE(shown("hostAsPopover"));
    EXPECT_TRUE(shown("hostAsClubsHeading"));
    EXPECT_TRUE(shown("hostAsRow.harbour"));
    EXPECT_TRUE(shown("hostAsRow.tempo"));
    EXPECT_FALSE(shown("hostAsRow.hills"));
    EXPECT_EQ(within("hostAsRow.me", "hostAsCheck")->opacity(), 1);
    EXPECT_EQ(within("hostAsRow.tempo", "hostAsCheck")->opacity(), 0);
    const QVariantList offered = sheet()->hostClubs();
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0].toMap().value("members").toString(), "1 member");
    EXPECT_EQ(offered[1].toMap().value("members").toString(), "12 members");
    grabBoth("host-who-popover");
    click("hostAsRow.tempo");
    EXPECT_FALSE(shown("hostAsPopover"));
    EXPECT_EQ(main->text("hostAsName"), "Tempo Club");
    EXPECT_EQ(sheet()->draft().clubID, std::optional<std::string>("tempo"));
    click("hostAsField");
    click("hostAsRow.me");
    EXPECT_EQ(sheet()->draft().clubID, std::nullopt);

    // Privacy follows the choice; the private audience stays in the draft.
    EXPECT_EQ(main->text("privacyLine"), "Listed on Events for everyone.");
    choose("privacyChoice", "Private");
    EXPECT_EQ(main->text("privacyLine"), "Not listed. Share its link to invite riders.");

    // Spots: no limit, Fewer gives 45, More from 45 gives no limit again.
    EXPECT_EQ(main->text("spotsNoLimit"), "No limit");
    EXPECT_FALSE(within("spotsStepper", "stepperMore")->isEnabled());
    main->click(within("spotsStepper", "stepperLess"));
    ASSERT_TRUE(shown("spotsField"));
    EXPECT_EQ(main->text("spotsField"), "45");
    grabBoth("host-who-spots");
    main->click(within("spotsStepper", "stepperMore"));
    EXPECT_TRUE(shown("spotsNoLimit"));

    // The arrow keys step through the offered spots.
    main->click(within("spotsStepper", "stepperLess"));
    auto* field = main->visibleItem("spotsField");
    main->click(field);
    main->key(Qt::Key_Down);
    EXPECT_EQ(sheet()->draft().spots, std::optional(40));
    EXPECT_EQ(field->property("text").toString(), "40");
    main->key(Qt::Key_Up);
    EXPECT_EQ(sheet()->draft().spots, std::optional(45));

    // Typing: 7 is stored at once, 75 is out of range and settles on 50, which is no limit.
    field->setProperty("text", QString());
    main->type("7");
    EXPECT_EQ(sheet()->draft().spots, std::optional(7));
    main->type("5");
    EXPECT_EQ(sheet()->draft().spots, std::optional(7));
    main->key(Qt::Key_Return);
    EXPECT_EQ(sheet()->draft().spots, std::nullopt);
    EXPECT_TRUE(shown("spotsNoLimit"));
    grabBoth("host-who-row");
}

TEST_F(DeskHostRideSheetViewTest, TheDescriptionIsCutAtItsLimitAndPreviewedAsSafeText)
{
    open(newRide());
    auto* about = main->visibleItem("rideAbout");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(shown("aboutPlaceholder"));
    about->setProperty("text", QString(2001, QLatin1Char('a')));
    main->settle();
    EXPECT_EQ(sheet()->draft().about.size(), 2000u);
    EXPECT_EQ(main->text("aboutCount"), "2000 / 2000");
    // An emoji of two units that would straddle the limit is dropped whole.
    about->setProperty("text", QString(1999, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x9A\xB4"));
    main->settle();
    EXPECT_EQ(main->text("aboutCount"), "1999 / 2000");

    choose("aboutMode", "Preview");
    EXPECT_TRUE(shown("aboutPreview"));
    EXPECT_FALSE(shown("rideAbout"));
    sheet()->setAbout(QString());
    main->settle();
    EXPECT_EQ(main->text("aboutPreview"), "Nothing to preview yet.");
    sheet()->setAbout(QStringLiteral("**Tempo** then *easy* <img src=x onerror=alert(1)> [map](https://example.com/map) [run](javascript:alert(1))"));
    main->settle();
    const QString shownRich = main->text("aboutPreview");
    EXPECT_TRUE(shownRich.contains("<b>Tempo</b>"));
    EXPECT_TRUE(shownRich.contains("<i>easy</i>"));
    EXPECT_TRUE(shownRich.contains("<a href=\"https://example.com/map\">map</a>"));
    EXPECT_FALSE(shownRich.contains("javascript"));
    EXPECT_FALSE(shownRich.contains("<img"));
    EXPECT_EQ(main->text("aboutCount"), QString("%1 / 2000").arg(sheet()->about().size()));
    grabBoth("host-ride-preview");

    std::vector<QString> opened;
    sheet()->setLinkOpener([&](const QString& url) { opened.push_back(url); });
    EXPECT_TRUE(sheet()->openLink("https://example.com/map"));
    EXPECT_FALSE(sheet()->openLink("javascript:alert(1)"));
    EXPECT_FALSE(sheet()->openLink("file:///etc/passwd"));
    EXPECT_EQ(opened, std::vector<QString> {"https://example.com/map"});

    // Back to writing: the text is there, and it survives a trip to the when step.
    choose("aboutMode", "Write");
    click("hostRideNext");
    click("hostRideBack");
    EXPECT_TRUE(main->text("rideAbout").startsWith("**Tempo**"));
}

TEST_F(DeskHostRideSheetViewTest, AWeeklyRideIsCreatedEditedAndCancelledAgainstTheLocalBackend)
{
    open(newRide());
    click("rideName");
    main->type("Harbour tempo");
    // Return is Next.
    main->key(Qt::Key_Return);
    ASSERT_EQ(sheet()->step(), 1);
    choose("repeatChoice", "Regularly");
    click("hostRideNext");
    ASSERT_EQ(sheet()->step(), 2);
    EXPECT_TRUE(shown("hostCourseStep"));
    // Without a course Return does nothing here.
    main->key(Qt::Key_Return);
    EXPECT_TRUE(shown("hostRideSheet"));
    EXPECT_EQ(main->visibleItem("hostRideSave")->property("title").toString(), "Create ride");
    EXPECT_FALSE(enabled("hostRideSave"));
    EXPECT_FALSE(shown("hostRideNext"));
    grabBoth("host-course-step");
    // The course step picks the course: the first card.
    const QString first = firstCourse();
    ASSERT_FALSE(first.isEmpty());
    click(("hostCourseCard." + first.toStdString()).c_str());
    EXPECT_EQ(sheet()->routeID(), first);
    ASSERT_TRUE(enabled("hostRideSave"));
    click("hostRideSave");
    EXPECT_FALSE(shown("hostRideSheet"));
    ASSERT_TRUE(testing_support::runUntil([&] { return !hostedIDTitled("Harbour tempo").empty(); }));
    const std::string id = hostedIDTitled("Harbour tempo");
    EXPECT_EQ((*events().find(id))["rule"], (Json {{"every", 1}, {"unit", "week"}}));
    ASSERT_TRUE(testing_support::runUntil([&] { return logic->social()->event(id).has_value(); }));

    // Editing: the sheet says so; the title changes for this date only, on the backend too, and
    // the series goes on as it was from the next week.
    open(DeskHostDraft::forEditing(*logic->social()->event(id)));
    EXPECT_EQ(main->text("hostRideTitle"), "Edit ride");
    click("rideName");
    main->type(" and coffee");
    click("hostRideNext");
    EXPECT_EQ(main->text("repeatsEditing"), "Changes apply to this date only.");
    EXPECT_FALSE(shown("repeatRow"));
    grabBoth("host-when-editing");
    click("stepLabel.3");
    EXPECT_EQ(main->visibleItem("hostRideSave")->property("title").toString(), "Save changes");
    click("hostRideSave");
    EXPECT_FALSE(shown("hostRideSheet"));
    ASSERT_TRUE(testing_support::runUntil([&] { return (*events().find(id))["title"] == "Harbour tempo and coffee"; }));
    EXPECT_FALSE(events().find(id)->contains("rule")) << "this date stands on its own";
    const std::string series = hostedIDTitled("Harbour tempo");
    ASSERT_FALSE(series.empty());
    EXPECT_EQ((*events().find(series))["rule"], (Json {{"every", 1}, {"unit", "week"}}));
    const auto at = [](const std::string& text) { return QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs); };
    EXPECT_EQ(at((*events().find(id))["startAt"]).daysTo(at((*events().find(series))["startAt"])), 7);
    ASSERT_TRUE(testing_support::runUntil([&] { return logic->social()->event(series).has_value(); }));

    // An edit of an event the store no longer holds is refused: the sheet stays open.
    open(DeskHostDraft::forEditing(*logic->social()->event(id)));
    const DeskEvent held = *logic->social()->event(id);
    logic->social()->remove(id);
    sheet()->goTo(2);
    main->settle();
    click("hostRideSave");
    EXPECT_TRUE(shown("hostRideSheet"));
    click("hostRideClose");
    EXPECT_FALSE(shown("hostRideSheet"));
    logic->social()->insert(held);

    // Cancelling the series' listed date takes only that date off the backend: the weekly ride
    // goes on a week later.
    const std::string before = (*events().find(series))["startAt"];
    auto cancelled = logic->social()->cancel(series);
    ASSERT_TRUE(cancelled.has_value());
    testing_support::await(std::move(*cancelled));
    EXPECT_FALSE(logic->social()->event(series).has_value());
    ASSERT_NE(events().find(series), nullptr);
    EXPECT_EQ(at(before).daysTo(at((*events().find(series))["startAt"])), 7);
}

TEST_F(DeskHostRideSheetViewTest, ALockedKindStaysAndAChosenWorkoutSetsTheLength)
{
    DeskHostDraft draft = newRide();
    draft.kindLocked = true;
    open(draft);
    EXPECT_FALSE(enabled("kindCard.workoutTogether"));
    EXPECT_TRUE(enabled("kindCard.groupRide"));
    EXPECT_EQ(sheet()->kindCards()[1].toMap().value("help").toString(), "Riders signed up for a group ride, so it stays one.");
    EXPECT_EQ(sheet()->kindCards()[0].toMap().value("help").toString(), "");

    // A workout together with its workout: the gate opens, the name prompt and the length are
    // the workout's, and the length is locked.
    draft.kindLocked = false;
    draft.kind = DeskEvent::Kind::workoutTogether;
    draft.workout = DeskSocial::sweetSpot();
    draft.minutes = static_cast<int>(std::ceil(draft.workout->totalDuration() / 60));
    logic->setHostDraft(draft);
    main->settle();
    EXPECT_TRUE(enabled("hostRideNext"));
    EXPECT_EQ(main->visibleItem("rideName")->property("placeholderText").toString(), QString::fromStdString(draft.workout->name));
    click("hostRideNext");
    EXPECT_EQ(sheet()->lengthTitle(), "Length");
    EXPECT_TRUE(shown("lengthLocked"));
    EXPECT_FALSE(shown("lengthStepper"));
    EXPECT_EQ(main->text("lengthLockedText"), QString::fromStdString(durationLabel(draft.workout->totalDuration())));
    grabBoth("host-when-workout");

    // A new draft handed over while the sheet is open starts it over on the ride step.
    logic->setHostDraft(newRide());
    main->settle();
    EXPECT_EQ(sheet()->step(), 0);
    EXPECT_EQ(sheet()->kind(), "groupRide");
    click("hostRideNext");
    EXPECT_EQ(sheet()->lengthTitle(), "Roughly how long");
    EXPECT_TRUE(shown("lengthStepper"));
}

TEST_F(DeskHostRideSheetViewTest, HostingForAClubSelectsThatClubAndHostingAsTheRiderLeavesTheChoice)
{
    clubs().add(Json {{"id", "tempo"}, {"name", "Tempo Club"}, {"color", 0x2F7DE1}, {"code", "TMPO2345"},
                      {"members", Json::array({Json {{"id", "ana"}, {"name", "Ana Berg"}, {"role", "admin"}}})}});
    clubs().add(Json {{"id", "harbour"}, {"name", "Harbour Riders"}, {"color", 0x2F7DE1}, {"code", "HRBR2345"},
                      {"members", Json::array({Json {{"id", "ana"}, {"name", "Ana Berg"}, {"role", "owner"}}})}});
    testing_support::await(logic->social()->refresh());
    logic->social()->setSelectedClubID("harbour");

    DeskHostDraft draft = newRide();
    draft.routeID = DeskCourses::defaultRouteID;
    open(draft);
    sheet()->goTo(2);
    main->settle();
    click("hostRideSave");
    EXPECT_EQ(logic->social()->selectedClubID(), std::optional<std::string>("harbour"));

    draft.clubID = "tempo";
    open(draft);
    sheet()->goTo(2);
    main->settle();
    click("hostRideSave");
    EXPECT_FALSE(shown("hostRideSheet"));
    EXPECT_EQ(logic->social()->selectedClubID(), std::optional<std::string>("tempo"));
}

} // namespace
} // namespace tarvik::testing

namespace tarvik::testing {
namespace {

TEST_F(DeskHostRideSheetViewTest, TheWorkoutPickAndTheCourseStepWriteTheDraft)
{
    open(newRide());
    click("kindCard.workoutTogether");
    ASSERT_TRUE(shown("hostWorkoutPick"));
    // The library's workouts, as the picker shows them.
    auto* pick = main->visibleItem("hostWorkoutPick");
    auto* rows = qobject_cast<DeskHostWorkoutPickerLogic*>(pick->property("picker").value<QObject*>());
    ASSERT_NE(rows, nullptr);
    const Workout sweetSpot = DeskSocial::sweetSpot();
    rows->setWorkouts({CatalogWorkout::builtIn("sweet", sweetSpot),
                       CatalogWorkout::builtIn("short", Workout {"Spin", std::nullopt, std::nullopt, {WorkoutBlock::steady(600, 0.5)}})});
    click("hostWorkoutChoose");
    EXPECT_TRUE(sheet()->choosingWorkout());
    ASSERT_TRUE(shown("hostWorkoutRow.sweet"));
    EXPECT_FALSE(shown("hostWorkoutRow.short")) << "ten minutes is too short to host";
    grabBoth("host-workout-picker");
    click("hostWorkoutRow.sweet");
    EXPECT_FALSE(sheet()->choosingWorkout());
    ASSERT_TRUE(sheet()->draft().workout.has_value());
    EXPECT_EQ(sheet()->draft().workout->name, sweetSpot.name);
    EXPECT_EQ(sheet()->draft().minutes, static_cast<int>(std::ceil(sweetSpot.totalDuration() / 60)));
    EXPECT_EQ(main->text("hostWorkoutPickName"), QString::fromStdString(sweetSpot.name));
    EXPECT_TRUE(main->text("hostWorkoutPickLine").endsWith(" · Everyone in ERG at their own FTP, kept together"));
    EXPECT_TRUE(shown("hostWorkoutChange"));
    EXPECT_TRUE(enabled("hostRideNext"));
    grabBoth("host-ride-workout");

    // The course step: the recap begins with the workout's name and ends with its length.
    click("hostRideNext");
    click("hostRideNext");
    ASSERT_EQ(sheet()->step(), 2);
    ASSERT_TRUE(shown("hostCourseStep"));
    const QString recap = main->text("hostCourseRecap");
    EXPECT_TRUE(recap.startsWith(QString::fromStdString(sweetSpot.name) + QString::fromUtf8(" · "))) << recap.toStdString();
    EXPECT_TRUE(recap.endsWith(QString::fromStdString(DeskEventFormat::length(sheet()->draft().minutes)))) << recap.toStdString();
    EXPECT_FALSE(enabled("hostRideSave"));
    const QString first = firstCourse();
    ASSERT_FALSE(first.isEmpty());
    click(("hostCourseCard." + first.toStdString()).c_str());
    EXPECT_EQ(sheet()->routeID(), first);
    EXPECT_TRUE(enabled("hostRideSave"));
    grabBoth("host-course-chosen");

    // The search text lives with the sheet and narrows the cards by name.
    if (shown("hostCourseSearch")) {
        sheet()->setQuery(QStringLiteral("no course is called this"));
        main->settle();
        EXPECT_TRUE(firstCourse().isEmpty());
        click("hostRideBack");
        click("hostRideNext");
        EXPECT_EQ(sheet()->query(), "no course is called this");
    }
}

} // namespace
} // namespace tarvik::testing
