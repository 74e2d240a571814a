/*
 * Checks how a ride behaves when its trainer drops, reconnects or is lost for good, using a fake
 * trainer and a scheduler whose time the tests move by hand. Notices are posted, not handled at
 * once, so a test calls runDue after each drop or connection before it looks at the controller.
 * Most outage tests start from droppedRide and measure reconnect times from dropAt.
 */
#include "ride/controller/testing/ActiveRideControllerFixture.h"

#include "devices/TrainerServiceError.h"
#include "ride/controller/testing/ActiveRideControllerInternals.h"

#include <QSignalSpy>

namespace tarvik::testing {
namespace {

using Status = ActiveRideController::Status;

class ConnectionTest : public ControllerTest {
protected:
    // A ride whose trainer then drops and only counts the reconnects asked of it.
    ActiveRideController& droppedRide()
    {
        auto& c = started();
        pedal(3);
        // Later connect calls are recorded but bring no connection, so the waits run on until a
        // test sends connected itself.
        trainer->connectsAtOnce = false;
        dropAt = scheduler.continuousSeconds();
        trainer->drop();
        scheduler.runDue();
        return c;
    }

    std::vector<double> attemptsAfterDrop() const
    {
        std::vector<double> out;
        // The strict comparison leaves out the connects made before the drop and any made at the
        // very moment of it.
        for (double at : trainer->connectTimes)
            if (at > dropAt)
                out.push_back(at - dropAt);
        return out;
    }

