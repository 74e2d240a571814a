/*
 * Plays the trainer's part by hand: indications and status values go into the lifecycle, and the
 * bytes it returns are compared with what should reach the control point. The fixture ties a
 * lifecycle to a manually advanced clock and collects its trace lines, so durations in the trace
 * are exact. Most cases go through makeReady() first, because a command given before the handshake
 * is deferred instead of written. The time-out cases add a small owner that arms a timer per write
 * and hands the returned bytes back to itself.
 */
#include "devices/bluetooth/FTMSControlLifecycle.h"

#include "devices/TrainerServiceError.h"
#include "testing/ManualScheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tarvik {
namespace {

using State = FTMSControlLifecycle::State;
using Command = FTMSControlLifecycle::Command;

const Data requestControl {0x00};
const Data reset {0x01};
const Data start {0x07};
const Data stop {0x08, 0x01};
const Data pause {0x08, 0x02};

// Watts go out low byte first: 200 is 0x00C8 and becomes 05 C8 00.
Data target(int watts)
{
    return {0x05, static_cast<std::uint8_t>(watts & 0xFF), static_cast<std::uint8_t>((watts >> 8) & 0xFF)};
}

// The response code, the opcode being answered and result 1 for success. The session ignores an
// answer whose opcode is not the pending one, so callers must pass the opcode last written.
Data ok(std::uint8_t opcode)
{
    return {0x80, opcode, 0x01};
}

Data refused(std::uint8_t opcode, std::uint8_t result)
{
    return {0x80, opcode, result};
}

const Data controlLost {0xFF};

struct FTMSControlLifecycleTest : testing::Test {
    ManualScheduler scheduler;
    std::vector<std::string> lines;
    // Declared after scheduler and lines because members are initialised in declaration order and
    // the trace is handed the scheduler and a callback that appends to lines.
    FTMSControlLifecycle lifecycle {ControlCommandTrace(ControlCommandTrace::Link::ftms, scheduler,
                                                        [this](const std::string& line) { lines.push_back(line); })};

    // Acknowledges whatever is pending until nothing more is written; returns what was written.
    std::vector<Data> acknowledgeAll(std::optional<Data> first)
    {
        std::vector<Data> written;
        // The first byte of a write is its opcode, and echoing it makes the answer match the
        // pending command. The loop ends when an answer releases no further write; an empty first
        // value gives an empty list.
        for (std::optional<Data> bytes = first; bytes; bytes = lifecycle.receive(ok(bytes->front())))
            written.push_back(*bytes);
        return written;
    }

    // Also works on a lifecycle that is already in use, since begin() starts over; the control
    // loss test relies on this for its second round.
    void makeReady()
    {
        EXPECT_EQ(acknowledgeAll(lifecycle.begin()), (std::vector<Data> {requestControl, start}));
        EXPECT_EQ(lifecycle.state, State::ready);
    }
};

// The owner's side of a write: every write arms a 5 s timer on the scheduler, replacing the last.
struct ControlPointOwner {
    ControlPointOwner(ManualScheduler& scheduler, FTMSControlLifecycle& lifecycle) : scheduler(scheduler), lifecycle(lifecycle) {}

    ManualScheduler& scheduler;
    FTMSControlLifecycle& lifecycle;
    std::vector<Data> written;
    std::optional<TrainerServiceError> failure;
    ScheduledWork timer;

