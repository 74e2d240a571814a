// The host-a-ride sheet's ride step as the rider sees it, alone in a window over the home's logic,
// the local backend and virtual time: a new ride opens there and a workout together waits for its
// workout; the description's limit and its safe preview; a locked kind; the workout pick and the
// course step writing the draft. Each step is grabbed in both looks.

#include "tests/HostSheetFixture.h"

#include "Hosting/DeskHostWorkoutPickerLogic.h"
#include "events/DeskEventFormat.h"
#include "ride/analysis/RideFormat.h"

#include <cmath>

namespace tarvik::testing {
namespace {

class DeskHostRideStepViewTest : public HostSheetTest {};

TEST_F(DeskHostRideStepViewTest, ANewRideOpensOnTheRideStepAndAWorkoutTogetherWaitsForItsWorkout)
{
    open(newRide());
    EXPECT_EQ(view.text("hostRideTitle"), "Host a ride");
    EXPECT_TRUE(shown("hostRidePage"));
    EXPECT_FALSE(shown("hostWhenPage"));
    EXPECT_FALSE(shown("hostRideBack"));
    EXPECT_TRUE(enabled("hostRideNext"));
    EXPECT_EQ(stepStates(), "current later later ");
    EXPECT_EQ(sheet()->steps()[2].accessibleName, "Step 3 of 3: Course");
    EXPECT_EQ(view.text("togetherLine"), "Strong riders can't ride away. The group stays together, except on the big climbs.");
    EXPECT_EQ(view.visibleItem("rideName")->property("placeholderText").toString(), "Group ride");
    // The race is shown, dimmed and marked, but cannot be chosen.
    EXPECT_TRUE(shown("comingSoonBadge"));
    EXPECT_FALSE(enabled("kindCard.race"));
    view.grabBoth("host-ride-step");

    click("kindCard.workoutTogether");
    EXPECT_EQ(sheet()->kind(), "workoutTogether");
    EXPECT_FALSE(enabled("hostRideNext"));
    EXPECT_TRUE(shown("hostWorkoutPick"));
    EXPECT_EQ(view.text("hostWorkoutPickInvite"), "Pick the workout everyone rides, each in ERG at their own FTP.");
    EXPECT_FALSE(shown("keepTogetherRow"));
    EXPECT_EQ(view.visibleItem("rideName")->property("placeholderText").toString(), "Workout together");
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
    EXPECT_EQ(view.text("togetherLine"), "Everyone rides at their real speed, so the group can split.");
    click("rideName");
    type("Harbour tempo");
    EXPECT_EQ(sheet()->draft().title, "Harbour tempo");

    // The sheet keeps its height between the steps, and the typed name stays.
    const qreal height = view.visibleItem("hostRideSheet")->height();
    click("hostRideNext");
    EXPECT_TRUE(shown("hostWhenPage"));
    EXPECT_FALSE(shown("hostRidePage"));
    EXPECT_TRUE(shown("hostRideBack"));
    EXPECT_EQ(stepStates(), "done current later ");
    EXPECT_EQ(view.visibleItem("hostRideSheet")->height(), height);
    click("hostRideBack");
    EXPECT_EQ(view.text("rideName"), "Harbour tempo");

    // Cancel drops the draft; the home's copy never changed.
    EXPECT_EQ(home->hostDraft()->title, "");
    click("hostRideCancel");
    EXPECT_FALSE(shown("hostRideSheet"));
    EXPECT_FALSE(home->hostDraft().has_value());

    // Escape closes it too.
    open(newRide());
    view.key(Qt::Key_Escape);
    EXPECT_FALSE(shown("hostRideSheet"));
    EXPECT_FALSE(home->hostDraft().has_value());
}

TEST_F(DeskHostRideStepViewTest, TheDescriptionIsCutAtItsLimitAndPreviewedAsSafeText)
{
    open(newRide());
    auto* about = view.visibleItem("rideAbout");
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(shown("aboutPlaceholder"));
    about->setProperty("text", QString(2001, QLatin1Char('a')));
    view.settle();
    EXPECT_EQ(sheet()->draft().about.size(), 2000u);
    EXPECT_EQ(view.text("aboutCount"), "2000 / 2000");
    // An emoji of two units that would straddle the limit is dropped whole.
    about->setProperty("text", QString(1999, QLatin1Char('a')) + QString::fromUtf8("\xF0\x9F\x9A\xB4"));
    view.settle();
    EXPECT_EQ(view.text("aboutCount"), "1999 / 2000");

    choose("aboutMode", "Preview");
    EXPECT_TRUE(shown("aboutPreview"));
    EXPECT_FALSE(shown("rideAbout"));
    sheet()->setAbout(QString());
    view.settle();
    const auto words = [&] { return view.visibleItem("aboutPreview")->property("links").value<QObject*>()->property("words").toString(); };
    EXPECT_EQ(words(), "Nothing to preview yet.");
    sheet()->setAbout(QStringLiteral("**Tempo** then *easy* <img src=x onerror=alert(1)> [map](https://example.com/map) [run](javascript:alert(1))"));
    view.settle();
    const QString shownRich = view.visibleItem("aboutPreview")->property("marked").toString();
    EXPECT_TRUE(shownRich.contains("<b>Tempo</b>"));
    EXPECT_TRUE(shownRich.contains("<i>easy</i>"));
    EXPECT_TRUE(shownRich.contains("<a href=\"https://example.com/map\">map</a>"));
    EXPECT_FALSE(shownRich.contains("javascript"));
    EXPECT_FALSE(shownRich.contains("<img"));
    EXPECT_EQ(view.text("aboutCount"), QString("%1 / 2000").arg(sheet()->about().size()));
    view.grabBoth("host-ride-preview");

    std::vector<QString> opened;
    sheet()->setLinkOpener([&](const QString& url) { opened.push_back(url); });
    EXPECT_TRUE(sheet()->openLink("https://example.com/map"));
    EXPECT_FALSE(sheet()->openLink("javascript:alert(1)"));
    EXPECT_FALSE(sheet()->openLink("file:///etc/passwd"));
    EXPECT_EQ(opened, std::vector<QString> {"https://example.com/map"});
    // From the keys: Tab from the choice above reaches the one link the preview keeps, and
    // Return opens it as a click would.
    QQuickItem* link = view.visibleItem("aboutPreview")->property("linkFocus").value<QQuickItem*>();
    ASSERT_NE(link, nullptr);
    link->nextItemInFocusChain(false)->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(view.window.get(), Qt::Key_Tab);
    EXPECT_EQ(view.window->activeFocusItem(), link);
    view.grabBoth("host-ride-preview-link-marked");
    QTest::keyClick(view.window.get(), Qt::Key_Return);
    view.settle();
    EXPECT_EQ(opened, (std::vector<QString> {"https://example.com/map", "https://example.com/map"}));
    QTest::keyClick(view.window.get(), Qt::Key_Tab);
    EXPECT_NE(view.window->activeFocusItem(), link) << "Tab goes on past the preview's last link";

    // Back to writing: the text is there, and it survives a trip to the when step.
    choose("aboutMode", "Write");
    click("hostRideNext");
    click("hostRideBack");
    EXPECT_TRUE(view.text("rideAbout").startsWith("**Tempo**"));
}

// Numbers that change as the rider types or steps keep their width: the description's count
// and the ride's length take digits of equal width.
TEST_F(DeskHostRideStepViewTest, TheCountAndTheLengthTakeDigitsOfEqualWidth)
{
    open(newRide());
    const auto steady = [&](const char* name, const QString& narrow, const QString& wide) {
        SCOPED_TRACE(name);
        QQuickItem* item = view.visibleItem(name);
        ASSERT_NE(item, nullptr);
        const QString was = item->property("text").toString();
        item->setProperty("text", narrow);
        const double before = item->implicitWidth();
        item->setProperty("text", wide);
        EXPECT_GT(before, 0);
        EXPECT_NEAR(item->implicitWidth(), before, 0.5);
        item->setProperty("text", was);
    };
    steady("aboutCount", QStringLiteral("11 / 2000"), QStringLiteral("88 / 2000"));
    click("hostRideNext");
    steady("lengthValue", QStringLiteral("11 min"), QStringLiteral("88 min"));
}

TEST_F(DeskHostRideStepViewTest, ALockedKindStaysAndAChosenWorkoutSetsTheLength)
{
    DeskHostDraft draft = newRide();
    draft.kindLocked = true;
    open(draft);
    EXPECT_FALSE(enabled("kindCard.workoutTogether"));
    EXPECT_TRUE(enabled("kindCard.groupRide"));
    EXPECT_EQ(sheet()->kindCards()[1].help, "Riders signed up for a group ride, so it stays one.");
    EXPECT_EQ(sheet()->kindCards()[0].help, "");
    // The locked card says why under the pointer, though it takes no hover itself.
    QQuickItem* locked = view.visibleItem("kindCard.workoutTogether");
    ASSERT_NE(locked, nullptr);
    QQuickItem* holder = QmlViewHost::itemIn(locked->parentItem(), "kindCardTip");
    ASSERT_NE(holder, nullptr);
    QObject* tip = nullptr;
    for (QObject* child : holder->findChildren<QObject*>())
        if (child->inherits("QQuickToolTip"))
            tip = child;
    ASSERT_NE(tip, nullptr);
    tip->setProperty("delay", 0);
    const QPoint over = locked->mapToScene(QPointF(locked->width() / 2, locked->height() / 2)).toPoint();
    QTest::mouseMove(view.window.get(), over - QPoint(2, 0));
    QTest::mouseMove(view.window.get(), over);
    view.settle();
    EXPECT_TRUE(tip->property("visible").toBool()) << "the locked card's tip shows";
    EXPECT_EQ(tip->property("text").toString(), "Riders signed up for a group ride, so it stays one.");
    QTest::mouseMove(view.window.get(), QPoint(2, 2));
    view.settle();

    // A workout together with its workout: the gate opens, the name prompt and the length are
    // the workout's, and the length is locked.
    draft.kindLocked = false;
    draft.kind = DeskEvent::Kind::workoutTogether;
    draft.workout = DeskSocial::sweetSpot();
    draft.minutes = static_cast<int>(std::ceil(draft.workout->totalDuration() / 60));
    home->setHostDraft(draft);
    view.settle();
    EXPECT_TRUE(enabled("hostRideNext"));
    EXPECT_EQ(view.visibleItem("rideName")->property("placeholderText").toString(), QString::fromStdString(draft.workout->name));
    click("hostRideNext");
    EXPECT_EQ(sheet()->lengthTitle(), "Length");
    EXPECT_TRUE(shown("lengthLocked"));
    EXPECT_FALSE(shown("lengthStepper"));
    EXPECT_EQ(view.text("lengthLockedText"), QString::fromStdString(durationLabel(draft.workout->totalDuration())));
    // The length's digits are of equal width.
    QQuickItem* length = view.visibleItem("lengthLockedText");
    const QString shownLength = length->property("text").toString();
    length->setProperty("text", QStringLiteral("1:11"));
    const double ones = length->implicitWidth();
    length->setProperty("text", QStringLiteral("8:88"));
    EXPECT_NEAR(length->implicitWidth(), ones, 0.5);
    length->setProperty("text", shownLength);
    view.grabBoth("host-when-workout");

    // A new draft handed over while the sheet is open starts it over on the ride step.
    home->setHostDraft(newRide());
    view.settle();
    EXPECT_EQ(sheet()->step(), 0);
    EXPECT_EQ(sheet()->kind(), "groupRide");
    click("hostRideNext");
    EXPECT_EQ(sheet()->lengthTitle(), "Roughly how long");
    EXPECT_TRUE(shown("lengthStepper"));
}

TEST_F(DeskHostRideStepViewTest, TheWorkoutPickAndTheCourseStepWriteTheDraft)
{
    open(newRide());
    click("kindCard.workoutTogether");
    ASSERT_TRUE(shown("hostWorkoutPick"));
    // The library's workouts, as the picker shows them.
    auto* pick = view.visibleItem("hostWorkoutPick");
    auto* rows = qobject_cast<DeskHostWorkoutPickerLogic*>(pick->property("picker").value<QObject*>());
    ASSERT_NE(rows, nullptr);
    const Workout sweetSpot = DeskSocial::sweetSpot();
    rows->setWorkouts({CatalogWorkout::builtIn("sweet", sweetSpot),
                       CatalogWorkout::builtIn("short", Workout {"Spin", std::nullopt, std::nullopt, {WorkoutBlock::steady(600, 0.5)}})});
    click("hostWorkoutChoose");
    EXPECT_TRUE(sheet()->choosingWorkout());
    ASSERT_TRUE(shown("hostWorkoutRow.sweet"));
    EXPECT_FALSE(shown("hostWorkoutRow.short")) << "ten minutes is too short to host";
    view.grabBoth("host-workout-picker");
    click("hostWorkoutRow.sweet");
    EXPECT_FALSE(sheet()->choosingWorkout());
    ASSERT_TRUE(sheet()->draft().workout.has_value());
    EXPECT_EQ(sheet()->draft().workout->name, sweetSpot.name);
    EXPECT_EQ(sheet()->draft().minutes, static_cast<int>(std::ceil(sweetSpot.totalDuration() / 60)));
    EXPECT_EQ(view.text("hostWorkoutPickName"), QString::fromStdString(sweetSpot.name));
    EXPECT_TRUE(view.text("hostWorkoutPickLine").endsWith(" · Everyone in ERG at their own FTP, kept together"));
    EXPECT_EQ(view.visibleItem("hostWorkoutPickLine")->property("font").value<QFont>().families().value(0), QStringLiteral("Geist Tabular Digits"))
        << "its length in digits of equal width";
    EXPECT_TRUE(shown("hostWorkoutChange"));
    EXPECT_TRUE(enabled("hostRideNext"));
    view.grabBoth("host-ride-workout");

    // The course step: the recap begins with the workout's name and ends with its length.
    click("hostRideNext");
    click("hostRideNext");
    ASSERT_EQ(sheet()->step(), 2);
    ASSERT_TRUE(shown("hostCourseStep"));
    const QString recap = view.text("hostCourseRecap");
    EXPECT_TRUE(recap.startsWith(QString::fromStdString(sweetSpot.name) + QString::fromUtf8(" · "))) << recap.toStdString();
    EXPECT_TRUE(recap.endsWith(QString::fromStdString(DeskEventFormat::length(sheet()->draft().minutes)))) << recap.toStdString();
    EXPECT_FALSE(enabled("hostRideSave"));
    const QString first = firstCourse();
    ASSERT_FALSE(first.isEmpty());
    click(("hostCourseCard." + first.toStdString()).c_str());
    EXPECT_EQ(sheet()->routeID(), first);
    EXPECT_TRUE(enabled("hostRideSave"));
    view.grabBoth("host-course-chosen");

    // The search text lives with the sheet and narrows the cards by name.
    if (shown("hostCourseSearch")) {
        sheet()->setQuery(QStringLiteral("no course is called this"));
        view.settle();
        EXPECT_TRUE(firstCourse().isEmpty());
        click("hostRideBack");
        click("hostRideNext");
        EXPECT_EQ(sheet()->query(), "no course is called this");
    }
}

} // namespace
} // namespace tarvik::testing
