/*
 * Drives the calendar page inside a real shell window and checks both the rows its logic offers
 * and the items drawn from them. A test first seeds plans with schedule() and finished rides with
 * ride(), then calls open(), which builds the window and fills `main` and `logic`; the helpers
 * that read the page need both. Rows are read through chips(), drawn items through chip() and
 * texts(). After a click or key, settle() lets the window catch up before the next check. Dates
 * count from the scheduler's now, so a case states its days as offsets from today.
 */
#include "Calendar/DesktopCalendarLogic.h"
#include "Home/DesktopHomeLogic.h"

#include "ShellFixture.h"
#include "app/AppModel.h"
#include "foundation/SystemClock.h"
#include "library/LocalUserWorkoutsRepository.h"
#include "ride/analysis/qt/RideAnalysisLocale.h"
#include "ride/recording/RideRecorder.h"
#include "training/Workout.h"

#include <QQmlExpression>
#include <QTest>

namespace tarvik::testing {
namespace {

// The calendar section of an opened rider with rides and scheduled workouts around today.
class DesktopCalendarViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // No PIN is set, so the rider opens at once and has a model. With a PIN the rider would
        // wait in the picker and the assertion below would stop the setup.
        riders = &accounts.make({rider("ana", std::nullopt, "Ana Berg")});
        model = accounts.model();
        ASSERT_NE(model, nullptr);
        model->velmoraSync().acceptSession({"token", "ana", "ana@example.com"}, std::nullopt);
        model->setPhase(AppModelPhase::ready);
    }

    // A day from today, at an hour, in the calendar the page uses.
    Date day(int days, int hour = 0) const
    {
        // Days are added by the calendar and only the hours as seconds, so a clock change between
        // today and the target cannot push the result onto a neighbouring date. day(-3, 18) is the
        // start of the day three days ago plus 18 hours.
        const Calendar calendar = RideAnalysisLocale::calendar();
        const Date start = calendar.startOfDay(accounts.scheduler->now());
        return calendar.adding(Calendar::Unit::day, days, start)->addingSeconds(hour * 3600.0);
    }

    // Plans a workout on a day from today and returns the id the store gave it. The main block
    // gets a five-minute ramp before and after, so 40 minutes make a 50-minute workout. Block
    // lengths are in seconds, hence 300 and `minutes * 60`.
    std::string schedule(const std::string& name, int days, double minutes, double intensity)
    {
        Workout workout;
        workout.name = name;
        workout.blocks = {WorkoutBlock::ramp(300, 0.5, 0.75, RampKind::warmup), WorkoutBlock::steady(minutes * 60, intensity),
                          WorkoutBlock::ramp(300, 0.7, 0.5, RampKind::cooldown)};
        return model->environment()
            .scheduledWorkouts.schedule(CatalogWorkout::builtIn("builtin:" + name, workout), day(days),
                                        RideAnalysisLocale::calendar())
            .id;
    }

    // Leaves a finished ride behind by taking the steps of a real recording: the recorder writes
    // the file, the history starts the row and then finalizes it with the summary. The recorder
    // must begin first, because the row needs the path it returns. The recording holds a single
    // sample, so the duration and TSS come from the summary alone. The ride starts 18 hours into
    // its day, even for today and whatever the time is now.
    void ride(const std::string& id, const std::string& name, int days, double minutes, double tss)
    {
        const Date start = day(days, 18);
        const auto startMilliseconds = static_cast<std::int64_t>(start.unixSeconds() * 1000);
        RecordingRide row;
        row.id = id;
        row.name = name;
        row.startMilliseconds = startMilliseconds;
        row.dataPath = accounts.environments.recorder->begin(id, startMilliseconds).string();
        RideRecord record;
        record.timestamp = start.addingSeconds(1);
        record.elapsed = 1;
        accounts.environments.recorder->append(record);
        accounts.environments.recorder->finalize();
        accounts.environments.history->startRecording(row);
        RideSummary summary;
        summary.id = id;
        summary.name = name;
        summary.startTime = start;
        summary.duration = minutes * 60;
        summary.tss = tss;
        accounts.environments.history->finalizeRecording(id, summary);
    }

