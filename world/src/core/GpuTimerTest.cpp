#include "core/GpuTimer.h"
#include "core/World.h"
#include "core/base/ResidentMemory.h"
#include "core/base/ResidentPeak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <utility>

#include <sys/mman.h>

namespace vw {

TEST(Governor, LadderStepsFollowTheLowestScale) {
    EXPECT_EQ(Governor::stepsFor(0.5f), 5u);
    EXPECT_EQ(Governor::stepsFor(0.35f), 7u);
    EXPECT_EQ(Governor::stepsFor(1.0f), 1u);
}

TEST(Governor, SwitchesDownOnTheFifteenthReadingOverBudgetThenCoolsDown) {
    Governor g;
    g.steps = 5;
    g.budget = 10;
    g.cooldown = 0;
    for (int i = 0; i < 14; ++i) EXPECT_FALSE(g.run(20, 1.0f)) << i;
    auto s = g.run(20, 1.0f);
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(*s, 0.66f); // the first entry whose predicted time 20 * s^2 fits 10 ms
    EXPECT_EQ(g.cooldown, 30u);
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(g.run(20, *s));
}

TEST(Governor, GrowsAfterOneHundredTwentyReadingsWithRoomAndStopsAtTheEnds) {
    Governor g;
    g.steps = 5;
    g.budget = 10;
    g.cooldown = 0;
    for (int i = 0; i < 119; ++i) EXPECT_FALSE(g.run(2, 0.5f));
    auto s = g.run(2, 0.5f);
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(*s, 0.66f);
    Governor top;
    top.steps = 5;
    top.budget = 10;
    top.cooldown = 0;
    for (int i = 0; i < 300; ++i) EXPECT_FALSE(top.run(1, 1.0f)); // at 1.0 it never grows
    Governor bottom = top;
    for (int i = 0; i < 300; ++i) EXPECT_FALSE(bottom.run(100, 0.5f)); // at the last entry it never shrinks
}

// A device whose frame costs `cost(scale)` ms, read as the world reads it: each reading is of a
// frame drawn two frames earlier (three readback slots), smoothed, then handed to the governor.
struct GovernedRide {
    Governor governor;
    std::function<float(float)> cost;
    float scale = 1;
    std::optional<float> smoothed;
    std::deque<float> inFlight;
    uint32_t lastSwitch = 0; // the reading that made the last switch
    float least = 1;         // the lowest scale switched to

