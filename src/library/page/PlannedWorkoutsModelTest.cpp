/*
 * Runs PlannedWorkoutsModel against a fake calendar service whose answers arrive in virtual time.
 * A test fills in the service's plans and delays, starts a load as a task and advances the
 * scheduler until it ends, then reads the model's lists, error and loading flag. Both fake calls
 * sleep on the shared ManualScheduler, so a load past its connection check moves on only when a
 * test advances the clock. That makes the overlap of fetches and loads exact and repeatable.
 */
#include "library/page/PlannedWorkoutsModel.h"

#include "account/IntervalsIcuError.h"
#include "integrations/DeskPlannedRow.h"
#include "library/page/DeskWorkoutCard.h"
#include "testing/ManualScheduler.h"
#include "foundation/Sleep.h"
#include "foundation/qt/TaskHandle.h"
#include "foundation/qt/testing/TestApplication.h"
#include "training/ZWOCodec.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

constexpr double day = 86400.0;

// The calendar service in virtual time: each workout file takes its own seconds to arrive.
class FakeIntervals final : public IntervalsIcuProviding {
public:
    explicit FakeIntervals(ManualScheduler& scheduler) : scheduler(scheduler) {}

    bool isConnected() override { return connected; }
    bool showWorkouts() override { return true; }
    // Ignores the window and answers with whatever `planned` holds once the second has passed, so
    // a test that changes `planned` between two loads must first let the earlier one get beyond
    // that second.
    QCoro::Task<std::vector<PlannedWorkout>> plannedWorkouts(Date, Date) override
    {
        const bool slept = co_await sleepFor(scheduler, 1.0, CancelToken());
        (void)slept;
        if (failure)
            throw IntervalsIcuError(IntervalsIcuError::Kind::notConnected);
        // A copy: co_return of a member would move it out, and the next call would find none.
        co_return std::vector<PlannedWorkout>(planned);
    }
    QCoro::Task<std::string> workoutZWO(std::string eventID) override
    {
        // Noted before the sleep, so `started` keeps the order in which fetches begin, whatever
        // order they end in.
        started.push_back(eventID);
        ++inFlight;
        maxInFlight = std::max(maxInFlight, inFlight);
        const double delay = seconds.contains(eventID) ? seconds.at(eventID) : 1.0;
        const bool slept = co_await sleepFor(scheduler, delay, CancelToken());
        (void)slept;
        // Counted down before the throw below, so an unreadable file also gives its place back and
        // `maxInFlight` stays a true peak.
        --inFlight;
        if (unreadable.contains(eventID))
            throw std::runtime_error("no structured steps");
        Workout w;
        w.name = "Planned " + eventID;
        // Half an hour at 0.7 is 0.5 × 0.7 × 0.7 × 100 = 24.5 TSS, the figure the card test relies
        // on.
        w.blocks = {WorkoutBlock::steady(1800, 0.7)};
        co_return ZWOCodec::encode(w);
    }

    ManualScheduler& scheduler;
    bool connected = true;
    bool failure = false;
    std::vector<PlannedWorkout> planned;
    std::map<std::string, double> seconds;
    std::set<std::string> unreadable;
    std::vector<std::string> started;
    int inFlight = 0;
    int maxInFlight = 0;
};

class PlannedWorkoutsModelTest : public ::testing::Test {
protected:
    void SetUp() override { testApplication(); }
    TaskHandle<> load(Date now)
    {
        return TaskHandle<>::start([m = model, now]() -> QCoro::Task<> {
            auto work = m->load(now);
            co_await work;
        });
    }
    // Half-second steps, at most 100 of them: a load that hangs leaves the loop after 50 virtual
    // seconds instead of blocking the test run.
    void finish(const TaskHandle<>& handle)
    {
        for (int i = 0; i < 100 && !handle.isFinished(); ++i)
            scheduler.advance(0.5);
    }
    PlannedWorkout plan(std::string id, double date) { return {std::move(id), Date(date), "Plan", std::nullopt, std::nullopt}; }

    // Declared before the service, which keeps a reference to it, and the service before the model
    // built on it; members are initialised in this order.
    ManualScheduler scheduler;
    std::shared_ptr<FakeIntervals> service = std::make_shared<FakeIntervals>(scheduler);
    std::shared_ptr<PlannedWorkoutsModel> model = std::make_shared<PlannedWorkoutsModel>(service, Calendar::fixed(0));
};

