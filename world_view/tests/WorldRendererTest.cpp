// The render thread against the real world library on lavapipe: ticks are driven one by one
// (stepNow) on a virtual media clock, so nothing waits on time.

#include "WorldRendererFixture.h"

namespace tarvik {
namespace {

TEST(WorldRendererHeap, TrimsAfterTheStartThenNowAndThenForTheWholeRide)
{
    struct Case {
        int published;
        bool trims;
    };
    const Case cases[] = {
        {0, false},
        {1, true},
        {2, false},
        {300, false},
        {399, false},
        {400, true},
        {401, false},
        {449, false},
        {450, true},
        {451, false},
        {500, true},
        {501, false},
        {650, true},
        {700, true},
        {1000, true},
        {1001, false},
        {400 + 1000 * WorldRenderer::trimEveryFrames, true},
        {400 + 1000 * WorldRenderer::trimEveryFrames + 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WorldRenderer::trimsHeapAfter(c.published), c.trims) << c.published;
}

// These tests' loader has Mesa's CPU driver alone (VK_DRIVER_FILES): the probe a launch asks in a
// child names it, and the rider's variable keeps the drivers as they are.
TEST(VulkanDriverProbe, NamesMesasCpuDeviceWhereItIsTheOnlyOne)
{
    EXPECT_EQ(VulkanDriverChoice::probe(), std::optional<std::string>("llvmpipe"));
    EXPECT_TRUE(VulkanDriverChoice::riderChose());
}

TEST_F(WorldRendererTest, NoWorldUntilTheViewHasASizeThenOneAtThatSize)
{
    auto r = make();
    r->start();
    r->stepNow();
    EXPECT_FALSE(r->probe().hasWorld);
    size(*r, 64, 36);
    r->stepNow();
    auto p = r->probe();
    ASSERT_TRUE(p.hasWorld) << (errors.empty() ? "" : errors[0]);
    EXPECT_EQ(p.worldsCreated, 1);
    EXPECT_EQ(p.appliedWidth, 64u);
    EXPECT_EQ(p.lastTimeStep, 0);
    // Ready with the second presented frame, never twice; the frames reach the mailbox.
    EXPECT_EQ(readies, 0);
    clock.advance(1.0 / 60);
    auto frame = testing::tickUntilFrame(*r);
    ASSERT_TRUE(frame);
    for (int i = 0; i < 400 && !r->probe().ready; ++i)
        r->stepNow();
    EXPECT_EQ(readies, 1);
    EXPECT_TRUE(testing::drawnAtSomeScale(frame->size(), QSize(64, 36))) << frame->width() << "x" << frame->height();
    clock.advance(1.0 / 60);
    r->stepNow();
    EXPECT_NEAR(r->probe().lastTimeStep, 1.0 / 60, 1e-6);
    // A resize reaches the library and the next frames come at the new size.
    size(*r, 80, 40);
    r->stepNow();
    auto resized = testing::tickUntilFrame(*r, r->newestFrame());
    ASSERT_TRUE(resized);
    EXPECT_TRUE(testing::drawnAtSomeScale(resized->size(), QSize(80, 40))) << resized->width() << "x" << resized->height();
    EXPECT_EQ(r->probe().worldsCreated, 1);
    EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(WorldRendererTest, AnotherLibraryVersionFailsOnceAndTicksGoSilent)
{
    auto r = make(VelmoraWorldAppearance::light, abiFour);
    size(*r, 64, 36);
    r->stepNow();
    r->stepNow();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "velmora-world library ABI 4, this wrapper's header 7; rebuild the library");
    EXPECT_TRUE(r->probe().failed);
    EXPECT_FALSE(r->probe().hasWorld);
}

TEST_F(WorldRendererTest, AnAppearanceSwitchRebuildsTheWorldInTheSameTick)
{
    auto r = make();
    size(*r, 64, 36);
    for (int i = 0; i < 400 && !r->probe().ready; ++i) {
        clock.advance(0.02);
        r->stepNow();
    }
    EXPECT_EQ(readies, 1);
    r->write([](WorldRenderer::Shared& s) { s.appearance = VelmoraWorldAppearance::dark; });
    clock.advance(0.02);
    r->stepNow();
    const auto p = r->probe();
    EXPECT_EQ(p.worldsCreated, 2);
    EXPECT_TRUE(p.hasWorld);
    EXPECT_EQ(p.lastTimeStep, 0);
    for (int i = 0; i < 3; ++i)
        r->stepNow();
    EXPECT_EQ(readies, 1);
}

// A ride's world starts gradually, and its first frames draw the rider: the first frame it
// finishes goes on screen, and the world is ready once a frame is there, not before.
TEST_F(WorldRendererTest, ARidesWorldShowsItsFirstFrameAndIsReadyOnceAFrameIsOnScreen)
{
    auto r = make(VelmoraWorldAppearance::light, vw_abi_version, [](WorldRenderer::Options& o) { o.gradualStart = true; });
    size(*r, 64, 36);
    bool shown = false;
    for (int i = 0; i < 400 && !shown; ++i) {
        clock.advance(0.02);
        r->stepNow();
        ASSERT_GT(r->probe().createdPassesLeft, 0) << "the world starts gradually";
        shown = r->newestFrame() != nullptr;
        if (!shown)
            EXPECT_EQ(readies, 0) << "not ready before a frame is on screen";
    }
    ASSERT_TRUE(shown) << (errors.empty() ? "" : errors[0]);
    EXPECT_LE(r->probe().publishedSequence, 2u) << "a first frame was kept off screen";
    for (int i = 0; i < 400 && !r->probe().ready; ++i) {
        clock.advance(0.02);
        r->stepNow();
    }
    EXPECT_EQ(readies, 1);
    EXPECT_TRUE(errors.empty()) << errors[0];
    // The device it draws on is named for the process, as the library reads it.
    EXPECT_NE(WorldRenderer::deviceName().value_or("").find("llvmpipe"), std::string::npos);
}

// A change of light makes the world anew: the old light's frame stays on screen until the new
// world's first frame, which draws the rider as every first frame does, takes its place.
TEST_F(WorldRendererTest, AfterAChangeOfLightTheOldFrameStaysUntilTheNewWorldsFirstFrame)
{
    auto r = make(VelmoraWorldAppearance::light, vw_abi_version, [](WorldRenderer::Options& o) { o.gradualStart = true; });
    size(*r, 64, 36);
    for (int i = 0; i < 400 && (r->probe().presentedFrames < 2 || r->probe().startPassesLeft > 0); ++i) {
        clock.advance(0.02);
        r->stepNow();
    }
    ASSERT_EQ(r->newestFrameAppearance(), VelmoraWorldAppearance::light) << (errors.empty() ? "" : errors[0]);
    const auto lightFrame = r->newestFrame();
    r->write([](WorldRenderer::Shared& s) { s.appearance = VelmoraWorldAppearance::dark; });
    bool darkShown = false;
    for (int i = 0; i < 400 && !darkShown; ++i) {
        clock.advance(0.02);
        r->stepNow();
        const auto p = r->probe();
        ASSERT_EQ(p.worldsCreated, 2);
        ASSERT_GT(p.createdPassesLeft, 0) << "the new world starts gradually";
        darkShown = r->newestFrameAppearance() == VelmoraWorldAppearance::dark;
        if (!darkShown) {
            EXPECT_EQ(r->newestFrame(), lightFrame) << "the old light's frame stays";
            continue;
        }
        EXPECT_LE(p.publishedSequence, 2u) << "the new world's first frames were kept off screen";
    }
    EXPECT_TRUE(darkShown);
    EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(WorldRendererTest, TheWorldAnAppearanceSwitchMakesStartsAtTheRenderScaleTheOldOneHadReached)
{
    auto r = make(VelmoraWorldAppearance::light, vw_abi_version, [](WorldRenderer::Options& o) { o.render = halvingOnce; });
    ASSERT_NO_FATAL_FAILURE(halveThenSwitchLight(*r));
    auto p = r->probe();
    EXPECT_EQ(p.worldsCreated, 2);
    EXPECT_FLOAT_EQ(p.renderScale, 0.5f) << "a slow device would draw the new world at full scale until its governor stepped down";
    EXPECT_TRUE(p.governed) << "the governor goes on from there";
    // A world made for another reason (a new renderer) starts afresh: on this CPU device at the
    // governor's floor, from where it searches.
    auto fresh = make(VelmoraWorldAppearance::dark);
    size(*fresh, 64, 36);
    fresh->stepNow();
    EXPECT_FLOAT_EQ(fresh->probe().renderScale, 0.35f);
    EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(WorldRendererTest, UnderAMemoryBudgetAnAppearanceSwitchsWorldStartsAStepBelowTheOldOnesScale)
{
    // The new world's build and first compiles come on top of its frame: it starts a step down,
    // and its governor takes the step back where memory and time have room.
    auto r = make(VelmoraWorldAppearance::light, vw_abi_version, [](WorldRenderer::Options& o) {
        o.render = halvingOnce;
        o.memoryBudgetMegabytes = 1 << 20;
    });
    ASSERT_NO_FATAL_FAILURE(halveThenSwitchLight(*r));
    const auto p = r->probe();
    EXPECT_EQ(p.worldsCreated, 2);
    EXPECT_TRUE(p.memoryBudgeted);
    EXPECT_TRUE(p.governed);
    EXPECT_FLOAT_EQ(p.renderScale, 0.42f);
    EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(WorldRendererTest, RemoteRidersAreCarriedForwardForThreeSecondsAtMost)
{
    auto r = make();
    size(*r, 64, 36);
    VelmoraWorldRemoteRider moving {7, 200, 10, 90, false, false, std::nullopt};
    VelmoraWorldRemoteRider stopped {8, 300, 10, 0, true, false, 0.5};
    r->setRemoteRiders({moving, stopped});
    r->stepNow();
    clock.advance(2);
    // Only speeds changed: the times stay.
    moving.speedMetersPerSecond = 10.0001;
    moving.speedMetersPerSecond = 10;
    r->setRemoteRiders({moving, stopped});
    r->stepNow();
    auto p = r->probe();
    ASSERT_EQ(p.lastRemotes.size(), 2u);
    EXPECT_NEAR(p.lastRemotes[0].distance_m, 220, 1e-6);
    EXPECT_NEAR(p.lastRemotes[1].distance_m, 300, 1e-6);
    EXPECT_FLOAT_EQ(p.lastRemotes[1].lane_m, 0.5f);
    EXPECT_TRUE(std::isnan(p.lastRemotes[0].lane_m));
    clock.advance(3);
    r->stepNow();
    EXPECT_NEAR(r->probe().lastRemotes[0].distance_m, 230, 1e-6);
    // A new distance restarts the carry.
    moving.distanceMeters = 250;
    r->setRemoteRiders({moving});
    r->stepNow();
    EXPECT_NEAR(r->probe().lastRemotes[0].distance_m, 250, 1e-6);
    // An empty list is sent once.
    const int calls = r->probe().remoteCalls;
    r->setRemoteRiders({});
    r->stepNow();
    r->stepNow();
    EXPECT_EQ(r->probe().remoteCalls, calls + 1);
}

TEST_F(WorldRendererTest, FrameRatesPausesAndLinks)
{
    auto r = make();
    r->start();
    for (const auto& [fps, want] : std::vector<std::pair<int, WorldRenderer::FrameRateRange>> {
             {120, {30, 120, 120}}, {30, {30, 30, 30}}, {20, {20, 20, 20}}, {5, {5, 5, 5}}}) {
        r->setFramesPerSecond(fps);
        EXPECT_EQ(r->probe().range, want) << fps;
    }
    // A second start keeps the link it has.
    r->start();
    EXPECT_TRUE(r->probe().linked);
    size(*r, 64, 36);
    r->stepNow();
    clock.advance(0.5);
    r->setPaused(true);
    EXPECT_TRUE(r->probe().paused);
    r->setPaused(false);
    clock.advance(0.5);
    r->stepNow();
    EXPECT_EQ(r->probe().lastTimeStep, 0);
    r->stop();
    EXPECT_FALSE(r->probe().linked);
    EXPECT_TRUE(r->probe().hasWorld); // stopping keeps the world
    r->shutdown();
    EXPECT_FALSE(r->running());
}

TEST_F(WorldRendererTest, FrameReportsAndScreenPositions)
{
    auto r = make();
    size(*r, 64, 36);
    std::atomic<int> frames {0};
    std::atomic<uint32_t> width {0};
    std::vector<std::vector<VelmoraWorldRiderScreenPosition>> positions;
    r->write([&](WorldRenderer::Shared& s) {
        s.frameCallback = [&](const VelmoraWorldFrame& f) {
            ++frames;
            width = f.width;
        };
        s.positionCallback = [&](const std::vector<VelmoraWorldRiderScreenPosition>& p) { positions.push_back(p); };
    });
    r->setRemoteRiders({{7, 110, 8, 90, false, false, std::nullopt}});
    for (int i = 0; i < 3; ++i)
        r->stepNow();
    // Only presented frames are reported (a full ring skips one).
    EXPECT_GE(frames, 1);
    EXPECT_EQ(width, 64u);
    QCoreApplication::processEvents(); // the positions are posted to the main thread
    ASSERT_EQ(positions.size(), 3u);
    ASSERT_LE(positions.back().size(), 64u);
}

TEST_F(WorldRendererTest, AFrameThatFinishesLaterShowsAtTheNextTickWithoutAnotherRender)
{
    renders = 0;
    auto r = make(VelmoraWorldAppearance::light, vw_abi_version, [](WorldRenderer::Options& o) { o.render = firstFrameOnly; });
    size(*r, 64, 36);
    r->stepNow(); // creates the world and draws its one frame
    ASSERT_TRUE(r->probe().hasWorld) << (errors.empty() ? "" : errors[0]);
    // Every later tick finds no drawable, yet the frame reaches the mailbox once it has finished
    // (the ticks are quick, so many may pass while the device compiles its first frame).
    const auto frame = testing::tickUntilFrame(*r, nullptr, 200000);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(testing::drawnAtSomeScale(frame->size(), QSize(64, 36))) << frame->width() << "x" << frame->height();
    for (int i = 0; i < 3; ++i)
        r->stepNow();
    EXPECT_EQ(r->newestFrame(), frame);
    EXPECT_EQ(r->probe().framesPublished, 1);
    EXPECT_EQ(readies, 0) << "one presented frame is not ready";
}

TEST_F(WorldRendererTest, AFrameThatFinishesWhileTheRenderWaitsShowsBeforeTheNextIsRecorded)
{
    recordNothing = false;
    submitted = 0;
    auto r = make(VelmoraWorldAppearance::light, vw_abi_version, [](WorldRenderer::Options& o) {
        o.render = recordUnlessHeld;
        o.awaitFrame = awaitNewestFinished;
    });
    size(*r, kAwaitedWidth, kAwaitedHeight);
    for (int i = 0; i < 100 && submitted < 3; ++i)
        r->stepNow();
    ASSERT_GE(submitted, 3u) << (errors.empty() ? "" : errors[0]);
    // The last frame was submitted just now, at the end of the tick before: it finishes during
    // this tick's wait, and this tick records nothing, so only a publish after the wait shows it.
    recordNothing = true;
    r->stepNow();
    EXPECT_EQ(r->probe().publishedSequence, submitted.load());
    recordNothing = false;
}

} // namespace
} // namespace tarvik