    double dropAt = 0;
};

TEST_F(ConnectionTest, ADropPausesTheRideAndRetriesAfter2_4_8_16ThenEvery30Seconds)
{
    auto& c = droppedRide();
    EXPECT_TRUE(c.trainerDropped());
    EXPECT_EQ(c.disconnects(), 1);
    EXPECT_TRUE(c.state()->isAutoPaused);
    const double elapsed = c.state()->elapsed;
    const auto reference = c.lastRideClockAt();
    scheduler.advance(120);
    // The waits of 2, 4, 8, 16 and then 30 s add up to these times: 2, 2 + 4 = 6, 6 + 8 = 14, 14 +
    // 16 = 30, and so on.
    EXPECT_EQ(attemptsAfterDrop(), (std::vector<double> {2, 6, 14, 30, 60, 90, 120}));
    EXPECT_EQ(c.reconnectAttempts(), 7);
    EXPECT_EQ(c.state()->elapsed, elapsed); // the clock stands still
    EXPECT_EQ(c.lastRideClockAt(), reference);
}

// The top bar's status words follow the paused state and the trainer, and change only with them.
TEST_F(ConnectionTest, TheRailStatusSaysWhetherTheTrainerDroppedOrTheRideIsPaused)
{
    auto& c = make();
    EXPECT_EQ(c.railStatus(), "Ride in progress") << "a controller without state";
    QSignalSpy changes(&c, &ActiveRideController::railStatusChanged);
    started();
    pedal(5);
    EXPECT_EQ(c.railStatus(), "Ride in progress");
    EXPECT_EQ(changes.count(), 0) << "seconds of riding publish state, not new words";

    c.pause();
    scheduler.runDue();
    EXPECT_EQ(c.railStatus(), "Ride paused");
    EXPECT_EQ(c.property("railStatus").toString(), QStringLiteral("Ride paused"));
    EXPECT_EQ(changes.count(), 1);

    // A dropped trainer outranks the pause.
    trainer->connectsAtOnce = false;
    trainer->drop();
    scheduler.runDue();
    ASSERT_TRUE(c.state()->isPaused);
    EXPECT_EQ(c.railStatus(), "Trainer disconnected");
    EXPECT_EQ(changes.count(), 2);

    trainer->connectionPublisher.send(TrainerConnection::connected);
    scheduler.runDue();
    c.resume();
    scheduler.runDue();
    pedal(2);
    EXPECT_EQ(c.railStatus(), "Ride in progress");
    // Two more changes since the drop: the trainer's return uncovers the manual pause that still
    // stands, and the resume ends it.
    EXPECT_EQ(changes.count(), 4);
}

TEST_F(ConnectionTest, TheTrainerComingBackResumesTheRideAndEndsTheSchedule)
{
    auto& c = droppedRide();
    // By now the attempts at 2 and 6 have been made and the one for 14 is waiting. The connected
    // notice has to cancel it.
    scheduler.advance(7);
    trainer->connectionPublisher.send(TrainerConnection::connected);
    scheduler.runDue();
    EXPECT_FALSE(c.trainerDropped());
    EXPECT_FALSE(ActiveRideControllerInternals::reconnectScheduled(c));
    EXPECT_FALSE(c.runtimeError());
    const auto before = trainer->connectTimes.size();
    const double elapsed = c.state()->elapsed;
    pedal(5);
    EXPECT_EQ(trainer->connectTimes.size(), before);
    EXPECT_GT(c.state()->elapsed, elapsed);
    EXPECT_EQ(c.status(), Status::active);
}

TEST_F(ConnectionTest, RepeatedDropNoticesCountOnceAndStartOneSchedule)
{
    auto& c = droppedRide();
    trainer->drop();
    trainer->drop();
    scheduler.runDue();
    EXPECT_EQ(c.disconnects(), 1);
    // Had each notice started its own wait, more than one attempt would show up at 2 s.
    scheduler.advance(2);
    EXPECT_EQ(attemptsAfterDrop(), std::vector<double> {2});
}

TEST_F(ConnectionTest, ASecondOutageStartsWithTheWaitTheFirstReached)
{
    auto& c = droppedRide();
    scheduler.advance(30); // attempts at 2, 6, 14, 30
    trainer->connectionPublisher.send(TrainerConnection::connected);
    scheduler.runDue();
    pedal(2);
    dropAt = scheduler.continuousSeconds();
    trainer->drop();
    scheduler.runDue();
    scheduler.advance(30);
    // Four attempts were made in the first outage, so the wait is min(30, 32) = 30 s. A connection
    // does not reset the count; the explicit reconnect below does.
    EXPECT_EQ(attemptsAfterDrop(), std::vector<double> {30});
    EXPECT_EQ(c.disconnects(), 2);
    c.reconnect();
    EXPECT_EQ(c.reconnectAttempts(), 0);
}

TEST_F(ConnectionTest, ConnectingMarksTheRideDroppedWithoutCountingOrRetrying)
{
    auto& c = started();
    trainer->connectionPublisher.send(TrainerConnection::connecting);
    scheduler.runDue();
    EXPECT_TRUE(c.trainerDropped());
    EXPECT_EQ(c.disconnects(), 0);
    EXPECT_FALSE(ActiveRideControllerInternals::reconnectScheduled(c));
}

TEST_F(ConnectionTest, AControlTakenErrorStartsNoRetries)
{
    auto& c = started();
    // Set before the drop because the controller reads the error while handling the notice, and
    // compares its exact text to decide about retries.
    trainer->error = TrainerServiceError(TrainerServiceError::Kind::controlTaken).description();
    trainer->drop();
    scheduler.runDue();
    EXPECT_TRUE(c.trainerDropped());
    EXPECT_EQ(c.runtimeError(), trainer->error);
    EXPECT_FALSE(ActiveRideControllerInternals::reconnectScheduled(c));
    EXPECT_FALSE(c.retriesTrainerAutomatically());
}

TEST_F(ConnectionTest, ResumeWhileDroppedMakesOneAttemptAndDoesNotResume)
{
    auto& c = droppedRide();
    c.resume();
    EXPECT_EQ(attemptsAfterDrop().size(), 0u); // the attempt came at the drop's own moment
    EXPECT_EQ(trainer->connectTimes.back(), dropAt);
    EXPECT_TRUE(c.state()->isAutoPaused);
}

TEST_F(ConnectionTest, ReconnectWithoutATrainerFails)
{
    auto& c = make();
    // No ride has been started, so the controller has no trainer ID to connect to.
    EXPECT_THROW(c.reconnect(), TrainerServiceError);
}

TEST_F(ConnectionTest, APowerMeterRideIgnoresTrainerLosses)
{
    auto& c = make();
    c.start(steadyWorkout(600, 0.75), 200, false, std::nullopt, std::nullopt, false);
    scheduler.runDue();
    // The engine does not control the trainer in this ride, so the loss is passed over. The later
    // connect still attaches the trainer to the running engine.
    trainer->drop();
    scheduler.runDue();
    EXPECT_FALSE(c.trainerDropped());
    trainer->connect("kickr");
    scheduler.runDue();
    EXPECT_EQ(c.engine()->trainer(), trainer.get());
}

TEST_F(ConnectionTest, AnUnconfirmedReleaseAfterTheRideIsShown)
{
    auto& c = started();
    pedal(2);
    c.stop();
    trainer->error = "no answer";
    // The ride is already complete here, so this notice only sets the message; it neither counts a
    // drop nor starts a retry.
    trainer->drop();
    scheduler.runDue();
    EXPECT_EQ(c.runtimeError(), "Ride ended, but trainer release was not confirmed: no answer");
}

} // namespace
} // namespace tarvik::testing
