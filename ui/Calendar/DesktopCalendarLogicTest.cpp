// The calendar section's logic over a rider's model on virtual time: the month's grid and header,
// the chips of rides and plans with what they offer, and the FTP the chips are drawn with.

#include "DesktopCalendarLogic.h"

#include "app/testing/AppEnvironmentTestFixture.h"
#include "app/AppModel.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/testing/TestApplication.h"
#include "ride/analysis/qt/RideAnalysisLocale.h"
#include "ride/recording/RideRecorder.h"
#include "training/Workout.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>

namespace tarvik {
namespace {

// Each test seeds rides or plans first, calls open() to put the page over the model, then reads
// its rows. Time moves only when settle() advances the manual scheduler, so "today" stays the same
// day through a test and waits cost no real time.
class DesktopCalendarLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // settle() turns Qt's event loop, which needs an application object, so this comes before
        // anything else.
        testApplication();
        model = AppModel::make(environments(space, backend), backend);
        model->velmoraSync().acceptSession({"token", "ana", "ana@example.com"}, std::nullopt);
        model->setPhase(AppModelPhase::ready);
    }

    // A day from today, at an hour, in the calendar the page uses.
    Date day(int days, int hour = 0) const
    {
        // Steps by calendar days from local midnight and only then adds the hours as plain
        // seconds: day(1, 18) is tomorrow's midnight plus 64800 seconds. On a day when the clocks
        // change, that is an hour off the wall clock's reading.
        const Calendar calendar = RideAnalysisLocale::calendar();
        const Date start = calendar.startOfDay(scheduler->now());
        return calendar.adding(Calendar::Unit::day, days, start)->addingSeconds(hour * 3600.0);
    }

    // Plans a workout of one half-hour steady block on the given day and returns the id of the
    // scheduled entry. The single block is what later lets a test expect a plan's chip to have
    // blocks to draw. Several calls for one day add several entries, as the chips test does with
    // three.
    std::string schedule(const std::string& name, int days)
    {
        Workout workout;
        workout.name = name;
        workout.blocks = {WorkoutBlock::steady(1800, 0.8)};
        return model->environment()
            .scheduledWorkouts.schedule(CatalogWorkout::builtIn("builtin:" + name, workout), day(days),
                                        RideAnalysisLocale::calendar())
            .id;
    }

    // Leaves a finished ride behind the way a real one would: a recording file with one sample,
    // and a history row that is started and then finalized under the same id. The figures a test
    // checks come from the summary's `minutes` and `tss`; the lone sample one second in does not
    // add up to them.
    void ride(const std::string& id, const std::string& name, int days, double minutes, double tss, bool simulation = false)
    {
        const Date start = day(days, 18);
        const auto startMilliseconds = static_cast<std::int64_t>(start.unixSeconds() * 1000);
        RecordingRide row;
        row.id = id;
        row.name = name;
        row.startMilliseconds = startMilliseconds;
        row.isSimulation = simulation;
        // The recorder opens its file here and gives back the path, which the history row has to
        // carry so that the ride's samples can be found from it. Hence begin() comes before
        // startRecording().
        row.dataPath = environments.recorder->begin(id, startMilliseconds).string();
        RideRecord record;
        record.timestamp = start.addingSeconds(1);
        record.elapsed = 1;
        environments.recorder->append(record);
        // The file is closed before history hears of the ride, so the row never points at a
        // recording still being written.
        environments.recorder->finalize();
        environments.history->startRecording(row);
        RideSummary summary;
        summary.id = id;
        summary.name = name;
        summary.startTime = start;
        // The summary holds seconds: 30 minutes become 1800.
        summary.duration = minutes * 60;
        summary.tss = tss;
        summary.isSimulation = simulation;
        environments.history->finalizeRecording(id, summary);
    }

    // The page over the model, on screen, once what it reads has come.
    void open()
    {
        // Seed the data before this call: the model is handed over, the page is told it is on
        // screen, and settle() then lets the reads this sets off arrive. Signal spies made after
        // open() miss these first changes, which most tests here want.
        logic.setAppModelObject(model.get());
        logic.appeared();
        settle();
    }
    void settle()
    {
        // Qt events and scheduled work can each queue more of the other, so the two take turns: 20
        // rounds of 0.05 make one virtual second. The last processEvents() after the loop delivers
        // what the final advance posted.
        for (int i = 0; i < 20; ++i) {
            QCoreApplication::processEvents();
            scheduler->advance(0.05);
        }
        QCoreApplication::processEvents();
    }