    // Seed the rides and plans that the first view should hold before calling this. The calendar
    // page is looked up only after its section is selected and the window has settled, and `logic`
    // is the page's own object, valid no longer than the page.
    void open()
    {
        main = std::make_unique<ShellWindow>(*riders);
        main->settle();
        auto* home = qobject_cast<DesktopHomeLogic*>(main->item("homeView")->property("homeLogic").value<QObject*>());
        ASSERT_NE(home, nullptr);
        home->shell()->select(DesktopSection::calendar);
        main->settle();
        ASSERT_NE(main->visibleItem("calendarPage"), nullptr);
        logic = qobject_cast<DesktopCalendarLogic*>(main->item("calendarPage")->property("logic").value<QObject*>());
        ASSERT_NE(logic, nullptr);
    }

    // The text of each visible item of that name. Hidden ones are left out, so a line that exists
    // but isn't shown doesn't count as found.
    QStringList texts(const char* objectName) const
    {
        QStringList out;
        for (auto* item : main->items(objectName))
            if (item->isVisible())
                out << item->property("text").toString();
        return out;
    }

    // The chips of the month by title: their kind.
    std::map<QString, QString> chips() const
    {
        // Reads the logic's rows, not the drawn items. A day gives at most its one chip, so
        // workouts behind "+2 more" are missing here, and of two chips with the same title the
        // later one wins.
        std::map<QString, QString> out;
        for (const DeskCalendarWeekRow& row : logic->weeks())
            for (const DeskCalendarDayCell& cell : row.days)
                if (cell.hasChip)
                    out[cell.chip.title] = cell.chip.kind;
        return out;
    }

    // The day cell's chip of `title`.
    QQuickItem* chip(const QString& title) const
    {
        // Finds the drawn item, which a test can click, where chips() only tells what the logic
        // holds. The result is null when no visible chip has the title.
        for (auto* item : main->items("calendarChip"))
            if (item->isVisible() && item->property("entry").value<DeskCalendarChipRow>().title == title)
                return item;
        return nullptr;
    }
    bool shows(const char* name) const { return main->visibleItem(name) != nullptr; }
    void images(const QString& name)
    {
        // Saves the page in light and then in dark, and goes back to light so that the rest of the
        // test runs in the appearance it started with.
        main->saveImage(name + QStringLiteral(".png"));
        main->appearanceSettings().setChoice(QStringLiteral("dark"));
        main->settle();
        main->saveImage(name + QStringLiteral("-dark.png"));
        main->appearanceSettings().setChoice(QStringLiteral("light"));
        main->settle();
    }

    // Members are destroyed in reverse order, so the window goes before the storage folder and the
    // accounts it was built on. `riders`, `model` and `logic` are plain pointers that own nothing.
    TestAccounts accounts;
    testing_support::RideStorageFolder storage {accounts.environments};
    RiderAccounts* riders = nullptr;
    AppModel* model = nullptr;
    std::unique_ptr<ShellWindow> main;
    DesktopCalendarLogic* logic = nullptr;
};

