/*
 * Plays the owner's part against the control state machine: sets a target, asks for a write,
 * reports its result, feeds in echoes and checks verdicts and counters. No timer or trainer is
 * involved, since the cool-down is a plain flag the tests clear themselves. The last tests cover
 * reading an echo from bytes and its log text.
 */
#include "devices/bluetooth/SarisControl.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Mode = SarisControl::Mode;
using WriteVerdict = SarisControl::WriteVerdict;
using EchoVerdict = SarisControl::EchoVerdict;

// Only the mode varies, because the verdict depends on no other field of an echo.
SarisControl::Echo echoOf(std::uint8_t mode)
{
    return {0x0001, mode, 250, 0, 0};
}

// What the owner does after a change: ask for the mode to write; the cool-down timer clears
// `coolingDown` before the next write.
std::optional<Mode> afterCoolDown(SarisControl& control)
{
    control.coolingDown = false;
    return control.next();
}

TEST(SarisControl, CommandBytes)
{
    EXPECT_EQ(SarisControl::command(Mode::power(250)), (Data {0x00, 0x10, 0x01, 0xFA, 0x00, 0, 0, 0, 0, 0}));
    // Negative watts are raised to 0 but stay in power mode; the mode byte remains 1.
    EXPECT_EQ(SarisControl::command(Mode::power(-20)), (Data {0x00, 0x10, 0x01, 0x00, 0x00, 0, 0, 0, 0, 0}));
    // 40000 is cut to 32767, which is 0x7FFF with the low byte first.
    EXPECT_EQ(SarisControl::command(Mode::power(40000)), (Data {0x00, 0x10, 0x01, 0xFF, 0x7F, 0, 0, 0, 0, 0}));
    EXPECT_EQ(SarisControl::command(Mode::headless()), (Data {0x00, 0x10, 0x00, 0x00, 0x00, 0, 0, 0, 0, 0}));
}

TEST(SarisControl, DesiredMode)
{
    SarisControl control;
    EXPECT_EQ(control.desired(), Mode::headless());
    control.paused = true;
    // Pausing changes nothing as long as there is no target.
    EXPECT_EQ(control.desired(), Mode::headless());
    control.target = 250;
    EXPECT_EQ(control.desired(), Mode::power(0)); // paused: power mode at 0 W, not headless
    control.paused = false;
    EXPECT_EQ(control.desired(), Mode::power(250));
}

TEST(SarisControl, SameModeIsWrittenOnceAndChangesWaitForTheCoolDown)
{
    SarisControl control;
    control.target = 250;
    EXPECT_EQ(control.next(), Mode::power(250));
    EXPECT_EQ(control.written(true), WriteVerdict::nothing);
    control.target = 260;
    // The new target isn't lost: next() leaves `sent` at 250 W, so the difference is still found
    // after the cool-down.
    EXPECT_EQ(control.next(), std::nullopt); // cooling down
    EXPECT_EQ(afterCoolDown(control), Mode::power(260));
    control.written(true);
    EXPECT_EQ(afterCoolDown(control), std::nullopt); // nothing new
    control.target.reset();
    // Removing the target is a change of mode too, and headless is written once like any other.
    EXPECT_EQ(afterCoolDown(control), Mode::headless());
    control.written(true);
    EXPECT_EQ(afterCoolDown(control), std::nullopt); // further grades write nothing
}

// Echo mode 0 contradicts the power mode sent. The first two mismatches ask for a retry, and the
// third meets attempts == 3 and gives up.
TEST(SarisControl, MismatchingEchoesAreRetriedTwiceThenGivenUp)
{
    SarisControl control;
    control.target = 250;
    control.next();
    control.written(true);
    EXPECT_EQ(control.received(echoOf(0)).verdict, EchoVerdict::retry);
    EXPECT_EQ(afterCoolDown(control), Mode::power(250));
    // The repeat of the same mode raises the count, where a changed mode would set it back to 1.
    EXPECT_EQ(control.attempts, 2);
    control.written(true);
    EXPECT_EQ(control.received(echoOf(0)).verdict, EchoVerdict::retry);
    EXPECT_EQ(afterCoolDown(control), Mode::power(250));
    control.written(true);
    EXPECT_EQ(control.received(echoOf(0)).verdict, EchoVerdict::givenUp);
    EXPECT_TRUE(control.gaveUp);
    // Giving up left no retry flag set, so an unchanged target writes nothing even after the
    // cool-down.
    EXPECT_EQ(afterCoolDown(control), std::nullopt);
    // The verdict for giving up comes once; later mismatches are silent.
    EXPECT_EQ(control.received(echoOf(0)).verdict, EchoVerdict::nothing);
    // A new target starts afresh.
    control.target = 200;
    EXPECT_EQ(afterCoolDown(control), Mode::power(200));
    EXPECT_EQ(control.attempts, 1);
    EXPECT_FALSE(control.gaveUp);
}

