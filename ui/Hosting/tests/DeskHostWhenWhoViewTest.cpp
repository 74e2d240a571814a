// The host-a-ride sheet's when step and who row as the rider sees them, alone in a window over the
// home's logic, the local backend and virtual time: a start that has passed (also one that passes
// while the sheet is open) holds the rider back; the date, time, length and series; the clubs the
// rider runs, the privacy and the spots. Each is grabbed in both looks.

#include "tests/HostSheetFixture.h"

namespace tarvik::testing {
namespace {

class DeskHostWhenWhoViewTest : public HostSheetTest {};

TEST_F(DeskHostWhenWhoViewTest, AStartThatHasPassedKeepsTheRiderOnTheWhenStep)
{
    // The launch's own due work first, so that moving the clock later runs only what follows.
    accounts.scheduler->runDue();
    model->setPhase(AppModelPhase::ready);
    view.settle();
    DeskHostDraft draft = newRide();
    draft.start = now().addingSeconds(-600);
    open(draft);
    click("hostRideNext");
    ASSERT_TRUE(shown("hostWhenPage"));
    EXPECT_TRUE(shown("startPassed"));
    EXPECT_EQ(view.text("startPassedText"), "That time has passed. Pick a later one.");
    EXPECT_FALSE(enabled("hostRideNext"));
    click("stepLabel.3");
    EXPECT_EQ(sheet()->step(), 1);
    view.grabBoth("host-when-passed");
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
    view.settle();
    EXPECT_TRUE(shown("startPassed"));
    EXPECT_FALSE(enabled("hostRideNext"));
}

TEST_F(DeskHostWhenWhoViewTest, TheWhenStepSetsTheDayTimeLengthAndSeries)
{
    open(newRide());
    click("hostRideNext");
    const Calendar calendar = RideAnalysisLocale::calendar();
    const Calendar::ClockTime startTime = *calendar.clockTime(sheet()->draft().start);

    // Length: a new ride is an hour; Shorter gives 45 min.
    EXPECT_EQ(view.text("fieldLabel"), "Date");
    EXPECT_EQ(view.text("lengthValue"), "60 min");
    view.click(view.visibleItem("lengthShorter"));
    EXPECT_EQ(view.text("lengthValue"), "45 min");
    EXPECT_EQ(sheet()->draft().minutes, 45);

    // Once, then regularly: every 1 week, with the first three dates.
    EXPECT_FALSE(shown("intervalStepper"));
    choose("repeatChoice", "Regularly");
    ASSERT_TRUE(shown("intervalStepper"));
    EXPECT_EQ(view.text("intervalValue"), "1");
    EXPECT_EQ(sheet()->unit(), "week");
    EXPECT_FALSE(within("intervalStepper", "stepperLess")->isEnabled());
    EXPECT_TRUE(shown("repeatSummary"));
    EXPECT_TRUE(view.text("repeatLine").startsWith("Weekly on ")) << view.text("repeatLine").toStdString();
    EXPECT_EQ(view.items("repeatDate").size(), 3);
    view.grabBoth("host-when-step");
    for (int i = 0; i < 11; ++i)
        view.click(within("intervalStepper", "stepperMore"));
    EXPECT_EQ(view.text("intervalValue"), "12");
    EXPECT_FALSE(within("intervalStepper", "stepperMore")->isEnabled());
    choose("unitChoice", "months");
    EXPECT_EQ(sheet()->draft().repeats, (DeskRepeat {12, DeskRepeat::Unit::month}));
    EXPECT_TRUE(view.text("repeatLine").startsWith("Every 12 months on the ")) << view.text("repeatLine").toStdString();
    // Off and on again starts over at every 1 week.
    choose("repeatChoice", "Once");
    EXPECT_FALSE(shown("repeatSummary"));
    choose("repeatChoice", "Regularly");
    EXPECT_EQ(sheet()->draft().repeats, (DeskRepeat {1, DeskRepeat::Unit::week}));

    // A day picked in the month picker keeps the time; the picker closes.
    click("dateField");
    ASSERT_TRUE(shown("datePopover"));
    EXPECT_EQ(view.visibleItem("dateFieldBox")->property("border").value<QObject*>()->property("width").toReal(), 1.5);
    const auto day = *calendar.civil(sheet()->draft().start);
    view.grabBoth("host-date-picker");
    click("nextMonth");
    click("monthDay.28");
    EXPECT_FALSE(shown("datePopover"));
    const auto picked = *calendar.civil(sheet()->draft().start);
    EXPECT_EQ(picked.day, 28);
    EXPECT_EQ(picked.month, day.month % 12 + 1);
    EXPECT_EQ(*calendar.clockTime(sheet()->draft().start), startTime);
    EXPECT_EQ(view.text("dateFieldText"), sheet()->dateText());

    // A typed time keeps the day; one that does not read goes back.
    auto* time = view.visibleItem("timeField");
    ASSERT_NE(time, nullptr);
    view.click(time);
    time->setProperty("text", QString());
    type("6:45");
    view.key(Qt::Key_Return);
    EXPECT_EQ(*calendar.clockTime(sheet()->draft().start), (Calendar::ClockTime {6, 45}));
    EXPECT_EQ(calendar.civil(sheet()->draft().start)->day, 28);
    view.click(time);
    time->setProperty("text", QString());
    type("soon");
    view.key(Qt::Key_Return);
    EXPECT_EQ(*calendar.clockTime(sheet()->draft().start), (Calendar::ClockTime {6, 45}));
    EXPECT_EQ(time->property("text").toString(), sheet()->timeText());
}

TEST_F(DeskHostWhenWhoViewTest, TheWhoRowOffersTheClubsTheRiderRunsThePrivacyAndTheSpots)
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
    testing_support::await(home->social()->refresh());
    open(newRide());
    click("hostRideNext");