    // Flattens the weeks in order, so the cell after a given one is the next day even across a
    // week's end: a Sunday and a Monday in different rows are still neighbours here. The ride and
    // plan test relies on that to find tomorrow.
    std::vector<DeskCalendarDayCell> cells() const
    {
        std::vector<DeskCalendarDayCell> out;
        for (const DeskCalendarWeekRow& row : logic.weeks())
            for (const DeskCalendarDayCell& cell : row.days)
                out.push_back(cell);
        return out;
    }
    // The chips on show by title.
    std::map<QString, DeskCalendarChipRow> chips() const
    {
        // One chip at most comes from each day, so an entry counted only in the cell's `more` is
        // not in the map. Two chips with the same title would leave only the later one, so tests
        // give their entries distinct names.
        std::map<QString, DeskCalendarChipRow> out;
        for (const DeskCalendarDayCell& cell : cells())
            if (cell.hasChip)
                out[cell.chip.title] = cell.chip;
        return out;
    }
    int todayCells() const
    {
        int count = 0;
        for (const DeskCalendarDayCell& cell : cells())
            count += cell.isToday ? 1 : 0;
        return count;
    }

    // The order of the members matters, since they are initialised as declared: the scheduler goes
    // into the environments, and the environments into the storage folder.
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    testing_support::TestEnvironment environments {scheduler};
    testing_support::RideStorageFolder storage {environments};
    RiderSpace space = testing_support::TestEnvironment::memorySpace();
    std::shared_ptr<VelmoraClient> backend = testing_support::unconfiguredClient();
    std::shared_ptr<AppModel> model;
    DesktopCalendarLogic logic;
};

// The week's done figures sum every ride its days show: a ride on the demo trainer counts there
// beside the real one, though the riding summary and the rider's tile leave it out.
TEST_F(DesktopCalendarLogicTest, TheWeeksTotalsSumASimulatedRideWithTheRealOne)
{
    // Both rides start at the same 18:00 today, so they share one cell and one week row.
    ride("real", "Morning ride", 0, 30, 30);
    ride("demo", "Easy spin", 0, 7, 4, true);
    open();
    const auto weekOfToday = [this]() -> DeskCalendarWeekRow {
        // Reads the weeks afresh on each call. If no cell is today, the empty row returned makes
        // the comparisons below fail instead of reading something out of range.
        for (const DeskCalendarWeekRow& row : logic.weeks())
            for (const DeskCalendarDayCell& cell : row.days)
                if (cell.isToday)
                    return row;
        return {};
    };
    // 30 + 4 for the load and 30 + 7 minutes for the time; leaving the simulated ride out would
    // give 30 and 30m.
    EXPECT_EQ(weekOfToday().week.tss, QStringLiteral("34"));
    EXPECT_EQ(weekOfToday().week.duration, QStringLiteral("37m"));
    EXPECT_EQ(chips().count(QStringLiteral("Easy spin")), 1u);
}

TEST_F(DesktopCalendarLogicTest, WithoutAModelThePageShowsNothingAndIgnoresTheRidersActions)
{
    // SetUp has made a model, but this test never hands it to the page, so `logic` stays without
    // one. The spies prove that the calls below, unknown keys included, also send no request to
    // open anything.
    QSignalSpy rides(&logic, &DesktopCalendarLogic::openRide);
    QSignalSpy workouts(&logic, &DesktopCalendarLogic::openWorkout);
    logic.appeared();
    logic.step(1);
    logic.goToday();
    logic.activate(QStringLiteral("plan-x"));
    logic.remove(QStringLiteral("plan-x"));
    EXPECT_TRUE(logic.weeks().isEmpty());
    EXPECT_TRUE(logic.monthName().isEmpty());
    EXPECT_TRUE(logic.yearText().isEmpty());
    EXPECT_TRUE(logic.weekdays().isEmpty());
    EXPECT_TRUE(logic.intervalsNotice().isEmpty());
    EXPECT_TRUE(logic.schedulingNotice().isEmpty());
    EXPECT_EQ(rides.count() + workouts.count(), 0);
}