    // Without bytes it returns early and leaves the previous timer armed, so an owner with nothing
    // in flight has to cancel the timer itself.
    void write(const std::optional<Data>& bytes)
    {
        if (!bytes)
            return;
        written.push_back(*bytes);
        // Assigning the new work replaces the timer of the previous write, so the 5 s count from
        // the latest write.
        timer = scheduler.after(FTMSControlLifecycle::commandTimeout, [this] {
            // The time-out that gives up throws inside the scheduler's callback. It is kept here
            // for the test to look at, and as write() is then not reached, no new timer is armed.
            try {
                write(lifecycle.timedOut());
            } catch (const TrainerServiceError& error) {
                failure = error;
            }
        });
    }
};

TEST_F(FTMSControlLifecycleTest, StartsReleasedAndAcquiresOnBegin)
{
    EXPECT_EQ(lifecycle.state, State::released);
    EXPECT_EQ(lifecycle.begin(), requestControl);
    EXPECT_EQ(lifecycle.state, State::acquiring);
    // These 20 ms show up in the first trace line; Start is answered without advancing the clock
    // and is logged with 0ms.
    scheduler.advance(0.020);
    EXPECT_EQ(lifecycle.receive(ok(0x00)), start);
    EXPECT_EQ(lifecycle.receive(ok(0x07)), std::nullopt);
    EXPECT_EQ(lifecycle.state, State::ready);
    EXPECT_EQ(lines, (std::vector<std::string> {"ftms request_control ok 20ms", "ftms start_resume ok 0ms"}));
}

TEST_F(FTMSControlLifecycleTest, CommandsWhileAcquiringAreAppliedOnceReady)
{
    lifecycle.begin();
    EXPECT_EQ(lifecycle.setTarget(150), std::nullopt);
    EXPECT_EQ(lifecycle.setTarget(200), std::nullopt);
    // Both targets are kept in order here, unlike in the session, where a newer target replaces
    // the queued one.
    EXPECT_EQ(lifecycle.deferred, (std::vector<Command> {Command::target(150), Command::target(200)}));
    lifecycle.receive(ok(0x00));
    // The first deferred target occupies the control point; the second waits in the queue.
    EXPECT_EQ(lifecycle.receive(ok(0x07)), target(150));
    EXPECT_TRUE(lifecycle.deferred.empty());
    EXPECT_EQ(lifecycle.receive(ok(0x05)), target(200));
}

TEST_F(FTMSControlLifecycleTest, TargetWhileReleasedAcquiresControlFirst)
{
    // From released, the command itself triggers the handshake: Request Control goes out now, and
    // the grade follows once Start is acknowledged.
    EXPECT_EQ(lifecycle.setSimulation(0.05), requestControl);
    EXPECT_EQ(acknowledgeAll(lifecycle.receive(ok(0x00))), (std::vector<Data> {start, FTMSControlSession::simulationCommand(0.05)}));
}

TEST_F(FTMSControlLifecycleTest, TargetsInReadyGoOutOneAtATime)
{
    makeReady();
    EXPECT_EQ(lifecycle.setTarget(200), target(200));
    EXPECT_EQ(lifecycle.setTarget(200), std::nullopt); // busy: queued, not suppressed
    EXPECT_EQ(lifecycle.receive(ok(0x05)), target(200));
    EXPECT_EQ(lifecycle.receive(ok(0x05)), std::nullopt);
    EXPECT_EQ(lifecycle.setTarget(200), target(200)); // identical targets are sent again
}

TEST_F(FTMSControlLifecycleTest, PauseAndResume)
{
    makeReady();
    acknowledgeAll(lifecycle.setTarget(200));
    EXPECT_EQ(acknowledgeAll(lifecycle.pause()), (std::vector<Data> {target(0), pause}));
    EXPECT_THROW(lifecycle.setTarget(180), TrainerServiceError); // paused: no targets
    // Resuming writes Start alone. The earlier 200 W is not sent again, so the next target has to
    // come from the caller.
    EXPECT_EQ(acknowledgeAll(lifecycle.resume()), (std::vector<Data> {start}));
    EXPECT_EQ(lifecycle.setTarget(180), target(180));
}

TEST_F(FTMSControlLifecycleTest, EndStopsResetsAndReleases)
{
    makeReady();
    // The reset is written only after the stop is acknowledged, and its own acknowledgement makes
    // the state released.
    EXPECT_EQ(acknowledgeAll(lifecycle.end()), (std::vector<Data> {stop, reset}));
    EXPECT_EQ(lifecycle.state, State::released);
    // Released: a command is held and control requested again.
    EXPECT_EQ(lifecycle.pause(), requestControl);
    EXPECT_EQ(lifecycle.deferred, std::vector<Command> {Command::pause()});
}

TEST_F(FTMSControlLifecycleTest, EndDuringAcquisitionCompletesTheHandshakeThenStopsAndResets)
{
    lifecycle.setTarget(200); // deferred, then dropped by end()
    // Nothing to write yet, because Request Control is still unanswered and only one command may
    // be in flight.
    EXPECT_EQ(lifecycle.end(), std::nullopt);
    EXPECT_EQ(lifecycle.state, State::releasing);
    EXPECT_TRUE(lifecycle.deferred.empty());
    // Start still follows the granted control, since the session chooses stop and reset only once
    // it is ready.
    EXPECT_EQ(acknowledgeAll(lifecycle.receive(ok(0x00))), (std::vector<Data> {start, stop, reset}));
    EXPECT_EQ(lifecycle.state, State::released);
}

TEST_F(FTMSControlLifecycleTest, CommandsDeferredWhileReleasingAcquireAgainAfterTheReset)
{
    makeReady();
    EXPECT_EQ(lifecycle.end(), stop);
    // Held back, because the stop is still in flight and the session is on its way to a reset.
    EXPECT_EQ(lifecycle.setTarget(120), std::nullopt);
    EXPECT_EQ(lifecycle.receive(ok(0x08)), reset);
    // The waiting target turns the end of the release into a new acquisition: Request Control
    // follows the acknowledged reset directly.
    EXPECT_EQ(lifecycle.receive(ok(0x01)), requestControl);
    EXPECT_EQ(lifecycle.state, State::acquiring);
    EXPECT_EQ(acknowledgeAll(lifecycle.receive(ok(0x00))), (std::vector<Data> {start, target(120)}));
}

TEST_F(FTMSControlLifecycleTest, ControlLostIsTakenBackWithTheRideReplayedUntilTheFourthTime)
{
    makeReady();
    acknowledgeAll(lifecycle.setSimulation(0.04));
    // Three losses are the limit set by maximumReacquisitions. Each round acknowledges the whole
    // handshake, because a loss is acted on only in the ready state.
    for (int loss = 1; loss <= 3; ++loss) {
        EXPECT_EQ(lifecycle.status(controlLost), requestControl) << loss;
        EXPECT_EQ(lifecycle.reacquisitions, loss);
        EXPECT_EQ(acknowledgeAll(lifecycle.receive(ok(0x00))), (std::vector<Data> {start, FTMSControlSession::simulationCommand(0.04)}));
    }
    try {
        lifecycle.status(controlLost);
        ADD_FAILURE();
    } catch (const TrainerServiceError& error) {
        EXPECT_EQ(error.kind, TrainerServiceError::Kind::controlTaken);
    }
    // The fourth loss is logged too, although it throws.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "ftms control lost (status 0xFF)"), 4);

    // A new begin() starts the count again.
    makeReady();
    EXPECT_EQ(lifecycle.reacquisitions, 0);
    EXPECT_EQ(lifecycle.status(controlLost), requestControl);
}

TEST_F(FTMSControlLifecycleTest, RefusalForLackOfPermissionTakesControlBackAndReplaysThePause)
{
    makeReady();
    acknowledgeAll(lifecycle.setTarget(200));
    EXPECT_EQ(lifecycle.pause(), target(0));
    // Result 5 is not tolerated even for the unload target, so the session resets itself and
    // throws. The lifecycle answers this refusal by asking for control again.
    EXPECT_EQ(lifecycle.receive(refused(0x05, 5)), requestControl);
    EXPECT_EQ(lifecycle.state, State::acquiring);
    // Only the pause is replayed, not the 200 W before it. The reset session has forgotten that it
    // was unloading, so the unload target goes out again ahead of the pause.
    EXPECT_EQ(lifecycle.deferred, std::vector<Command> {Command::pause()});
    EXPECT_EQ(acknowledgeAll(lifecycle.receive(ok(0x00))), (std::vector<Data> {start, target(0), pause}));
}

TEST_F(FTMSControlLifecycleTest, OtherRefusalsFail)
{
    makeReady();
    lifecycle.setTarget(200);
    try {
        lifecycle.receive(refused(0x05, 4));
        ADD_FAILURE();
    } catch (const TrainerServiceError& error) {
        // The arguments are the opcode 0x05 and result 4. The same result for a 0 W target would
        // be tolerated, because that equals the unload command.
        EXPECT_EQ(error, TrainerServiceError::commandRejected(5, 4));
    }
    EXPECT_EQ(lines.back(), "ftms target_power 200W failed result=operation_failed 0ms");
}

TEST_F(FTMSControlLifecycleTest, StatusOtherThanControlLostChangesNothing)
{
    makeReady();
    // An empty value, another status, and 0xFF in the second byte, where it is a parameter and not
    // the status opcode.
    for (const Data& value : {Data {}, Data {0x01}, Data {0x04, 0xFF}}) {
        EXPECT_EQ(lifecycle.status(value), std::nullopt);
        EXPECT_EQ(lifecycle.state, State::ready);
    }
    // Outside ready the loss is only logged.
    lifecycle.end();
    EXPECT_EQ(lifecycle.status(controlLost), std::nullopt);
    EXPECT_EQ(lifecycle.reacquisitions, 0);
}

TEST_F(FTMSControlLifecycleTest, OwnersTimerResendsOnceThenControlIsUnavailable)
{
    ControlPointOwner owner(scheduler, lifecycle);
    owner.write(lifecycle.begin());
    scheduler.advance(4.9);
    EXPECT_EQ(owner.written.size(), 1u);
    // Completes the 5 s since the first write. The second write arms a fresh timer, which expires
    // after another 5 s without an answer.
    scheduler.advance(0.1);
    EXPECT_EQ(owner.written, (std::vector<Data> {requestControl, requestControl}));
    EXPECT_EQ(lines, std::vector<std::string> {"ftms request_control timeout 5000ms"});
    scheduler.advance(5.0);
    ASSERT_TRUE(owner.failure);
    EXPECT_EQ(owner.failure->kind, TrainerServiceError::Kind::controlUnavailable);
}

TEST_F(FTMSControlLifecycleTest, ResponseInTimeKeepsTheSessionGoing)
{
    ControlPointOwner owner(scheduler, lifecycle);
    owner.write(lifecycle.begin());
    scheduler.advance(5.0); // first time-out: written again
    owner.write(lifecycle.receive(ok(0x00)));
    scheduler.advance(3.0);
    owner.write(lifecycle.receive(ok(0x07)));
    // The acknowledged Start produced no bytes, so write() left its timer armed; it would fire 2 s
    // from here.
    owner.timer.cancel(); // nothing pending any more
    owner.write(lifecycle.setTarget(200));
    scheduler.advance(5.0);
    // The target's time-out is the first in a row again, because answers came in between, so it is
    // resent instead of failing.
    EXPECT_EQ(owner.written, (std::vector<Data> {requestControl, requestControl, start, target(200), target(200)}));
    EXPECT_FALSE(owner.failure);
}

} // namespace
} // namespace tarvik
