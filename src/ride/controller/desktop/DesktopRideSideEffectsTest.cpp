/*
 * Drives DesktopRideSideEffects by hand and checks what reaches the lock, the shared riding set
 * and the audio output. The fixture's audio runs on a scheduler that the tests move on with runDue
 * and advance, so queued music updates can be counted before they run. Each effects object gets a
 * factory that counts the locks made and alive.
 */
#include "ride/controller/desktop/DesktopRideSideEffects.h"

#include "ride/controller/desktop/testing/RideAudioFixture.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Counts the keep-awake holds that exist.
struct CountingAwakeLock final : RideAwakeLocking {
    // In the body, alive is the parameter, which refers to the same test counter as the member.
    explicit CountingAwakeLock(int& alive) : alive(alive) { ++alive; }
    ~CountingAwakeLock() override { --alive; }
    int& alive;
};

class DesktopRideSideEffectsTest : public ::testing::Test, protected RideAudioFixture {
protected:
    int locksAlive = 0;
    int locksMade = 0;

    std::unique_ptr<DesktopRideSideEffects> makeEffects()
    {
        return std::make_unique<DesktopRideSideEffects>(audio, [this] {
            ++locksMade;
            return std::make_unique<CountingAwakeLock>(locksAlive);
        });
    }

    // Declared after the counters, so it goes before them; a lock destroyed with it still writes
    // to locksAlive.
    std::unique_ptr<DesktopRideSideEffects> effects = makeEffects();
};

TEST_F(DesktopRideSideEffectsTest, OneAwakeLockFromTheBeginningToTheEndOfARide)
{
    effects->rideBegan();
    effects->rideBegan();
    EXPECT_EQ(locksMade, 1);
    EXPECT_EQ(locksAlive, 1);
    effects->rideEnded();
    EXPECT_EQ(locksAlive, 0);
    EXPECT_EQ(effects->awakeLock(), nullptr);
    effects->rideBegan();
    EXPECT_EQ(locksMade, 2);
    effects.reset();
    EXPECT_EQ(locksAlive, 0) << "a ride that never finished gives its lock up with the rider's model";
}

TEST_F(DesktopRideSideEffectsTest, RidingSetHoldsEachObjectOnce)
{
    effects->ridingChanged(true);
    effects->ridingChanged(true);
    EXPECT_EQ(audio->bookkeeping.riding.size(), 1u);
    effects->ridingChanged(false);
    EXPECT_TRUE(audio->bookkeeping.riding.empty());

    auto other = makeEffects();
    effects->ridingChanged(true);
    other->ridingChanged(true);
    other->ridingChanged(false);
    // The second object left, but the first is still in the set, so the app still counts as
    // riding.
    EXPECT_EQ(audio->bookkeeping.riding, std::set<const void*> {effects.get()});
    effects.reset();
    EXPECT_TRUE(audio->bookkeeping.riding.empty()) << "a side-effects object that goes stops riding";
}

TEST_F(DesktopRideSideEffectsTest, RidingChangesInOneTurnQueueOneMusicUpdate)
{
    effects->controllerStarted();
    scheduler.runDue();
    ASSERT_EQ(output->tracksLoaded.size(), 1u);
    // Lets the 1.5 second fade-in run out, so the pendingCount below sees only the music update.
    scheduler.advance(2);

    effects->ridingChanged(true);
    effects->ridingChanged(false);
    effects->ridingChanged(true);
    EXPECT_TRUE(audio->bookkeeping.updateScheduled);
    EXPECT_EQ(scheduler.pendingCount(), 1u);
    scheduler.runDue();
    EXPECT_FALSE(audio->bookkeeping.updateScheduled);
    EXPECT_FALSE(output->hasMusic()) << "the one update saw the latest state: riding";

    // Stopping for the ride unloaded the track, so playing again loads the next one: two loads in
    // all.
    effects->ridingChanged(false);
    scheduler.runDue();
    EXPECT_EQ(output->tracksLoaded.size(), 2u);
}

TEST_F(DesktopRideSideEffectsTest, StateChangesPlayTheirSoundsOnlyWithASchedule)
{
    RideState running;
    running.elapsed = 10;
    running.total = 60;
    RideState paused = running;
    paused.isPaused = true;

    effects->stateChanged(running, paused, nullptr);
    EXPECT_TRUE(output->effectsPlayed.empty());

    WorkoutSchedule schedule;
    schedule.total = 60;
    effects->stateChanged(running, paused, &schedule);
    EXPECT_EQ(output->effectsPlayed, (std::vector<std::pair<RideSound, double>> {{RideSound::pause, 0.7}}));
}

TEST_F(DesktopRideSideEffectsTest, ControllerStartStartsTheAudioOnce)
{
    effects->controllerStarted();
    // The started flag sits in the shared RideAudio, so the second start loads no effects.
    makeEffects()->controllerStarted(); // a second rider's controller shares the one player
    EXPECT_TRUE(audio->isStarted());
    EXPECT_EQ(output->effectLoads, 1);
}

} // namespace
} // namespace tarvik