// The month of today: whole weeks of seven days under seven weekday names, today marked once and
// the neighbouring months' days told apart; stepping away drops the mark and today brings it back.
TEST_F(DesktopCalendarLogicTest, TheGridIsWholeWeeksOfTheShownMonthWithTodayMarkedOnlyInItsMonth)
{
    QSignalSpy made(&logic, &DesktopCalendarLogic::modelChanged);
    open();
    // The second setAppModelObject() passes the same object, so the count has to stay at one.
    EXPECT_EQ(made.count(), 1);
    logic.setAppModelObject(model.get());
    EXPECT_EQ(made.count(), 1) << "the page is made once for the rider's model";

    const Calendar calendar = RideAnalysisLocale::calendar();
    // The expected year and day come from the virtual clock through the page's own calendar, so
    // the test holds in any time zone it runs in.
    const auto today = calendar.civil(scheduler->now());
    ASSERT_TRUE(today);
    EXPECT_EQ(logic.yearText(), QString::number(today->year));
    const QString month = logic.monthName();
    EXPECT_FALSE(month.isEmpty());
    EXPECT_EQ(logic.weekdays().size(), 7);
    // Four rows is the least a month can fill: 28 days starting on the first day of the week.
    ASSERT_GE(logic.weeks().size(), 4);
    for (const DeskCalendarWeekRow& row : logic.weeks()) {
        EXPECT_EQ(row.days.size(), 7);
        EXPECT_TRUE(row.week.title.startsWith(QStringLiteral("WEEK ")));
    }
    EXPECT_EQ(todayCells(), 1);
    // Starting from 0 makes the first cell of the month have to be number 1, the next 2, and so
    // on; a missing, repeated or misplaced day breaks the chain.
    int inMonth = 0;
    int previousNumber = 0;
    for (const DeskCalendarDayCell& cell : cells()) {
        if (!cell.inMonth)
            continue;
        // The month's own days run from the first without a gap.
        EXPECT_EQ(cell.number, previousNumber + 1);
        previousNumber = cell.number;
        ++inMonth;
        if (cell.isToday)
            EXPECT_EQ(cell.number, today->day);
    }
    EXPECT_GE(inMonth, 28);
    EXPECT_LE(inMonth, 31);

    // Made after open(), so it counts only what stepping causes.
    QSignalSpy changed(&logic, &DesktopCalendarLogic::changed);
    logic.step(1);
    EXPECT_GE(changed.count(), 1);
    EXPECT_NE(logic.monthName(), month);
    EXPECT_EQ(todayCells(), 0) << "the month after shows no today";
    // Steps are relative to the month shown: one ahead and two back lands on the month before
    // today's.
    logic.step(-2);
    EXPECT_EQ(todayCells(), 0);
    logic.goToday();
    EXPECT_EQ(logic.monthName(), month);
    EXPECT_EQ(todayCells(), 1);
}