TEST_F(PlannedWorkoutsModelTest, FetchesFourFilesAtOnceNewestFirst)
{
    for (int i = 1; i <= 6; ++i)
        service->planned.push_back(plan(std::to_string(i), 100 * day + i * day));
    // The list arrives at 1 s and 6, 5, 4 and 3 start together. 6 ends at 2 s and lets 2 start, 2
    // ends at 3 s and lets 1 start, while the other three run until 4 s.
    service->seconds = {{"6", 1}, {"5", 3}, {"4", 3}, {"3", 3}, {"2", 1}, {"1", 1}};
    service->unreadable = {"3"};
    const auto running = load(Date(103 * day));
    finish(running);
    ASSERT_TRUE(running.isFinished());
    EXPECT_EQ(service->maxInFlight, 4);
    EXPECT_EQ(service->started, (std::vector<std::string> {"6", "5", "4", "3", "2", "1"}));
    ASSERT_EQ(model->workouts().size(), 6u);
    EXPECT_EQ(model->workouts().front().id, "6");
    EXPECT_EQ(model->catalogByEventID().size(), 5u); // 3 has no steps
    const CatalogWorkout& item = model->catalogByEventID().at("6");
    EXPECT_EQ(item.id, "intervals-6");
    EXPECT_EQ(item.author, std::optional<std::string>("Intervals.icu"));
    EXPECT_EQ(item.remoteId, std::nullopt);
    EXPECT_EQ(item.likeCount, 0);
    EXPECT_FALSE(model->loading());
    EXPECT_EQ(model->error(), std::nullopt);
    // Today: only the day's planned workout with a workout file.
    EXPECT_EQ(model->workoutsForToday(Date(106 * day + 3600)).size(), 1u);
    // Event 3 falls on this day and is in workouts(), but its file threw, so it has no catalogue
    // entry and is left out.
    EXPECT_TRUE(model->workoutsForToday(Date(103 * day + 3600)).empty()); // event 3 has no file
}

TEST_F(PlannedWorkoutsModelTest, APlannedWorkoutsCardShowsTheTrainingStressItsPlanRowShows)
{
    // The file's own steps give 24.5 TSS; the service plans 24.4.
    PlannedWorkout planned = plan("7", 101 * day);
    planned.tss = 24.4;
    // Event 8 has no planned stress, so its metrics keep the 24.5 worked out from the file, shown
    // as 25, while 7 takes the service's 24.4, shown as 24. Being a day older, 7 is last in the
    // list.
    service->planned = {planned, plan("8", 102 * day)};
    const auto running = load(Date(101 * day));
    finish(running);
    ASSERT_EQ(model->catalogByEventID().size(), 2u);
    const DeskWorkoutCard card = DeskWorkoutCard::of(model->catalogByEventID().at("7"), {});
    ASSERT_EQ(model->workouts().back().id, "7");
    const DeskPlannedRow row(model->workouts().back(), Calendar::fixed(0), Date(101 * day));
    EXPECT_EQ(card.tss.toStdString(), "24 TSS");
    EXPECT_EQ(std::optional(card.tss.toStdString()), row.tss) << "the Intervals.icu pane's row";
    // Without the service's number the card counts the file's steps.
    EXPECT_EQ(DeskWorkoutCard::of(model->catalogByEventID().at("8"), {}).tss.toStdString(), "25 TSS");
}

TEST_F(PlannedWorkoutsModelTest, SameDateOrdersByEventIDNumerically)
{
    // Compared as text, "9" would come before "10" in descending order; by value 10 is the
    // greater. The later date puts 11 ahead of both.
    const auto ordered = PlannedWorkoutsModel::sorted({plan("9", day), plan("10", day), plan("11", 2 * day)});
    EXPECT_EQ(ordered[0].id, "11");
    EXPECT_EQ(ordered[1].id, "10");
    EXPECT_EQ(ordered[2].id, "9");
}

TEST_F(PlannedWorkoutsModelTest, OnlyTheNewestLoadPublishes)
{
    service->planned = {plan("a", day)};
    service->seconds = {{"a", 5}};
    const auto first = load(Date(day));
    // At 1.5 s the first load already holds its list with "a", so the swap below reaches the
    // second load alone.
    scheduler.advance(1.5); // the first is fetching its file
    service->planned = {plan("b", day)};
    service->seconds = {{"b", 1}};
    const auto second = load(Date(day));
    // The second load gets its list at 2.5 s and its file at 3.5 s, so it has ended by 4 s. The
    // first waits for its file until 6 s and then finds a newer generation, so it publishes
    // nothing.
    scheduler.advance(2.5);
    ASSERT_TRUE(second.isFinished());
    EXPECT_FALSE(model->loading()); // the newest load has ended; the first no longer decides
    ASSERT_FALSE(first.isFinished());
    finish(first);
    EXPECT_FALSE(model->loading());
    ASSERT_EQ(model->workouts().size(), 1u);
    EXPECT_EQ(model->workouts().front().id, "b");
}

TEST_F(PlannedWorkoutsModelTest, FailuresKeepTheEarlierLists)
{
    service->planned = {plan("a", day)};
    finish(load(Date(day)));
    ASSERT_EQ(model->workouts().size(), 1u);
    service->connected = false;
    // The connection check throws before anything is fetched, so the error is set and the lists
    // stay untouched.
    finish(load(Date(day)));
    EXPECT_EQ(model->error(), std::optional<std::string>("Not connected to Intervals.icu."));
    EXPECT_EQ(model->workouts().size(), 1u);
    EXPECT_FALSE(model->loading());
    service->connected = true;
    // An empty answer is a success, unlike the failure above: it clears the error and replaces
    // both lists with empty ones.
    service->planned.clear();
    finish(load(Date(day)));
    EXPECT_EQ(model->error(), std::nullopt);
    EXPECT_TRUE(model->workouts().empty());
    EXPECT_TRUE(model->catalogByEventID().empty());
}

} // namespace
} // namespace tarvik