    void start(float from, float budget, uint32_t steps = 7) {
        scale = from;
        governor.start(steps, budget);
    }
    void ride(uint32_t readings) {
        for (uint32_t i = 0; i < readings; ++i) {
            inFlight.push_back(cost(scale));
            if (inFlight.size() < 3) continue;
            const float reading = inFlight.front();
            inFlight.pop_front();
            governor.smooth(smoothed, reading);
            const float g = *smoothed;
            if (auto s = governor.run(g, scale)) {
                smoothed = governor.predict(g, scale, *s);
                scale = *s;
                least = std::min(least, scale);
                lastSwitch = i + 1;
            }
        }
    }
};

TEST(Governor, ANewBudgetFindsItsScaleWithinAFewReadings) {
    struct Case {
        const char *device;
        float from, fixedMs, pixelMs; // cost(s) = fixed + pixel * s^2
        float settles;
        uint32_t within;
        float budget = 16.7f;
    };
    const Case cases[] = {
        // Lavapipe on two cores: 270 ms at full scale, 60 at the floor, which still misses 16.7.
        {"software, from full scale", 1.0f, 35, 235, 0.35f, 10},
        // A GPU a little short of 60 Hz at full scale settles one step down and stays.
        {"gpu, from full scale", 1.0f, 2, 20, 0.85f, 10},
        // Frames cheap at the scale a ride started from (a slow device's last one): up to full.
        {"gpu, from the floor", 0.35f, 1, 8, 1.0f, 35},
        // Lavapipe on four cores against a 30 Hz frame: half of its frame at the floor is vertices
        // and per-frame work, which a larger picture does not add to. Taking all of it as growing
        // with the pixels would stop the climb at 0.5.
        {"software, a large fixed part, from the floor", 0.35f, 14, 16, 0.85f, 40, 33.3f},
        // Lavapipe on two cores against a 20 Hz frame (21 ms at the floor, 34 at half scale): half
        // scale, where 30 Hz would keep it at the floor; 0.66 (53 ms) misses.
        {"software on two cores, from the floor", 0.35f, 9, 100, 0.5f, 40, 50.0f},
    };
    for (const auto &c : cases) {
        GovernedRide ride;
        ride.cost = [&](float s) { return c.fixedMs + c.pixelMs * s * s; };
        ride.start(c.from, c.budget);
        ride.ride(c.within);
        EXPECT_FLOAT_EQ(ride.scale, c.settles) << c.device;
        const uint32_t settledAt = ride.lastSwitch;
        ride.ride(600);
        EXPECT_FLOAT_EQ(ride.scale, c.settles) << c.device << ": moved again after settling";
        EXPECT_LE(settledAt, c.within) << c.device;
        EXPECT_FALSE(ride.governor.searching()) << c.device;
    }
}

TEST(Governor, WithMoreRoomAScaleGrowsWhereItsPredictedFrameFitsTheLargerShare) {
    // A CPU device against 30 frames a second from its floor: 29.4 ms at 0.66, which fits the
    // budget. Four fifths of it stop the climb at 0.5, nine tenths take 0.66 and stay there.
    for (const float room : {0.8f, 0.9f}) {
        GovernedRide ride;
        ride.cost = [](float s) { return 12 + 40 * s * s; };
        ride.governor.room = room;
        ride.start(0.35f, 33.3f);
        ride.ride(600);
        EXPECT_FLOAT_EQ(ride.scale, room > 0.85f ? 0.66f : 0.5f) << room;
    }
}

TEST(Governor, OnceSettledTheSteadyRulesHold) {
    GovernedRide ride;
    float load = 1;
    ride.cost = [&](float s) { return load * (2 + 20 * s * s); };
    ride.start(1.0f, 16.7f);
    ride.ride(60);
    ASSERT_FLOAT_EQ(ride.scale, 0.85f);
    // A heavier scene later: a few slow frames do not move it, a lasting change does, in one step.
    load = 1.4f;
    ride.ride(14);
    EXPECT_FLOAT_EQ(ride.scale, 0.85f);
    ride.ride(60);
    EXPECT_FLOAT_EQ(ride.scale, 0.66f);
    ride.ride(600);
    EXPECT_FLOAT_EQ(ride.scale, 0.66f);
}

TEST(Governor, AScaleFollowsTheSceneAsItGrowsLighterOrHeavier) {
    // A CPU device against 30 frames a second, whose frame is 12 ms that the pixels do not add to
    // and 38 ms a full picture: 28.6 ms at 0.66 (which fits nine tenths of the budget), 21.5 at
    // 0.5. A street of houses costs it more, everywhere, by the factor of each step.
    struct Step {
        float load, settles;
    };
    const Step steps[] = {
        {1.0f, 0.66f}, // the open road
        {1.35f, 0.5f}, // the village: 0.66 would take 38.6 ms
        {1.0f, 0.66f}, // the road again: 0.66 fits as before, though no frame was drawn there since
        {0.8f, 0.75f}, // lighter still: 0.75 costs 26.7 ms, 0.85 would take 31.6
        {1.35f, 0.5f},
    };
    GovernedRide ride;
    float load = 1;
    ride.cost = [&](float s) { return load * (12 + 38 * s * s); };
    ride.governor.room = 0.9f;
    ride.start(0.35f, 33.3f);
    for (const Step &step : steps) {
        load = step.load;
        ride.ride(600);
        EXPECT_FLOAT_EQ(ride.scale, step.settles) << "at a load of " << step.load;
    }
}

TEST(Governor, ACpuDevicesShareOfFixedWorkCarriesItPastReadingsTooCloseToTell) {
    // Lavapipe on four cores against 30 frames a second: 9 ms that the pixels do not add to and
    // 44 ms a full picture, so 0.5 costs 20 ms and 0.66 28.2, which fits nine tenths of the
    // budget. The ride's first metres were a fifth lighter while the two lowest scales were read:
    // from 0.42 and 0.5 alone the frame looks as if all of it grew with the pixels and more.
    for (const float share : {0.0f, World::kSoftwareGovernorFixedShare}) {
        GovernedRide ride;
        ride.cost = [](float s) { return (s < 0.45f ? 0.8f : 1.0f) * (9 + 44 * s * s); };
        ride.governor.room = World::kSoftwareGovernorRoom;
        ride.governor.fixedShare = share;
        ride.start(0.35f, 33.3f);
        ride.ride(600);
        EXPECT_FLOAT_EQ(ride.scale, share > 0 ? 0.66f : 0.5f) << share;
    }
}

TEST(Governor, AStretchGrowingHeavierStepsDownByItsCostNotToTheFloor) {
    // The CPU device above at a light stretch settles at 0.75; a heavier one takes it to 0.66, and
    // one heavier still (0.66: 35 ms) to 0.5 (24.8 ms). Read against the last frame at 0.75 alone,
    // the 0.66 frame grown heavier looks as if none of it were pixels, and 0.5 as costly as 0.66.
    struct Step {
        float load, settles;
    };
    const Step steps[] = {{0.8f, 0.75f}, {1.05f, 0.66f}, {1.24f, 0.5f}};
    GovernedRide ride;
    float load = 0.8f;
    ride.cost = [&](float s) { return load * (9 + 44 * s * s); };
    ride.governor.room = World::kSoftwareGovernorRoom;
    ride.governor.fixedShare = World::kSoftwareGovernorFixedShare;
    ride.start(0.35f, 33.3f);
    for (const Step &step : steps) {
        load = step.load;
        ride.least = 1;
        ride.ride(600);
        EXPECT_FLOAT_EQ(ride.scale, step.settles) << "at a load of " << step.load;
        if (&step != steps) {
            EXPECT_FLOAT_EQ(ride.least, step.settles) << "stepped down past it, at a load of " << step.load;
        }
    }
}

TEST(Governor, AHeavyMomentReadJustBeforeAStepDownDoesNotHoldTheSmallerScaleAfterIt) {
    // Lavapipe on four cores in a village at 124 m (world_bench): 21.1 ms at 0.5, 29.0 at 0.66,
    // which fits nine tenths of the budget. A moment a third heavier, drawn at 0.66 alone, steps
    // it down to 0.5; read against that moment, the frame at 0.5 looks as if nearly all of it
    // grew with the pixels, which would predict 36 ms at 0.66 for as long as it stays at 0.5.
    GovernedRide ride;
    bool heavy = false;
    ride.cost = [&](float s) { return (heavy && s > 0.6f ? 1.3f : 1.0f) * (10.4f + 42.6f * s * s); };
    ride.governor.room = World::kSoftwareGovernorRoom;
    ride.governor.fixedShare = World::kSoftwareGovernorFixedShare;
    ride.start(0.35f, 33.3f);
    ride.ride(600);
    ASSERT_FLOAT_EQ(ride.scale, 0.66f);
    heavy = true;
    for (int i = 0; i < 300 && ride.scale > 0.6f; ++i) ride.ride(1);
    ASSERT_FLOAT_EQ(ride.scale, 0.5f) << "the heavy moment did not step it down";
    heavy = false;
    ride.ride(600);
    EXPECT_FLOAT_EQ(ride.scale, 0.66f);
}

TEST(Governor, AFullScaleFrameDearerThanItsPixelsIsPredictedTrueOnceRead) {
    // A CPU device's frame at full scale smooths its edges and draws its lens at the window's size,
    // which below it the host's stretch takes over: on the demo ride it cost 8 to 21 % more than
    // 0.85's frame with more pixels. From 0.85 (23.5 ms here) the model predicts 28.4 ms, within
    // nine tenths of the budget; the frame there costs 29 ms and `extra` more. Once read, a step
    // up predicts it: a frame past the budget is tried once, one within it is kept.
    struct Case {
        float extra;
        float settles;
    };
    for (const Case c : {Case {6, 0.85f}, Case {0.5f, 1.0f}}) {
        SCOPED_TRACE(c.extra);
        GovernedRide ride;
        ride.cost = [&](float s) { return 9 + 20 * s * s + (s > 0.99f ? c.extra : 0.0f); };
        ride.governor.room = World::kSoftwareGovernorRoom;
        ride.governor.fixedShare = World::kSoftwareGovernorFixedShare;
        ride.start(0.35f, 33.3f);
        uint32_t visits = 0;
        float last = ride.scale;
        std::optional<float> predicted; // for full scale from 0.85, once back there from it
        for (int i = 0; i < 1800; ++i) {
            ride.ride(1);
            visits += ride.scale > 0.99f && last < 0.99f;
            if (!predicted && last > 0.99f && ride.scale < 0.99f) predicted = ride.governor.predict(ride.cost(0.85f), 0.85f, 1.0f);
            last = ride.scale;
        }
        // A minute of frames at 30 a second: tried once, where it stepped up every few seconds.
        EXPECT_EQ(visits, 1u);
        EXPECT_FLOAT_EQ(ride.scale, c.settles);
        if (predicted) EXPECT_NEAR(*predicted, ride.cost(1.0f), 0.05f * ride.cost(1.0f));
    }
}

TEST(Governor, ACpuDevicesOverBudgetCountIsASecondOfItsFrames) {
    // By day on 4 cores, at dusk, on 2 cores; never fewer than a GPU's, whatever the budget.
    const std::pair<float, uint32_t> cases[] = {{1000.0f / 30, 30}, {40, 25}, {50, 20}, {200, 15}, {0, 15}};
    for (const auto &[budget, readings] : cases) EXPECT_EQ(World::softwareGovernorOverReadings(budget), readings) << budget;
}

TEST(Governor, ACpuDevicesScaleRidesOutAHeavyMomentAndStepsDownForALastingOne) {
    // Lavapipe in a village street at 0.66: 31 ms a frame against its 33.3-ms budget, and every 60
    // frames a heavier moment, a hedge seen lengthwise: 24 frames an eighth heavier (34.8 ms) keep
    // the smoothed reading past the budget for about 20 readings. A GPU's 15 readings over take
    // it down to 0.5 for the rest of the street; a CPU device's ride such moments out at 0.66, but
    // not a heaviness that lasts, nor shorter moments that go more than a tenth past the budget
    // (16 frames at 40.4 ms).
    struct Case {
        const char *what;
        uint32_t overReadings;
        float heavier;
        uint32_t frames; // of every 60
        bool lasting;
        float settles;
    };
    const Case cases[] = {
        {"a GPU's count, moments", 15, 1.12f, 24, false, 0.5f},
        {"a CPU device's count, moments", World::softwareGovernorOverReadings(33.3f), 1.12f, 24, false, 0.66f},
        {"a CPU device's count, lasting", World::softwareGovernorOverReadings(33.3f), 1.12f, 60, true, 0.5f},
        {"a CPU device's count, moments far past the budget", World::softwareGovernorOverReadings(33.3f), 1.3f, 16, false, 0.5f},
    };
    for (const Case &c : cases) {
        GovernedRide ride;
        uint32_t reading = 0;
        float load = 0.8f; // the open road before the street, where 0.75 fits
        bool street = false;
        ride.cost = [&](float s) {
            const bool heavy = street && (c.lasting || reading++ % 60 < c.frames);
            return (heavy ? c.heavier : 1.0f) * load * (10.4f + 47.4f * s * s);
        };
        ride.governor.room = World::kSoftwareGovernorRoom;
        ride.governor.fixedShare = World::kSoftwareGovernorFixedShare;
        ride.governor.overReadings = c.overReadings;
        ride.start(0.35f, 33.3f);
        ride.ride(600);
        ASSERT_FLOAT_EQ(ride.scale, 0.75f) << c.what;
        load = 1;
        ride.ride(600);
        ASSERT_FLOAT_EQ(ride.scale, 0.66f) << c.what;
        street = true;
        ride.ride(600);
        EXPECT_FLOAT_EQ(ride.scale, c.settles) << c.what;
    }
}

TEST(Governor, AFarOverBudgetStartSwitchesOnItsThirdReading) {
    // A software device at full scale: 270 ms against 16.7 goes to the floor at once, not after
    // the 45 readings (12 s at that rate) the steady rules would wait.
    Governor g;
    g.start(7, 16.7f);
    EXPECT_FALSE(g.run(270, 1.0f));
    EXPECT_FALSE(g.run(270, 1.0f));
    auto s = g.run(270, 1.0f);
    ASSERT_TRUE(s);
    EXPECT_FLOAT_EQ(*s, 0.35f);
}

TEST(Governor, AScaleGrowsOnlyWhileTheMemoryBudgetHasRoomForIt) {
    // Frames cheap enough for full scale; the process holds `base` MB besides its frame, whose
    // pixels hold 100 bytes each at a megapixel: 100 MB times the scale squared. Every third
    // reading the heap swings `swing` MB higher; a scale's frame shows in the readings `lag`
    // readings after the switch to it, as a new scale's targets are touched over its first frames.
    struct Case {
        double swing;
        uint32_t lag;
        double reserve;
        float settles;
        double reservePerPixel = 0;
    };
    // 420 + 100 * 0.85^2 = 492 MB fits, full scale's 520 does not; with a swing of 12 MB over
    // 476 at 0.75, 0.85 would reach 504. Read 12 readings late, the quick search's steps would
    // weigh full scale against 0.66's memory, and take it. A reserve of 20 MB leaves 480: 0.75's
    // 476 fits, 0.85's 492 does not. One of 30 bytes a pixel of the larger frame, and none
    // besides, does the same: 17 MB at 0.75 leaves 483, 22 at 0.85 leaves 478.
    for (const Case c : {Case {0, 0, 0, 0.85f}, Case {12, 0, 0, 0.75f}, Case {0, 12, 0, 0.85f}, Case {0, 0, 20, 0.75f},
                         Case {0, 0, 0, 0.75f, 30}}) {
        GovernedRide ride;
        ride.cost = [](float s) { return 1 + 8 * s * s; };
        double base = 420;
        uint32_t reads = 0;
        std::deque<float> shown;
        Governor::Memory memory;
        memory.budget = 500.0 * 1048576;
        memory.reserve = c.reserve * 1048576;
        memory.reservePerPixel = c.reservePerPixel;
        memory.perPixel = 100;
        memory.pixels = 1048576;
        memory.resident = [&] {
            const double swing = ++reads % 3 == 0 ? c.swing : 0;
            shown.push_back(ride.scale);
            if (shown.size() > c.lag + 1) shown.pop_front();
            const double s = shown.front();
            return (base + swing + 100 * s * s) * 1048576;
        };
        ride.governor.memory = memory;
        ride.start(0.35f, 16.7f);
        ride.ride(600);
        EXPECT_FLOAT_EQ(ride.scale, c.settles) << c.swing << " " << c.lag;
        EXPECT_FALSE(ride.governor.searching()) << "a scale memory holds is found";
        // Memory given back: the steady rules grow the scale on their next runs of readings with room.
        // At full scale of the test's megapixel, a reserve of n bytes a pixel is n MB.
        base = 360 - std::max(c.reserve, c.reservePerPixel);
        ride.ride(400);
        EXPECT_FLOAT_EQ(ride.scale, 1.0f) << c.swing;
        // Over the budget a heavier frame still takes a smaller scale.
        base = 900;
        ride.cost = [](float s) { return 40 * s * s; };
        ride.ride(80);
        EXPECT_LT(ride.scale, 1.0f) << c.swing;
    }
    // Without a budget the same ride goes to full scale.
    GovernedRide free;
    free.cost = [](float s) { return 1 + 8 * s * s; };
    free.start(0.35f, 16.7f);
    free.ride(600);
    EXPECT_FLOAT_EQ(free.scale, 1.0f);
}

TEST(Governor, MemoryPastTheBudgetStepsTheScaleDownWhateverTheFramesCostUntilItIsWithinIt) {
    // Frames cheap enough for full scale, held at 0.75 by memory and its reserve of 20 MB: 410 MB
    // besides a frame of 100 MB times the scale squared, 466 MB in all, where 0.85 would take
    // 482. A busier stretch then adds `added` MB at every scale: within the budget the scale
    // stays; past it a step down a cooldown takes 0.75 to 0.66 (20 MB less: 494) or on to 0.5
    // (60 puts 0.66 at 514 and 0.5 at 495). A step down 10 MB short of the budget takes 25 MB
    // added (491 at 0.75) to 0.66 (479), where 0.75 stays without it. While the stretch lasts the
    // larger scale would pass the budget again and is not taken; past it the memory has room and
    // it comes back.
    struct Case {
        double added;
        float settles;
        double stepBelow = 0;
    };
    for (const Case c : {Case {20, 0.75f}, Case {40, 0.66f}, Case {60, 0.5f}, Case {25, 0.75f}, Case {25, 0.66f, 10}}) {
        GovernedRide ride;
        ride.cost = [](float s) { return 1 + 8 * s * s; };
        double added = 0;
        Governor::Memory memory;
        memory.budget = 500.0 * 1048576;
        memory.reserve = 20.0 * 1048576;
        memory.stepBelow = c.stepBelow * 1048576;
        memory.perPixel = 100;
        memory.pixels = 1048576;
        memory.resident = [&] { return (410 + added + 100 * ride.scale * ride.scale) * 1048576; };
        ride.governor.memory = memory;
        ride.start(0.35f, 16.7f);
        ride.ride(600);
        ASSERT_FLOAT_EQ(ride.scale, 0.75f);
        added = c.added;
        ride.ride(100);
        EXPECT_FLOAT_EQ(ride.scale, c.settles) << c.added;
        ride.ride(600);
        EXPECT_FLOAT_EQ(ride.scale, c.settles) << c.added << ": held through the stretch";
        added = 0;
        ride.ride(800);
        EXPECT_FLOAT_EQ(ride.scale, 0.75f) << c.added << ": back past it";
    }
}

TEST(Governor, CountsTheStepsDownForMemoryAndTheStepsUpItHeldBack) {
    // The ride above: held at 0.75 by memory where the frames had room for more, then a stretch
    // of 60 MB more steps it down twice, to 0.5. Without a budget nothing is counted.
    for (const bool budgeted : {true, false}) {
        SCOPED_TRACE(budgeted ? "under a budget" : "without one");
        GovernedRide ride;
        ride.cost = [](float s) { return 1 + 8 * s * s; };
        double added = 0;
        if (budgeted) {
            Governor::Memory memory;
            memory.budget = 500.0 * 1048576;
            memory.reserve = 20.0 * 1048576;
            memory.perPixel = 100;
            memory.pixels = 1048576;
            memory.resident = [&] { return (410 + added + 100 * ride.scale * ride.scale) * 1048576; };
            ride.governor.memory = memory;
        }
        ride.start(0.35f, 16.7f);
        ride.ride(600);
        EXPECT_EQ(ride.governor.memorySteps, 0u);
        EXPECT_EQ(ride.governor.memoryHeld > 0, budgeted);
        added = 60;
        ride.ride(700);
        EXPECT_EQ(ride.governor.memorySteps, budgeted ? 2u : 0u);
        if (!budgeted) EXPECT_EQ(ride.governor.memoryHeld, 0u);
    }
}

TEST(Governor, ALargerWindowStepsDownFurtherShortOfTheBudget) {
    // The memory rests 12 MB short of its budget: within the 10 MB of stepBelow it holds; a
    // window whose pixels at so many bytes each come to more steps down from there.
    struct Case {
        double pixels, perPixel;
        bool steps;
    };
    for (const Case c : {Case {1280.0 * 820, 0, false}, Case {1280.0 * 820, 10, false}, Case {1600.0 * 977, 10, true},
                         Case {1600.0 * 977, 0, false}}) {
        SCOPED_TRACE(testing::Message() << c.pixels << " pixels at " << c.perPixel << " bytes");
        Governor governor;
        Governor::Memory memory;
        memory.budget = 500.0 * 1048576;
        memory.stepBelow = 10.0 * 1048576;
        memory.stepBelowPerPixel = c.perPixel;
        memory.pixels = c.pixels;
        memory.resident = [] { return 488.0 * 1048576; };
        governor.memory = memory;
        governor.start(7, 16.7f);
        float scale = 0.75f;
        for (int i = 0; i < 60; ++i)
            if (auto s = governor.run(16, scale)) scale = *s;
        if (c.steps) EXPECT_LT(scale, 0.75f);
        else EXPECT_FLOAT_EQ(scale, 0.75f);
    }
}

TEST(Governor, AFramesScratchGivenBackBetweenReadingsStillStepsTheScaleDown) {
    // Each frame touches 24 MB of blocks of their own and unmaps them before the governor's
    // reading, as a CPU device's vertex outputs and bins are, taking the process past its budget
    // within the frame. Read at the reading alone that never shows; read between, it does.
    constexpr size_t kScratch = 24u << 20;
    for (const bool between : {true, false}) {
        SCOPED_TRACE(between ? "read between the readings" : "read at the readings alone");
        ResidentPeak peak(std::chrono::microseconds(0));
        const double base = double(peak.take());
        Governor governor;
        Governor::Memory memory;
        memory.budget = base + 16.0 * 1048576;
        memory.stepBelow = 8.0 * 1048576;
        memory.pixels = 1048576;
        if (between) memory.resident = [&] { return double(peak.take()); };
        else memory.resident = [] { return double(residentBytes().value_or(0)); };
        governor.memory = memory;
        governor.start(7, 16.7f);
        float scale = 0.75f;
        for (int i = 0; i < 16; ++i) {
            void *block = mmap(nullptr, kScratch, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            ASSERT_NE(block, MAP_FAILED);
            std::memset(block, 1, kScratch);
            peak.sample();
            munmap(block, kScratch);
            if (auto s = governor.run(5, scale)) scale = *s;
        }
        // The frames' cost has room to grow: only the memory holds the scale, or steps it down.
        if (between) EXPECT_LT(scale, 0.75f);
        else EXPECT_GE(scale, 0.75f);
    }
}

TEST(Governor, OffWithoutALadder) {
    Governor g;
    g.cooldown = 0;
    EXPECT_FALSE(g.run(100, 1.0f));
    g.start(std::nullopt, 16.7f);
    EXPECT_FALSE(g.searching());
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(g.run(100, 1.0f));
}

} // namespace vw
