/*
 * Drives the session without a lifecycle or timer: the tests set the public fields, call the
 * operations and compare the returned bytes and the resulting state. Most start from
 * readySession(), which plays the two-step handshake, and then use setTarget() to queue a mode as
 * a caller would. The first cases check how watts and grades are encoded, the middle ones the
 * pause, end and refusal sequences, and the last ones time-outs and what survives a new begin().
 */
#include "devices/bluetooth/FTMSControlSession.h"

#include "devices/TrainerServiceError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

using Mode = FTMSControlSession::Mode;
using State = FTMSControlSession::State;

const Data requestControl {0x00};
const Data reset {0x01};
const Data start {0x07};
const Data stop {0x08, 0x01};
const Data pause {0x08, 0x02};

// Going through an unsigned 16-bit value splits the number into its low and high byte without sign
// trouble.
Data target(int watts)
{
    const auto value = static_cast<std::uint16_t>(watts);
    return {0x05, static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
}

Data ok(std::uint8_t opcode)
{
    return {0x80, opcode, 0x01};
}

Data refused(std::uint8_t opcode, std::uint8_t result)
{
    return {0x80, opcode, result};
}

// A session through Request Control and Start: ready and running.
FTMSControlSession readySession(FTMSCapabilities capabilities = {})
{
    FTMSControlSession session;
    // Set before begin(), which clears most of the session but keeps the capabilities.
    session.capabilities = capabilities;
    EXPECT_EQ(session.begin(), requestControl);
    EXPECT_EQ(session.receive(ok(0x00)), start);
    EXPECT_EQ(session.receive(ok(0x07)), std::nullopt);
    EXPECT_TRUE(session.isReady);
    return session;
}

std::optional<Data> setTarget(FTMSControlSession& session, Mode mode)
{
    // Both fields are needed: queuedMode is what gets sent, while lastMode is what the session
    // falls back on when simulation turns out to be unsupported.
    session.lastMode = mode;
    session.queuedMode = mode;
    return session.nextCommand();
}

TEST(FTMSControlSession, PowerTargetsAreClampedToTheRangeOrTheWireLimits)
{
    struct Case {
        int watts;
        std::optional<FTMSCapabilities::PowerRange> range;
        int sent;
    };
    // Without a range, values below 1 become 0 and the top is 32767, the largest signed 16-bit
    // number. With a range its bounds apply, so 50 W in 100 to 2000 W becomes 100.
    const Case cases[] = {
        {-5, std::nullopt, 0},
        {0, std::nullopt, 0},
        {1, std::nullopt, 1},
        {40000, std::nullopt, 32767},
        {2500, {{0, 2000}}, 2000},
        {50, {{100, 2000}}, 100},
        {150, {{100, 2000}}, 150},
    };
    for (const Case& c : cases) {
        // command() only encodes and changes nothing, so no handshake is needed.
        FTMSControlSession session;
        session.capabilities.powerRange = c.range;
        EXPECT_EQ(session.command(Mode::power(c.watts)), target(c.sent)) << c.watts;
    }
}

TEST(FTMSControlSession, GradesAreSentAsSimulationParametersUnlessUnsupported)
{
    // 0.0525 is 525 hundredths of a percent, 0x020D, sent low byte first.
    EXPECT_EQ(FTMSControlSession::simulationCommand(0.0525), (Data {0x11, 0x00, 0x00, 0x0D, 0x02, 0x00, 0x00}));
    // -200 in two's complement is 0xFF38.
    EXPECT_EQ(FTMSControlSession::simulationCommand(-0.02), (Data {0x11, 0x00, 0x00, 0x38, 0xFF, 0x00, 0x00}));
    // 50000 does not fit a signed 16-bit field and is held at 32767, or 0x7FFF; the opposite grade
    // below stops at -32768, or 0x8000.
    EXPECT_EQ(FTMSControlSession::simulationCommand(5.0), (Data {0x11, 0x00, 0x00, 0xFF, 0x7F, 0x00, 0x00}));
    EXPECT_EQ(FTMSControlSession::simulationCommand(-5.0), (Data {0x11, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00}));
    EXPECT_EQ(FTMSControlSession::simulationCommand(std::numeric_limits<double>::quiet_NaN()),
              (Data {0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));

    FTMSControlSession session;
    session.capabilities.simulation = false;
    // The lower bound is negative, but unloading does not go below 0 W. With a lower bound of 30 W
    // further down, 30 W is the least that can be asked for.
    session.capabilities.powerRange = {{-10, 500}};
    EXPECT_EQ(session.command(Mode::grade(0.05)), target(0));
    session.capabilities.powerRange = {{30, 500}};
    EXPECT_EQ(session.command(Mode::grade(0.05)), target(30));
    EXPECT_EQ(session.unloadCommand(), target(30));
}

TEST(FTMSControlSession, StartHandshakeThenTargets)
{
    FTMSControlSession session = readySession();
    EXPECT_EQ(setTarget(session, Mode::power(200)), target(200));
    // Busy: newer targets only replace the queued one.
    EXPECT_EQ(setTarget(session, Mode::power(210)), std::nullopt);
    // 220 takes the place of 210, which is therefore never written.
    EXPECT_EQ(setTarget(session, Mode::power(220)), std::nullopt);
    // A response for another opcode is ignored.
    EXPECT_EQ(session.receive(ok(0x07)), std::nullopt);
    // The stray answer must leave the target pending, otherwise 220 would go out before 200 was
    // answered.
    EXPECT_EQ(session.pending, target(200));
    EXPECT_EQ(session.receive(ok(0x05)), target(220));
    EXPECT_EQ(session.receive(ok(0x05)), std::nullopt);
    EXPECT_FALSE(session.pending);
}

TEST(FTMSControlSession, IgnoredIndications)
{
    FTMSControlSession session = readySession();
    setTarget(session, Mode::power(200));
    // In order: empty, too short to carry a result, a wrong response code, and a well-formed
    // answer to a command that is not pending.
    for (const Data& indication : {Data {}, Data {0x80, 0x05}, Data {0x81, 0x05, 0x01}, Data {0x80, 0x11, 0x01}}) {
        EXPECT_EQ(session.receive(indication), std::nullopt);
        EXPECT_EQ(session.pending, target(200));
    }
    FTMSControlSession idle;
    // With nothing pending, even a well-formed success has nothing to match.
    EXPECT_EQ(idle.receive(ok(0x00)), std::nullopt);
}

TEST(FTMSControlSession, PauseUnloadsThenPausesAndResumeStarts)
{
    FTMSControlSession session = readySession();
    setTarget(session, Mode::power(200));
    session.receive(ok(0x05));
    session.desired = State::paused;
    EXPECT_EQ(session.nextCommand(), target(0));
    // Already true while the unload target is still unanswered.
    EXPECT_TRUE(session.unloaded);
    EXPECT_EQ(session.receive(ok(0x05)), pause);
    EXPECT_EQ(session.receive(ok(0x08)), std::nullopt);
    EXPECT_EQ(session.actual, State::paused);
    session.desired = State::running;
    // The mode queue is empty after the earlier target was sent, so resuming needs Start and
    // nothing more.
    EXPECT_EQ(session.nextCommand(), start);
    EXPECT_EQ(session.receive(ok(0x07)), std::nullopt);
    EXPECT_EQ(session.actual, State::running);
}

TEST(FTMSControlSession, RefusedPauseLeavesTheTrainerUnloadedAndEndSendsReset)
{
    FTMSControlSession session = readySession();
    session.desired = State::paused;
    session.nextCommand();
    EXPECT_EQ(session.receive(ok(0x05)), pause);
    // No command follows: the trainer is unloaded already, and the pause is not tried again once
    // refused.
    EXPECT_EQ(session.receive(refused(0x08, 2)), std::nullopt);
    EXPECT_TRUE(session.pauseRefused);
    EXPECT_EQ(session.actual, State::running);
    session.desired = State::ended;
    // Stop shares its opcode with the refused pause, so the session skips it and goes straight to
    // the reset.
    EXPECT_EQ(session.nextCommand(), reset);
    EXPECT_EQ(session.receive(ok(0x01)), std::nullopt);
    EXPECT_TRUE(session.isReleased);
    EXPECT_FALSE(session.isReady);
}

TEST(FTMSControlSession, EndStopsThenResetsAndARefusedStopStillResets)
{
    FTMSControlSession session = readySession();
    session.desired = State::ended;
    EXPECT_EQ(session.nextCommand(), stop);
    EXPECT_EQ(session.receive(ok(0x08)), reset);
    EXPECT_EQ(session.actual, State::ended);

    FTMSControlSession refusing = readySession();
    refusing.desired = State::ended;
    refusing.nextCommand();
    // The refused stop marks the machine as paused instead of ended. Since it no longer counts as
    // running, the reset is chosen rather than another stop.
    EXPECT_EQ(refusing.receive(refused(0x08, 4)), reset);
}

TEST(FTMSControlSession, UnsupportedSimulationTurnsGradesIntoTheUnloadTarget)
{
    FTMSControlSession session = readySession();
    EXPECT_EQ(setTarget(session, Mode::grade(0.05)), FTMSControlSession::simulationCommand(0.05));
    // Result 2 means the opcode is not supported. The grade is queued once more from lastMode and
    // now encodes as the unload target, 0 W without a range.
    EXPECT_EQ(session.receive(refused(0x11, 2)), target(0));
    EXPECT_EQ(session.capabilities.simulation, false);
    session.receive(ok(0x05));
    // The support flag sticks, so a later grade skips the simulation command from the start.
    EXPECT_EQ(setTarget(session, Mode::grade(0.08)), target(0));
}

TEST(FTMSControlSession, ToleratedRefusals)
{
    struct Case {
        const char* name;
        Mode mode;
        std::uint8_t result;
    };
    // Without a power range the unload target is 0 W, which is why the third case survives result
    // 4; the same result for 200 W is fatal in the next test.
    const Case cases[] = {
        {"target power with invalid parameter", Mode::power(200), 3},
        {"simulation with invalid parameter", Mode::grade(0.05), 3},
        {"the unload target, any result but 5", Mode::power(0), 4},
    };
    for (const Case& c : cases) {
        FTMSControlSession session = readySession();
        const Data sent = *setTarget(session, c.mode);
        // Queued behind the command in flight, so that its release after the refusal shows the
        // session carrying on.
        setTarget(session, Mode::power(150));
        EXPECT_EQ(session.receive(refused(sent[0], c.result)), target(150)) << c.name;
    }
}

TEST(FTMSControlSession, FatalRefusalsResetTheSessionAndThrow)
{
    struct Case {
        const char* name;
        Mode mode;
        std::uint8_t result;
    };
    const Case cases[] = {
        {"target power failed", Mode::power(200), 4},
        {"target power not permitted", Mode::power(200), 5},
        {"the unload target not permitted", Mode::power(0), 5},
        {"simulation failed", Mode::grade(0.05), 4},
    };
    for (const Case& c : cases) {
        // The range starts at 0 W, which makes the 0 W case the unload target; even that is not
        // tolerated when the result is 5.
        FTMSControlSession session = readySession({true, {{0, 2000}}});
        // Set by hand, to check below that it outlives the reset along with the capabilities.
        session.pauseRefused = true;
        const Data sent = *setTarget(session, c.mode);
        try {
            session.receive(refused(sent[0], c.result));
            ADD_FAILURE() << c.name;
        } catch (const TrainerServiceError& error) {
            EXPECT_EQ(error, TrainerServiceError::commandRejected(sent[0], c.result)) << c.name;
        }
        // The reset happens before the throw, so the cleared fields can be seen once the exception
        // is caught.
        EXPECT_FALSE(session.pending) << c.name;
        EXPECT_FALSE(session.isReady) << c.name;
        EXPECT_FALSE(session.lastMode) << c.name;
        EXPECT_TRUE(session.pauseRefused) << c.name;
        EXPECT_EQ(session.capabilities, (FTMSCapabilities {true, {{0, 2000}}})) << c.name;
    }

    FTMSControlSession acquiring;
    acquiring.begin();
    // A refused Request Control matches none of the tolerated cases, so the handshake fails at its
    // first step.
    EXPECT_THROW(acquiring.receive(refused(0x00, 5)), TrainerServiceError);
}

TEST(FTMSControlSession, FirstTimeOutResendsSecondThrows)
{
    FTMSControlSession session = readySession();
    setTarget(session, Mode::power(200));
    setTarget(session, Mode::power(230));
    // The queued target replaces the pending one.
    EXPECT_EQ(session.timedOut(), target(230));
    // Taken out of the queue when it became pending, or it would be sent a second time after its
    // answer.
    EXPECT_FALSE(session.queuedMode);
    try {
        // The count belongs to the session and not to the command, so the replaced bytes get no
        // second chance of their own.
        session.timedOut();
        ADD_FAILURE();
    } catch (const TrainerServiceError& error) {
        EXPECT_EQ(error.kind, TrainerServiceError::Kind::controlUnavailable);
    }
    EXPECT_FALSE(session.isReady);
}

TEST(FTMSControlSession, MatchingResponseBetweenTimeOutsResetsTheCount)
{
    FTMSControlSession session = readySession();
    setTarget(session, Mode::power(200));
    EXPECT_EQ(session.timedOut(), target(200));
    // The answer ends the row of time-outs, so the one for 210 W below counts as the first and
    // resends instead of throwing.
    session.receive(ok(0x05));
    setTarget(session, Mode::power(210));
    EXPECT_EQ(session.timedOut(), target(210));
    EXPECT_TRUE(session.timedOutOnce);

    FTMSControlSession idle;
    // A late timer with nothing in flight is harmless: nothing is written and no time-out is
    // counted.
    EXPECT_EQ(idle.timedOut(), std::nullopt);
}

TEST(FTMSControlSession, TimedOutStartIsResentAsItIs)
{
    FTMSControlSession session;
    session.begin();
    session.receive(ok(0x00));
    // The queued target must not replace Start, because targets are sent only once the machine is
    // running.
    session.queuedMode = Mode::power(100);
    EXPECT_EQ(session.timedOut(), start);
}

TEST(FTMSControlSession, BeginKeepsCapabilitiesAndRefusedPause)
{
    FTMSControlSession session = readySession({false, std::nullopt});
    session.pauseRefused = true;
    setTarget(session, Mode::power(200));
    // Called while the 200 W target is still unanswered; that command is dropped and Request
    // Control becomes the pending one.
    EXPECT_EQ(session.begin(), requestControl);
    EXPECT_EQ(session.capabilities.simulation, false);
    EXPECT_TRUE(session.pauseRefused);
    EXPECT_FALSE(session.lastMode);
    EXPECT_FALSE(session.isReady);
}

} // namespace
} // namespace tarvik