// Covers each kind of chip in one month. The plan "Tempo" and the ride "tempo" share a day and
// differ only in case: they must merge into one ridden chip that carries the ride's title.
TEST_F(DesktopCalendarViewTest, TheMonthShowsRiddenPlannedAndMissedWorkoutsWithWeekTotals)
{
    schedule("Tempo", -3, 40, 0.85);
    ride("r1", "tempo", -3, 50, 58.4);
    schedule("Threshold", -2, 30, 0.95);
    ride("r2", "Free ride", -1, 45, 31);
    schedule("Endurance", 0, 60, 0.65);
    schedule("Sweet spot", 2, 45, 0.9);
    schedule("Openers", 3, 20, 0.7);
    schedule("Recovery", 3, 20, 0.5);
    schedule("Sprints", 3, 20, 1.2);
    open();

    // The map's keys are case-sensitive, so finding "tempo" while "Tempo" is absent proves that
    // the ride took the plan's place and did not join it as a second chip.
    const auto shown = chips();
    EXPECT_EQ(shown.at("tempo"), "ridden"); // the ride of the same-named plan
    EXPECT_EQ(shown.at("Threshold"), "missed");
    EXPECT_EQ(shown.at("Free ride"), "ridden");
    EXPECT_EQ(shown.at("Endurance"), "planned");
    EXPECT_EQ(shown.at("Sweet spot"), "planned");
    EXPECT_FALSE(shown.contains("Tempo"));
    // A day of three shows the first and counts the others.
    EXPECT_EQ(shown.at("Openers"), "planned");
    EXPECT_FALSE(shown.contains("Recovery"));
    EXPECT_TRUE(texts("calendarMore").contains(QStringLiteral("+2 more")));
    EXPECT_TRUE(texts("calendarChipDetail").contains(QStringLiteral("Missed")));
    EXPECT_TRUE(texts("calendarChipDetail").contains(QStringLiteral("50m \u00B7 58 TSS")));
    // Day numbers take equal-width digits: 11 is as wide as 20.
    std::map<QString, double> widths;
    // Hidden day numbers are measured too, and a number that appears twice keeps its last width.
    // 11 and 20 serve as the pair because both occur in every month.
    for (auto* item : main->items("calendarDayNumber"))
        widths[item->property("text").toString()] = item->implicitWidth();
    ASSERT_TRUE(widths.contains(QStringLiteral("11")) && widths.contains(QStringLiteral("20")));
    EXPECT_NEAR(widths.at(QStringLiteral("11")), widths.at(QStringLiteral("20")), 0.5);
    // The strip sits 3 points under the detail line.
    QQuickItem* planned = chip(QStringLiteral("Endurance"));
    ASSERT_NE(planned, nullptr);
    QQuickItem* detail = nullptr;
    // Every chip has a detail line and may have a strip under the same object names, so the ones
    // inside the "Endurance" chip are picked by ancestry.
    for (auto* item : main->items("calendarChipDetail"))
        if (planned->isAncestorOf(item))
            detail = item;
    QQuickItem* strip = nullptr;
    for (auto* item : main->items("calendarChipStrip"))
        if (planned->isAncestorOf(item))
            strip = item;
    ASSERT_TRUE(detail && strip);
    EXPECT_DOUBLE_EQ(strip->y() - (detail->y() + detail->height()), 3);
    EXPECT_NE(main->visibleItem("calendarToday"), nullptr);
    const QStringList weeks = texts("calendarWeekTitle");
    // Four is the least a month can need: a February of 28 days that starts on the first day of
    // the week fills exactly four rows.
    EXPECT_GE(weeks.size(), 4);
    EXPECT_TRUE(weeks.front().startsWith(QStringLiteral("WEEK ")));
    EXPECT_TRUE(texts("calendarWeekCaption").contains(QStringLiteral("TSS done")));
    EXPECT_EQ(main->visibleItem("calendarSchedulingNotice"), nullptr);
    EXPECT_FALSE(logic->monthName().isEmpty());
    main->saveImage(QStringLiteral("calendar.png"));
    // The strips paint the day palette's zones (not the ride display's), in the app's appearance.
    const auto dayZones = [&] { return QQmlExpression(qmlContext(strip), strip, "Desk.dayZones").evaluate().toList(); };
    // The lambda evaluates the palette anew on each call, in the strip's own QML context. The
    // second comparison therefore uses the zones after the switch to dark, not a list kept from
    // light.
    EXPECT_EQ(strip->property("zones").toList(), dayZones());
    main->appearanceSettings().setChoice(QStringLiteral("dark"));
    main->settle();
    EXPECT_EQ(strip->property("zones").toList(), dayZones());
    main->saveImage(QStringLiteral("calendar-dark.png"));
    main->appearanceSettings().setChoice(QStringLiteral("light"));
}