// Today's ride and tomorrow's three plans: each chip says what it is, a ride opens its page and
// stays, a plan opens its workout and can be removed; a day of more entries shows its first and
// counts the rest.
TEST_F(DesktopCalendarLogicTest, ChipsSayWhatTheyAreAndOpenOrRemoveWhatTheyShow)
{
    ride("r1", "Evening spin", 0, 50, 41);
    schedule("Sweet spot", 1);
    schedule("Openers", 1);
    schedule("Recovery", 1);
    open();
    QSignalSpy rides(&logic, &DesktopCalendarLogic::openRide);
    QSignalSpy workouts(&logic, &DesktopCalendarLogic::openWorkout);
    // Today's cell and the one after it.
    const auto around = [this] {
        // The pair is copied from a fresh read on every call, so after a removal it shows the new
        // state. The loop stops one short of the end because it also takes the next cell; today as
        // the very last cell would count as a failure.
        const auto all = cells();
        for (std::size_t i = 0; i + 1 < all.size(); ++i)
            if (all[i].isToday)
                return std::pair(all[i], all[i + 1]);
        ADD_FAILURE() << "no today in the month shown";
        return std::pair(DeskCalendarDayCell(), DeskCalendarDayCell());
    };

    const DeskCalendarChipRow ridden = around().first.chip;
    EXPECT_EQ(ridden.title, QStringLiteral("Evening spin"));
    EXPECT_EQ(ridden.kind, QStringLiteral("ridden"));
    EXPECT_FALSE(ridden.removable);
    EXPECT_TRUE(ridden.baseline) << "a ride without a library workout draws its power";
    EXPECT_TRUE(ridden.hasTrace);
    EXPECT_EQ(ridden.accessibleName, ridden.title + QStringLiteral(", ") + ridden.detail);
    logic.activate(ridden.key);
    // The count is asserted before takeFirst(), which must not be called on an empty list. Taking
    // the entry out also resets the spy for the next check.
    ASSERT_EQ(rides.count(), 1);
    EXPECT_EQ(rides.takeFirst().at(0).toString(), QStringLiteral("r1"));
    logic.remove(ridden.key);
    // Gives a removal time to take effect, so that finding the chip still there means something.
    settle();
    EXPECT_EQ(around().first.chip.key, ridden.key) << "a ride is not removed from the calendar";

    const QStringList names {QStringLiteral("Sweet spot"), QStringLiteral("Openers"), QStringLiteral("Recovery")};
    QStringList seen;
    // Each round removes the plan in front, and the next must take its place: `more` goes 2, 1, 0
    // while the stored plans go 2, 1, 0 after each removal. The test collects the titles without
    // assuming which comes first.
    for (int left = 3; left > 0; --left) {
        const DeskCalendarDayCell tomorrow = around().second;
        EXPECT_EQ(tomorrow.more, left - 1);
        ASSERT_TRUE(tomorrow.hasChip) << left << " plans left";
        const DeskCalendarChipRow plan = tomorrow.chip;
        seen.push_back(plan.title);
        EXPECT_EQ(plan.kind, QStringLiteral("planned"));
        EXPECT_TRUE(plan.removable);
        EXPECT_FALSE(plan.blocks.isEmpty()) << "a plan draws its workout's blocks";
        EXPECT_FALSE(plan.baseline);
        EXPECT_FALSE(plan.hasTrace);
        logic.activate(plan.key);
        ASSERT_EQ(workouts.count(), 1);
        // The second argument of openWorkout is the workout's title; the first is its id.
        EXPECT_EQ(workouts.takeFirst().at(1).toString(), plan.title);
        logic.remove(plan.key);
        settle();
        EXPECT_EQ(model->environment().scheduledWorkouts.load().size(), static_cast<std::size_t>(left - 1));
    }
    seen.sort();
    QStringList expected = names;
    expected.sort();
    EXPECT_EQ(seen, expected) << "each plan came forward once";
    EXPECT_FALSE(around().second.hasChip);
    EXPECT_TRUE(logic.schedulingNotice().isEmpty());

    // A key that names nothing on show does nothing.
    logic.activate(QStringLiteral("plan-none"));
    logic.remove(QStringLiteral("plan-none"));
    // takeFirst() emptied both spies after each opening, so any signal counted here could only
    // come from the unknown key.
    EXPECT_EQ(rides.count() + workouts.count(), 0);
}

TEST_F(DesktopCalendarLogicTest, TheChipsAreDrawnWithTheRidersLatestFTP)
{
    open();
    // With nothing saved the page falls back to 200, so the 255 below is a real change.
    EXPECT_EQ(logic.ftp(), 200) << "without an FTP history";
    QSignalSpy ftp(&logic, &DesktopCalendarLogic::ftpChanged);
    model->saveFTP(255);
    // The page learns of the saved value only once queued work has run.
    settle();
    EXPECT_EQ(logic.ftp(), 255);
    EXPECT_EQ(ftp.count(), 1);
    model->saveFTP(255);
    settle();
    EXPECT_EQ(ftp.count(), 1) << "the same FTP again changes nothing";
}

} // namespace
} // namespace tarvik