    EXPECT_EQ(view.text("hostAsName"), "Me");
    click("hostAsField");
    ASSERT_TRUE(shown("hostAsPopover"));
    EXPECT_TRUE(shown("hostAsClubsHeading"));
    EXPECT_TRUE(shown("hostAsRow.harbour"));
    EXPECT_TRUE(shown("hostAsRow.tempo"));
    EXPECT_FALSE(shown("hostAsRow.hills"));
    EXPECT_EQ(within("hostAsRow.me", "hostAsCheck")->opacity(), 1);
    EXPECT_EQ(within("hostAsRow.tempo", "hostAsCheck")->opacity(), 0);
    const QList<DeskHostClubRow> offered = sheet()->hostClubs();
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[0].members, "1 member");
    EXPECT_EQ(offered[1].members, "12 members");
    view.grabBoth("host-who-popover");
    click("hostAsRow.tempo");
    EXPECT_FALSE(shown("hostAsPopover"));
    EXPECT_EQ(view.text("hostAsName"), "Tempo Club");
    EXPECT_EQ(sheet()->draft().clubID, std::optional<std::string>("tempo"));
    click("hostAsField");
    click("hostAsRow.me");
    EXPECT_EQ(sheet()->draft().clubID, std::nullopt);

    // Privacy follows the choice; the private audience stays in the draft.
    EXPECT_EQ(view.text("privacyLine"), "Listed on Events for everyone.");
    choose("privacyChoice", "Private");
    EXPECT_EQ(view.text("privacyLine"), "Not listed. Share its link to invite riders.");

    // Spots: no limit, Fewer gives 45, More from 45 gives no limit again.
    EXPECT_EQ(view.text("spotsNoLimit"), "No limit");
    EXPECT_FALSE(within("spotsStepper", "stepperMore")->isEnabled());
    view.click(within("spotsStepper", "stepperLess"));
    ASSERT_TRUE(shown("spotsField"));
    EXPECT_EQ(view.text("spotsField"), "45");
    view.grabBoth("host-who-spots");
    view.click(within("spotsStepper", "stepperMore"));
    EXPECT_TRUE(shown("spotsNoLimit"));

    // The arrow keys step through the offered spots.
    view.click(within("spotsStepper", "stepperLess"));
    auto* field = view.visibleItem("spotsField");
    view.click(field);
    view.key(Qt::Key_Down);
    EXPECT_EQ(sheet()->draft().spots, std::optional(40));
    EXPECT_EQ(field->property("text").toString(), "40");
    view.key(Qt::Key_Up);
    EXPECT_EQ(sheet()->draft().spots, std::optional(45));

    // Typing: 7 is stored at once, 75 is out of range and settles on 50, which is no limit.
    field->setProperty("text", QString());
    type("7");
    EXPECT_EQ(sheet()->draft().spots, std::optional(7));
    type("5");
    EXPECT_EQ(sheet()->draft().spots, std::optional(7));
    view.key(Qt::Key_Return);
    EXPECT_EQ(sheet()->draft().spots, std::nullopt);
    EXPECT_TRUE(shown("spotsNoLimit"));
    view.grabBoth("host-who-row");
}

} // namespace
} // namespace tarvik::testing