// One step forward and two back must end a month before the start: from June to July, then to May.
// The two inequalities after the key presses tell a lost key apart, since one press would end on
// June and none on July.
TEST_F(DesktopCalendarViewTest, ButtonsAndArrowKeysMoveByMonthAndTodayComesBack)
{
    open();
    const QString month = logic->monthName();
    main->click(main->visibleItem("calendarNext"));
    main->settle();
    const QString next = logic->monthName();
    EXPECT_NE(next, month);
    // Key presses go to the active window, so it is activated before the arrows are sent.
    main->window()->requestActivate();
    main->key(Qt::Key_Left);
    main->key(Qt::Key_Left);
    main->settle();
    EXPECT_NE(logic->monthName(), month);
    EXPECT_NE(logic->monthName(), next);
    // The days of the month before carry no today mark.
    EXPECT_EQ(main->visibleItem("calendarToday"), nullptr);
    main->click(main->visibleItem("calendarTodayButton"));
    main->settle();
    EXPECT_EQ(logic->monthName(), month);
    EXPECT_NE(main->visibleItem("calendarToday"), nullptr);
}

TEST_F(DesktopCalendarViewTest, ScheduledWorkoutsComeAndGoWithThePlanRevision)
{
    const std::string id = schedule("Tempo", 1, 40, 0.85);
    open();
    ASSERT_TRUE(chips().contains(QStringLiteral("Tempo")));
    // Scheduled elsewhere (the library) while the page is on screen.
    schedule("Hills", 2, 40, 0.9);
    // The page is not opened again: settling alone must bring in the new plan.
    main->settle();
    EXPECT_TRUE(chips().contains(QStringLiteral("Hills")));

    // The page names a plan by the store's id with "plan-" in front, so the id from schedule()
    // needs the prefix here.
    logic->remove(QString::fromStdString("plan-" + id));
    main->settle();
    EXPECT_FALSE(chips().contains(QStringLiteral("Tempo")));
    // One plan, "Hills", is left in the store itself, which shows that the removal went beyond the
    // page's rows.
    EXPECT_TRUE(model->environment().scheduledWorkouts.load().size() == 1);
    EXPECT_EQ(main->visibleItem("calendarSchedulingNotice"), nullptr);
}

TEST_F(DesktopCalendarViewTest, ARideChipOpensTheRidesPageOverTheMonthAndItsBackReturnsToTheSameMonth)
{
    ride("r1", "Evening spin", -1, 50, 41);
    open();
    QQuickItem* spin = chip(QStringLiteral("Evening spin"));
    if (!spin) {
        // Yesterday lies in the month before on the first of a month.
        main->click(main->visibleItem("calendarPrevious"));
        main->settle();
        spin = chip(QStringLiteral("Evening spin"));
    }
    ASSERT_NE(spin, nullptr);
    const QString shown = logic->monthName();
    // A ride without a library workout draws its recorded power, a dashed line until it has come.
    QQuickItem* trace = nullptr;
    // This ride is the only workout seeded, so the visible trace can only belong to its chip.
    for (auto* item : main->items("calendarChipTrace"))
        if (item->isVisible())
            trace = item;
    ASSERT_NE(trace, nullptr);
    EXPECT_DOUBLE_EQ(trace->height(), 26);
    // Its dashed line is the ink at 85 %.
    const QColor ink = QQmlExpression(qmlContext(trace), trace, "Desk.ink").evaluate().value<QColor>();
    const QColor dash = trace->property("dashColor").value<QColor>();
    // QColor::rgb() leaves the alpha out, so this compares the colour alone and the next line the
    // opacity. Opaque ink must give about 0.85, with 0.84 to 0.86 accepted.
    EXPECT_EQ(dash.rgb(), ink.rgb());
    EXPECT_NEAR(dash.alphaF(), ink.alphaF() * 0.85, 0.01);

    main->click(spin);
    // The page may need several turns to load its ride. The loop stops as soon as the back button
    // shows and gives up after 20 turns, leaving the assertion below to report the failure.
    for (int i = 0; i < 20 && !shows("ride.back"); ++i)
        main->settle();
    ASSERT_TRUE(shows("calendarRidePage"));
    EXPECT_FALSE(main->item("calendarGrid")->isEnabled()) << "the month takes no clicks under the ride's page";
    ASSERT_TRUE(shows("ride.back"));
    EXPECT_EQ(main->visibleItem("ride.back")->property("title").toString(), QStringLiteral("Calendar"));
    images(QStringLiteral("calendar-ride-page"));

    // The arrow keys belong to the ride's page meanwhile.
    main->window()->requestActivate();
    // With the focus still on the calendar this key would move to the next month, so an unchanged
    // month name shows that the ride's page holds the keys.
    main->key(Qt::Key_Right);
    main->settle();
    EXPECT_EQ(logic->monthName(), shown);

    main->click(main->visibleItem("ride.back"));
    for (int i = 0; i < 10 && shows("ride.back"); ++i)
        main->settle();
    EXPECT_FALSE(shows("ride.back"));
    EXPECT_FALSE(shows("calendarRidePage"));
    EXPECT_TRUE(main->item("calendarGrid")->isEnabled());
    EXPECT_EQ(logic->monthName(), shown);
    // The arrow keys reach the calendar only while it has the focus, so closing the ride's page
    // has to hand the focus back.
    EXPECT_TRUE(main->item("calendarPage")->hasActiveFocus());
    main->key(Qt::Key_Right);
    main->settle();
    EXPECT_NE(logic->monthName(), shown) << "the page has the keys again";
}

