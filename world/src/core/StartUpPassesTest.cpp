#include "core/StartUpPasses.h"

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/FramePlan.h"
#include "core/PassDeclaration.h"

namespace vw {
namespace {

// A CPU device's day ride on a course with everything: scene, stretch, skyline, plants, lens.
FrameOptions everything() {
    FrameOptions o;
    o.scene = o.stretch = o.smoothBeforeStretch = o.opaque = o.skyGrid = true;
    o.skyline = o.maizeTops = o.leaves = o.trees = o.grass = o.maizeCards = true;
    o.surfaceVariants = true;
    o.lens = o.lensSharp = true;
    o.shadow = true;
    o.renderScale = 1;
    return o;
}

// The drawn steps of a frame, as the plan lists them, and whether the surface takes its broad
// variants (which changes no step).
std::string stepsOf(const StartUpPasses &start, FrameOptions o) {
    start.mask(o);
    return FramePlan::make(o).describe() + (o.surfaceVariants ? "" : " (broad surface variants)");
}

// Frames rendered one after another, each finishing `lag` submissions after it was made: what each
// frame's plan drew.
std::vector<std::string> ride(StartUpPasses &start, const FrameOptions &full, int frames, uint64_t lag) {
    std::vector<std::string> out;
    uint64_t submitted = 0;
    for (int i = 0; i < frames; ++i) {
        start.beforeFrame(full, submitted > lag ? submitted - lag : 0);
        out.push_back(stepsOf(start, full));
        start.submitted(++submitted);
    }
    return out;
}

TEST(StartUpPasses, OffDrawsEveryPassFromTheFirstFrame) {
    StartUpPasses start;
    EXPECT_FALSE(start.starting());
    const auto frames = ride(start, everything(), 3, 0);
    for (const auto &f : frames) EXPECT_EQ(f, FramePlan::make(everything()).describe());
}

// A ride shows no frame without its rider: the first frames draw the riders too.
TEST(StartUpPasses, TheFirstFramesDrawTheGroundAPlainSkyAndTheRidersAlone) {
    StartUpPasses start(true);
    FrameOptions o = everything();
    start.mask(o);
    const FramePlan plan = FramePlan::make(o);
    EXPECT_TRUE(plan.draws(planStep("surface")));
    EXPECT_TRUE(plan.draws(planStep("riders")));
    EXPECT_TRUE(plan.draws(planStep("sky cells"))); // the day sky by vertex, not the skyline
    EXPECT_TRUE(plan.draws(planStep("composite")));
    for (PlanStep later : {planStep("rider shadow"), planStep("leaves"), planStep("trees"),
                           planStep("grass"), planStep("maize tops"), planStep("maize cards"), planStep("glows")})
        EXPECT_FALSE(plan.draws(later)) << FramePlan::make(o).describe();
    EXPECT_FALSE(plan.lensed);
    EXPECT_FALSE(plan.binds(planStep("sky"), pipeline("skyline")));
}

TEST(StartUpPasses, EachPassJoinsOnceTheFrameThatFirstDrewTheOneBeforeHasFinished) {
    StartUpPasses start(true);
    const FrameOptions full = everything();
    // Frames finish two submissions after they are made: a pass joins every third frame.
    const auto frames = ride(start, full, 40, 2);
    std::vector<size_t> changes;
    for (size_t i = 1; i < frames.size(); ++i)
        if (frames[i] != frames[i - 1]) changes.push_back(i);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front(), 3u); // the first frame (1) finished when frame 4 is made
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], 3u);
    EXPECT_EQ(frames.back(), FramePlan::make(full).describe());
    EXPECT_FALSE(start.starting());
}

TEST(StartUpPasses, PassesTheWorldNeverDrawsJoinWithoutAFrameOfTheirOwn) {
    struct Case {
        const char *what;
        void (*strip)(FrameOptions &);
        size_t frames; // frames until every pass has joined and the last one's frame finished
    };
    const Case cases[] = {
        {"everything", [](FrameOptions &) {}, 1 + StartUpPasses::kPasses - 1 /* glows */},
        {"no plants", [](FrameOptions &o) { o.leaves = o.trees = o.grass = o.maizeCards = o.maizeTops = false; }, 1 + 4},
        {"no skyline, no lens, no shadow",
         [](FrameOptions &o) { o.skyline = o.lens = o.lensSharp = o.shadow = false; }, 1 + 6},
        {"one variant of the surface", [](FrameOptions &o) { o.surfaceVariants = false; }, 1 + StartUpPasses::kPasses - 2},
        {"nothing to join", [](FrameOptions &o) {
             o.riders = o.skyline = o.leaves = o.trees = o.grass = o.maizeCards = o.maizeTops = o.lens = o.shadow = false;
             o.surfaceVariants = false;
         },
         1},
    };
    for (const Case &c : cases) {
        FrameOptions full = everything();
        c.strip(full);
        StartUpPasses start(true);
        // Every frame finishes before the next is made.
        size_t frames = 0;
        for (uint64_t n = 1; start.starting() && frames < 100; ++n, ++frames) {
            start.beforeFrame(full, n - 1);
            if (!start.starting()) break;
            start.submitted(n);
        }
        EXPECT_EQ(frames, c.frames) << c.what;
        EXPECT_EQ(stepsOf(start, full), stepsOf(StartUpPasses(), full)) << c.what;
    }
}