TEST(SarisControl, MatchingEchoSettlesTheMode)
{
    SarisControl control;
    control.target = 250;
    control.next();
    control.written(true);
    EXPECT_EQ(control.received(echoOf(1)).verdict, EchoVerdict::nothing);
    // Back from 1 to 0: the echo came after the write had succeeded, so it settles the mode at
    // once.
    EXPECT_EQ(control.attempts, 0);
}

TEST(SarisControl, EchoBeforeTheWriteResponseConfirmsTheWrite)
{
    SarisControl control;
    control.target = 250;
    control.next();
    // Arrives while `writeInFlight` is still set, so the match is only noted and the count stays
    // at 1.
    control.received(echoOf(1));
    EXPECT_TRUE(control.confirmedDuringWrite);
    EXPECT_EQ(control.attempts, 1);
    EXPECT_EQ(control.written(true), WriteVerdict::nothing);
    // The successful result turns the noted match into a settled mode.
    EXPECT_EQ(control.attempts, 0);
    EXPECT_FALSE(control.confirmedDuringWrite);
}

TEST(SarisControl, FailedWrites)
{
    SarisControl control;
    // With nothing sent there is no mode to retry, so the failure is stale.
    EXPECT_EQ(control.written(false), WriteVerdict::stale); // nothing sent
    control.target = 250;
    control.next();
    EXPECT_EQ(control.written(false), WriteVerdict::retry);
    EXPECT_EQ(afterCoolDown(control), Mode::power(250));
    EXPECT_EQ(control.written(false), WriteVerdict::retry);
    EXPECT_EQ(afterCoolDown(control), Mode::power(250));
    // The third write in a row has failed, which reaches maximumWrites.
    EXPECT_EQ(control.written(false), WriteVerdict::givenUp);
    // Once given up, a further failure repeats the verdict.
    EXPECT_EQ(control.written(false), WriteVerdict::givenUp);

    control.target = 100; // a different mode is wanted now
    // Stale wins over given up, because the wanted mode is compared with the sent one first.
    EXPECT_EQ(control.written(false), WriteVerdict::stale);
}

TEST(SarisControl, EchoDuringAFailedWriteDoesNotSettleIt)
{
    SarisControl control;
    control.target = 250;
    control.next();
    control.written(false);
    // The mode matches, but `writeFailed` is set, so received() returns before resetting the
    // count.
    control.received(echoOf(1));
    EXPECT_EQ(control.attempts, 1);
    EXPECT_EQ(afterCoolDown(control), Mode::power(250)); // still retried
}

TEST(SarisControl, EchoChangesAreReported)
{
    SarisControl control;
    // Nothing has been sent here; the comparison with the previous echo happens before that check,
    // so changes are still reported.
    EXPECT_TRUE(control.received(echoOf(1)).changed);
    EXPECT_FALSE(control.received(echoOf(1)).changed);
    EXPECT_TRUE(control.received(echoOf(0)).changed);
}

TEST(SarisControlEcho, ParsesOnlyEchoes)
{
    // Response code 0x1234, mode 1, parameters 250 and -200, status 0, with the marker 00 10 at
    // bytes 2 and 3.
    const Data echo {0x34, 0x12, 0x00, 0x10, 0x01, 0xFA, 0x00, 0x38, 0xFF, 0x00};
    EXPECT_EQ(SarisControl::Echo::parse(echo), (SarisControl::Echo {0x1234, 1, 250, -200, 0}));
    // Nine bytes lack the status byte, so the echo is refused rather than read in part.
    EXPECT_FALSE(SarisControl::Echo::parse(std::span(echo).first(9)));
    // Long enough, but byte 3 is 0x11 instead of 0x10.
    EXPECT_FALSE(SarisControl::Echo::parse(Data {0x34, 0x12, 0x00, 0x11, 0x01, 0xFA, 0x00, 0x38, 0xFF, 0x00}));
    EXPECT_FALSE(SarisControl::Echo::parse(Data {}));
}

TEST(SarisControlEcho, LogLine)
{
    EXPECT_EQ((SarisControl::Echo {0x1234, 1, 250, -200, 0}).logLine(), "resp=0x1234 mode=power 250 -200 status=ok");
    // Mode 5 and status 6 are the last entries of their name tables; the response code is printed
    // without leading zeros.
    EXPECT_EQ((SarisControl::Echo {0x0a, 5, 0, 0, 6}).logLine(), "resp=0xa mode=roll_down 0 0 status=roll_down_failed");
    // Values past the tables fall back to hex: mode 9 is printed as 0x9 and status 0x1F in lower
    // case.
    EXPECT_EQ((SarisControl::Echo {0, 9, 1, 2, 0x1F}).logLine(), "resp=0x0 mode=0x9 1 2 status=0x1f");
}

} // namespace
} // namespace tarvik