// A ride of a library workout, opened from its chip: "Ride again" closes the ride's page and
// opens the workout's sheet over the month.
TEST_F(DesktopCalendarViewTest, RideAgainOnARidesPageOverTheMonthOpensItsWorkoutsSheet)
{
    // ride() stores no workout id, so the name is all that ties the ride to this library workout.
    // The block's 3000 seconds equal the ride's 50 minutes.
    Workout spin;
    spin.name = "Evening spin";
    spin.blocks = {WorkoutBlock::steady(3000, 0.6)};
    LocalUserWorkoutsRepository(accounts.stores["ana"], std::make_shared<SystemClock>())
        .save(spin, std::nullopt, WorkoutVisibility::private_, std::nullopt, day(-3));
    ride("r1", "Evening spin", 0, 50, 41);
    open();
    QQuickItem* ridden = chip(QStringLiteral("Evening spin"));
    ASSERT_NE(ridden, nullptr);
    main->click(ridden);
    for (int i = 0; i < 20 && !shows("historyRideAgain"); ++i)
        main->settle();
    QQuickItem* again = main->visibleItem("historyRideAgain");
    ASSERT_NE(again, nullptr);
    // The button could be visible and yet disabled, and a click on it would then prove nothing.
    ASSERT_TRUE(again->isEnabled());

    main->click(again);
    main->settle();
    EXPECT_FALSE(shows("calendarRidePage"));
    EXPECT_TRUE(shows("calendarPage"));
    ASSERT_TRUE(shows("workoutSheet"));
    EXPECT_EQ(main->text("sheetTitle").toStdString(), "Evening spin");
}

TEST_F(DesktopCalendarViewTest, APlannedChipOpensItsWorkoutSheetWhoseStartGoesToTheCourseStep)
{
    schedule("Sweet spot", 0, 45, 0.9);
    open();
    QQuickItem* planned = chip(QStringLiteral("Sweet spot"));
    ASSERT_NE(planned, nullptr);
    // findChild also returns hidden items: the trace exists in a planned chip but must not show,
    // as there is no recorded power to draw.
    EXPECT_FALSE(planned->findChild<QQuickItem*>(QStringLiteral("calendarChipTrace"))->isVisible());
    main->click(planned);
    ASSERT_TRUE(shows("workoutSheet"));
    EXPECT_EQ(main->text("sheetTitle"), QStringLiteral("Sweet spot"));
    images(QStringLiteral("calendar-workout-sheet"));

    auto* home = qobject_cast<DesktopHomeLogic*>(main->item("homeView")->property("homeLogic").value<QObject*>());
    main->click(main->visibleItem("sheetStart"));
    // Start closes the sheet at once or within a few turns, and the course step may follow later,
    // so the loop waits for the step and the checks come after it.
    for (int i = 0; i < 10 && !home->shell()->hasCourseStep(); ++i)
        main->settle();
    EXPECT_FALSE(shows("workoutSheet"));
    ASSERT_TRUE(home->shell()->hasCourseStep());
    EXPECT_EQ(home->shell()->courseStep()->workout.name, "Sweet spot");
}

