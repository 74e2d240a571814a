// The script steps the arrivals are made of, on virtual time.

#include "TimedScript.h"

#include "testing/ManualScheduler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

// Readiness never comes here, so the limit alone ends the wait, and the action after it still
// runs.
TEST(TimedScript, AWaitForReadinessPollsUntilItsLimitCountedInDoublePrecision)
{
    struct Case {
        double limit;
        int sleeps;
    };
    // The counts pin the rounding of repeated 0.05 steps. Eight of them add up to just under 0.4
    // in double precision, so a ninth sleep is needed, while seventeen do reach 0.85.
    for (const Case c : {Case {0.4, 9}, Case {0.5, 11}, Case {0.85, 17}, Case {3.2, 65}}) {
        ManualScheduler clock;
        int asked = 0;
        TimedScript script(clock, [&] {
            ++asked;
            return false;
        });
        bool done = false;
        script.start({TimedScript::waitForReady(c.limit), TimedScript::action([&] { done = true; })});
        int sleeps = 0;
        // A false runNext() ends the loop as well, so a stalled script fails the count instead of
        // hanging.
        while (!done && clock.runNext())
            ++sleeps;
        EXPECT_EQ(sleeps, c.sleeps) << c.limit;
        EXPECT_NEAR(clock.continuousSeconds(), c.sleeps * 0.05, 1e-9) << c.limit;
        EXPECT_FALSE(script.running());
    }
}

TEST(TimedScript, ReadinessEndsTheWaitAtTheNextPollAndStoppingCancelsTheRest)
{
    ManualScheduler clock;
    bool ready = false;
    std::vector<std::string> seen;
    TimedScript script(clock, [&] { return ready; });
    script.start({TimedScript::action([&] { seen.push_back("first"); }), TimedScript::pause(0.3), TimedScript::waitForReady(3.2),
                  TimedScript::action([&] { seen.push_back("ready"); }), TimedScript::pause(1),
                  TimedScript::action([&] { seen.push_back("late"); })});
    // Actions before the first pause run at once.
    EXPECT_EQ(seen, std::vector<std::string> {"first"});
    // The wait starts at 0.3 and polls at 0.35, 0.40 and 0.45. Readiness turns true at 0.42, so
    // nothing may happen yet at 0.449.
    clock.advance(0.3);
    clock.advance(0.12);
    ready = true;
    clock.advance(0.029);
    EXPECT_EQ(seen.size(), 1u);
    clock.advance(0.001); // the third poll, at 0.45
    EXPECT_EQ(seen, (std::vector<std::string> {"first", "ready"}));
    // The script is stopped inside its one second pause, so "late", due at 1.45, must not run.
    script.stop();
    clock.advance(5);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(clock.pendingCount(), 0u);

    // Already ready: no wait at all.
    seen.clear();
    // The clock is not advanced after this start, so the action has to run inside start() itself.
    script.start({TimedScript::waitForReady(3.2), TimedScript::action([&] { seen.push_back("now"); })});
    EXPECT_EQ(seen, std::vector<std::string> {"now"});
}

} // namespace
} // namespace tarvik