TEST(StartUpPasses, JoiningNamesThePassThatWouldJoinWithoutLettingItIn) {
    StartUpPasses start(true);
    FrameOptions full = everything();
    EXPECT_EQ(start.joining(full, 0), std::nullopt); // no first frame yet
    start.beforeFrame(full, 0);
    start.submitted(1);
    EXPECT_EQ(start.joining(full, 0), std::nullopt); // the first frame is not drawn yet
    EXPECT_EQ(start.joining(full, 1), planStep("surface"));
    EXPECT_EQ(start.joined(), 0u);
    full.surfaceVariants = full.skyline = false; // passes this world never draws are passed over
    EXPECT_EQ(start.joining(full, 1), planStep("leaves"));
}

TEST(StartUpPasses, JoinedCountsThePassesInTheirOrder) {
    StartUpPasses start(true);
    const FrameOptions full = everything();
    std::vector<std::string> joined;
    size_t seen = 0;
    for (uint64_t n = 1; start.starting() && n < 100; ++n) {
        start.beforeFrame(full, n - 1);
        for (; seen < start.joined(); ++seen) joined.emplace_back(StartUpPasses::name(seen));
        start.submitted(n);
    }
    EXPECT_EQ(joined, (std::vector<std::string> {"surface variants", "skyline", "leaves", "trees", "rider shadow", "maize tops", "maize cards",
                                                 "grass", "glows", "lens"}));
}

// What only the start drew goes once, a fixed count of frames after the last pass joined, and
// the heap's pages a few frames after that; a start drawn whole has nothing to clear up.
TEST(StartUpPasses, LetsGoOfWhatOnlyTheStartDrewOnceSomeFramesAfterTheLastPassJoined) {
    using L = StartUpPasses::Leftovers;
    struct Case {
        bool gradual;
        std::vector<std::pair<uint32_t, L>> expected; // frames after the start, what each clears
    };
    const uint32_t release = StartUpPasses::kLeftoverFrames, trim = release + StartUpPasses::kTrimFrames;
    const Case cases[] = {
        {true, {{release, L::ReleaseIdle}, {trim, L::TrimHeap}}},
        {false, {}},
    };
    for (const Case &c : cases) {
        StartUpPasses start(c.gradual);
        const FrameOptions full = everything();
        uint64_t submitted = 0;
        // While passes are still to join, nothing is let go.
        while (start.starting()) {
            EXPECT_EQ(start.leftovers(), L::None);
            EXPECT_EQ(start.settled(), !c.gradual);
            // A change of scale meanwhile moves nothing on.
            start.scaleChanged();
            start.beforeFrame(full, submitted);
            start.submitted(++submitted);
        }
        std::vector<std::pair<uint32_t, L>> seen;
        // The governor reads frames once the start is settled: a gradual one, after its trim.
        std::optional<uint32_t> settledAt;
        if (start.settled()) settledAt = 0;
        for (uint32_t frame = 1; frame <= 3 * trim; ++frame) {
            if (const L l = start.leftovers(); l != L::None) seen.emplace_back(frame, l);
            if (!settledAt && start.settled()) settledAt = frame;
        }
        EXPECT_EQ(seen, c.expected) << c.gradual;
        EXPECT_EQ(settledAt, c.gradual ? std::optional<uint32_t>(trim) : std::optional<uint32_t>(0)) << c.gradual;
        // A change of scale once settled trims the heap before the new scale's first frame, lets
        // go of what the scale before drew the same way as the start's, and the governor goes on
        // reading meanwhile.
        start.scaleChanged();
        seen.clear();
        for (uint32_t frame = 1; frame <= 3 * trim; ++frame) {
            if (const L l = start.leftovers(); l != L::None) seen.emplace_back(frame, l);
            EXPECT_TRUE(start.settled());
        }
        std::vector<std::pair<uint32_t, L>> afterChange = c.expected;
        if (c.gradual) afterChange.insert(afterChange.begin(), {1, L::TrimHeap});
        EXPECT_EQ(seen, afterChange) << c.gradual;
        // Another change during the release's count starts it again, trimming at once.
        start.scaleChanged();
        for (uint32_t frame = 1; frame <= 30; ++frame) start.leftovers();
        start.scaleChanged();
        seen.clear();
        for (uint32_t frame = 1; frame <= 3 * trim; ++frame)
            if (const L l = start.leftovers(); l != L::None) seen.emplace_back(frame, l);
        EXPECT_EQ(seen, afterChange) << c.gradual;
    }
}

} // namespace
} // namespace vw
