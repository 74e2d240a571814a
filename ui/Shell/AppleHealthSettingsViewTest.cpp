// The health settings page over the rider's health writer and a health store the test answers
// for: off, on with past rides to add, rides waiting and being written again, the access error,
// and the counts in the locale's grouping; in both looks.

#include "IntegrationPagesViewFixture.h"

#include "AppleHealthSettingsLogic.h"
#include "integrations/health/AppleHealthStoring.h"
#include "integrations/health/AppleHealthWorkout.h"
#include "integrations/health/StoreAppleHealthWriter.h"

#include <deque>

namespace tarvik::testing {
namespace {

// The health store of the test: available, with the access it is given; saves are kept, or
// fail while `refuses` is set.
class StandInHealthStore final : public AppleHealthStoring {
public:
    bool access = true;
    bool refuses = false;
    std::vector<std::string> saved;

    bool isAvailable() const override { return true; }
    bool hasAccess() const override { return access; }
    // Grants nothing itself: the access after a request is whatever `access` already holds.
    QCoro::Task<> requestAccess() override { co_return; }
    QCoro::Task<> save(AppleHealthWorkout workout) override
    {
        // Thrown inside a coroutine, the exception stays in the task and comes out where the
        // caller awaits it. It leaves before the push_back, so `saved` holds only rides that were
        // taken.
        if (refuses)
            throw std::runtime_error("The health store did not take the ride.");
        saved.push_back(workout.rideID);
        co_return;
    }
};

class AppleHealthSettingsViewTest : public IntegrationPagesViewTest {
protected:
    void make()
    {
        // The last argument runs a job at once on the calling thread, so no test has to wait for a
        // worker thread.
        writer = std::make_unique<StoreAppleHealthWriter>(health, history, space.store,
                                                          [](std::function<void()> job) { job(); });
        makeView(R"(
            import QtQuick
            import Tarvik.Shell
            AppleHealthSettingsView { width: 640; height: 560; writer: null }
            )",
                 {640, 560});
        // QML text can't name a C++ object, so the page is built with a null writer and is handed
        // the real one here.
        root->setProperty("writer", QVariant::fromValue<QObject*>(writer.get()));
        settleView();
    }
    void TearDown() override
    {
        // The page points at the writer, so it goes first. `root` is then cleared so that the base
        // TearDown, which runs last, finds no dangling pointer.
        delete root;
        root = nullptr;
        writer.reset();
        IntegrationPagesViewTest::TearDown();
    }
    void flip()
    {
        QQuickItem* toggle = shown("appleHealthSwitch");
        ASSERT_NE(toggle, nullptr);
        click(toggle);
        // The click only starts the enabling, so the page is read once the writer has finished it.
        pumpUntil([&] { return !writer->isEnabling(); });
        settleView(10);
    }

    // Shared with the writer, so a test can change `refuses` after make() and the next save sees
    // it.
    std::shared_ptr<StandInHealthStore> health = std::make_shared<StandInHealthStore>();
    std::unique_ptr<StoreAppleHealthWriter> writer;
};

TEST_F(AppleHealthSettingsViewTest, OffShowsOnlyTheHeroAndTheSwitchWhateverTheCounts)
{
    // One past ride exists, so the missing button comes from the switch being off and not from an
    // empty history.
    addRide("r1", "Morning ride", 2);
    make();
    EXPECT_NE(shown("appleHealthHero"), nullptr);
    EXPECT_FALSE(shown("appleHealthSwitch")->property("checked").toBool());
    EXPECT_EQ(shown("appleHealth.addPastRides"), nullptr);
    EXPECT_EQ(shown("appleHealthWaiting"), nullptr);
    EXPECT_EQ(shown("appleHealthError"), nullptr);
    grab(QStringLiteral("apple-health-off"));
}

TEST_F(AppleHealthSettingsViewTest, TurnedOnThePastRidesCanBeAddedAndAreWritten)
{
    addRide("r1", "Morning ride", 2);
    addRide("r2", "Evening ride", 1);
    make();
    flip();
    EXPECT_TRUE(shown("appleHealthSwitch")->property("checked").toBool());
    ASSERT_NE(shown("appleHealth.addPastRides"), nullptr);
    EXPECT_EQ(text("appleHealthPastCount"), "2");
    grab(QStringLiteral("apple-health-past-rides"));

    click(shown("appleHealth.addPastRides"));
    pumpUntil([&] { return !writer->isRetrying(); });
    settleView(10);
    EXPECT_EQ(health->saved.size(), 2u);
    EXPECT_EQ(shown("appleHealth.addPastRides"), nullptr);
    EXPECT_EQ(shown("appleHealthWaiting"), nullptr);
}

TEST_F(AppleHealthSettingsViewTest, RidesTheStoreRefusedWaitWithTryAgainAndTheErrorShows)
{
    addRide("r1", "Morning ride", 2);
    make();
    flip();
    // Refusal begins after the switch is on, so it is the save that fails, and the ride moves from
    // the past rides to the waiting ones.
    health->refuses = true;
    click(shown("appleHealth.addPastRides"));
    pumpUntil([&] { return !writer->isRetrying(); });
    settleView(10);
    ASSERT_NE(shown("appleHealthWaiting"), nullptr);
    EXPECT_EQ(text("appleHealthPendingCount"), "1");
    EXPECT_EQ(text("appleHealthRetryTitle"), "Try again");
    ASSERT_NE(shown("appleHealthError"), nullptr);
    EXPECT_FALSE(text("appleHealthError").isEmpty());
    grab(QStringLiteral("apple-health-waiting"));

    health->refuses = false;
    click(shown("appleHealthRetry"));
    pumpUntil([&] { return !writer->isRetrying(); });
    settleView(10);
    EXPECT_EQ(shown("appleHealthWaiting"), nullptr);
    // The refused attempt recorded nothing, so a single r1 shows that the retry wrote the ride
    // once.
    EXPECT_EQ(health->saved, std::vector<std::string> {"r1"});
}

TEST_F(AppleHealthSettingsViewTest, CountsUseTheLocalesGrouping)
{
    // The comma presupposes a locale that groups thousands that way.
    EXPECT_EQ(AppleHealthSettingsLogic::count(1234), QStringLiteral("1,234"));
    EXPECT_EQ(AppleHealthSettingsLogic::count(1), QStringLiteral("1"));
}

} // namespace
} // namespace tarvik::testing