TEST_F(DesktopCalendarViewTest, MonthsAcrossShowTheirOwnRidesPlansAndMissesAndTheNeighboursDaysCount)
{
    // Forty days back and forth: always in another month than today's. The missed plan lies
    // beside the ride inside the ride's month.
    const Calendar calendar = RideAnalysisLocale::calendar();
    const auto past = calendar.civil(day(-40));
    ASSERT_TRUE(past);
    // Keeps the missed plan in the ride's month. For a ride on 12 March the plan falls on the
    // 11th; for one on 1 March the day before would be in February, so the plan falls on the 2nd.
    // Either day is past, as a missed plan needs.
    const int beside = past->day > 1 ? -41 : -39;
    ride("past", "Long ride", -40, 180, 160);
    schedule("Skipped threshold", beside, 30, 0.95);
    schedule("Future VO2", 40, 30, 1.1);
    open();
    EXPECT_FALSE(chips().contains(QStringLiteral("Long ride")));
    EXPECT_FALSE(chips().contains(QStringLiteral("Future VO2")));
    // The buttons move month by month to the one holding `date`.
    const auto showMonthOf = [&](Date date) {
        const auto target = calendar.civil(date);
        // Forty days reach at most two months away, for example from 31 January to 12 March, so
        // four rounds are enough. Each round checks before it clicks, and running out of rounds
        // returns false for the caller to assert on.
        for (int i = 0; i < 4; ++i) {
            const auto shown = calendar.civil(logic->page()->month());
            if (shown->year == target->year && shown->month == target->month)
                return true;
            // Pairs compare the year first, so January 2026 counts as later than December 2025
            // although its month number is smaller.
            const bool back = std::pair(shown->year, shown->month) > std::pair(target->year, target->month);
            main->click(main->visibleItem(back ? "calendarPrevious" : "calendarNext"));
            main->settle();
        }
        return false;
    };

    ASSERT_TRUE(showMonthOf(day(-40)));
    auto shown = chips();
    ASSERT_TRUE(shown.contains(QStringLiteral("Long ride")));
    EXPECT_EQ(shown.at(QStringLiteral("Long ride")), "ridden");
    ASSERT_TRUE(shown.contains(QStringLiteral("Skipped threshold")));
    EXPECT_EQ(shown.at(QStringLiteral("Skipped threshold")), "missed");
    EXPECT_FALSE(shown.contains(QStringLiteral("Future VO2")));
    EXPECT_TRUE(texts("calendarWeekCaption").contains(QStringLiteral("TSS done")));
    // The week's total is the ride's own 160, even when the missed plan falls in the same week.
    EXPECT_TRUE(texts("calendarWeekTSS").contains(QStringLiteral("160")));
    images(QStringLiteral("calendar-past-month"));

    // Starts the second search from today's month, at most two clicks from the planned day.
    main->click(main->visibleItem("calendarTodayButton"));
    main->settle();
    ASSERT_TRUE(showMonthOf(day(40)));
    shown = chips();
    ASSERT_TRUE(shown.contains(QStringLiteral("Future VO2")));
    EXPECT_EQ(shown.at(QStringLiteral("Future VO2")), "planned");
    EXPECT_FALSE(shown.contains(QStringLiteral("Long ride")));
    EXPECT_TRUE(texts("calendarWeekCaption").contains(QStringLiteral("TSS plan")));
}

} // namespace
} // namespace tarvik::testing
