// The render thread against the real world library on lavapipe: ticks are driven one by one
// (stepNow) on a virtual media clock, so nothing waits on time.
#include "VulkanDriverChoice.h"
#include "WorldRenderer.h"
#include "WorldTestRoute.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace tarvik {
namespace {

QGuiApplication& app()
{
    static int argc = 1;
    static char name[] = "world";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* a = new QGuiApplication(argc, argv);
    return *a;
}

struct VirtualClock {
    std::shared_ptr<std::atomic<double>> t = std::make_shared<std::atomic<double>>(1000.0);
    std::function<double()> function() const
    {
        auto time = t;
        return [time] { return time->load(); };
    }
    void advance(double s) { t->store(t->load() + s); }
};

int32_t abiFour() { return 4; }

// A library that draws the first frame and then never finds a drawable.
std::atomic<int> renders {0};
int32_t firstFrameOnly(VwWorld* world) { return renders++ == 0 ? vw_world_render(world) : 1; }
// Stands for a governor that has stepped down: the next frame drawn is at half scale.
std::atomic<bool> halveNext {false};
// Pins the next frame at full scale, the governor off: a CPU device's governor starts at its floor.
std::atomic<bool> fullNext {false};
int32_t halvingOnce(VwWorld* world)
{
    if (fullNext.exchange(false))
        vw_world_set_render_scale(world, 1.0f);
    if (halveNext.exchange(false))
        vw_world_set_render_scale(world, 0.5f);
    return vw_world_render(world);
}

// Draws until the test holds it back, counting the frames submitted.
std::atomic<bool> recordNothing {false};
std::atomic<uint64_t> submitted {0};
int32_t recordUnlessHeld(VwWorld* world)
{
    if (recordNothing)
        return 1;
    const int32_t r = vw_world_render(world);
    if (r == 0)
        ++submitted;
    return r;
}
// The library's wait for the ring, and then on until the newest frame submitted has finished: a
// frame that finishes while the render waits (for the device's compiles, on a first launch).
constexpr uint32_t kAwaitedWidth = 64, kAwaitedHeight = 36;
int32_t awaitNewestFinished(VwWorld* world)
{
    const int32_t r = vw_world_await_frame(world);
    if (r != 0 || submitted == 0)
        return r;
    std::vector<uint8_t> pixels(size_t(kAwaitedWidth) * kAwaitedHeight * 4);
    VwFrameInfo info {};
    // Done at once: nothing was waited for. Otherwise this wait saw the newest frame finish.
    if (vw_world_frame_copy(world, 0, pixels.data(), pixels.size(), kAwaitedWidth * 4, &info) == 0 &&
        info.sequence >= submitted)
        return 0;
    while (vw_world_frame_copy(world, 0, pixels.data(), pixels.size(), kAwaitedWidth * 4, &info) != 0 ||
           info.sequence < submitted) {
    }
    return 2;
}

// The day sky over a frame's top row: blue, where a swap of channels would make it red.
bool topRowIsBlue(const QImage& frame)
{
    long red = 0, blue = 0;
    for (int x = 0; x < frame.width(); ++x) {
        red += qRed(frame.pixel(x, 0));
        blue += qBlue(frame.pixel(x, 0));
    }
    return blue > red;
}

// The process's CPU clock for the core-share tests: the rest of the app moves it on as time passes,
// and each frame the world draws adds its cost.
std::atomic<double> processCPU {0};
std::atomic<double> frameCost {0};
int32_t costlyRender(VwWorld* world)
{
    processCPU.store(processCPU.load() + frameCost.load());
    return vw_world_render(world);
}

class WorldRendererTest : public ::testing::Test {
protected:
    void SetUp() override { app(); }
    std::unique_ptr<WorldRenderer> make(VelmoraWorldAppearance appearance = VelmoraWorldAppearance::light,
                                        int32_t (*abi)() = vw_abi_version,
                                        const std::function<void(WorldRenderer::Options&)>& adjust = {})
    {
        WorldRenderer::Options options;
        options.clock = clock.function();
        options.abiVersion = abi;
        options.timer = false;
        if (adjust)
            adjust(options);
        auto r = std::make_unique<WorldRenderer>(testing::smallLoop(), nullptr, VelmoraWorldStyle {}, appearance, options);
        r->onError = [this](const std::string& text) {
            std::lock_guard<std::mutex> hold(m);
            errors.push_back(text);
        };
        r->onReady = [this] { ++readies; };
        r->write([](WorldRenderer::Shared& s) {
            s.provider = [] {
                VelmoraWorldRideState st;
                st.distanceMeters = 100;
                st.paused = false;
                st.speedMetersPerSecond = 8;
                return st;
            };
        });
        return r;
    }
    void size(WorldRenderer& r, uint32_t w, uint32_t h)
    {
        r.write([&](WorldRenderer::Shared& s) {
            s.width = w;
            s.height = h;
        });
    }
    // A renderer made with halvingOnce draws its first world at half scale, the governor off,
    // then switches to dusk: the next tick makes the new world.
    void halveThenSwitchLight(WorldRenderer& r)
    {
        halveNext = true;
        size(r, 64, 36);
        r.stepNow();
        ASSERT_TRUE(r.probe().hasWorld) << (errors.empty() ? "" : errors[0]);
        EXPECT_FLOAT_EQ(r.probe().renderScale, 0.5f);
        r.write([](WorldRenderer::Shared& s) { s.appearance = VelmoraWorldAppearance::dark; });
        r.stepNow();
    }
    // Ticks, without moving the clocks on, until the last frame drawn has been seen finished.
    static void untilFinished(WorldRenderer& r)
    {
        for (int i = 0; i < 10000 && r.probe().charging; ++i)
            r.stepNow();
        ASSERT_FALSE(r.probe().charging);
    }
    std::unique_ptr<WorldRenderer> makeShared(double share)
    {
        processCPU = 0;
        frameCost = 0;
        return make(VelmoraWorldAppearance::light, vw_abi_version, [share](WorldRenderer::Options& o) {
            o.coreShare = share;
            o.cpuClock = [] { return processCPU.load(); };
            o.render = costlyRender;
        });
    }
    VirtualClock clock;
    std::mutex m;
    std::vector<std::string> errors;
    std::atomic<int> readies {0};
};

// The heap's free pages go back after the first frame, once the start's pipelines are gone, and
// then every few hundred frames for the rest of the ride: never on each frame, never left for good.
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
        {499, false},
        {500, true},
        {501, false},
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
    for (int i = 0; i < 400 && r->probe().presentedFrames < 2; ++i)
        r->stepNow();
    EXPECT_EQ(readies, 1);
    EXPECT_EQ(frame->size(), testing::sceneSize(QSize(64, 36), r->probe().renderScale));
    clock.advance(1.0 / 60);
    r->stepNow();
    EXPECT_NEAR(r->probe().lastTimeStep, 1.0 / 60, 1e-6);
    // A resize reaches the library and the next frames come at the new size.
    size(*r, 80, 40);
    r->stepNow();
    auto resized = testing::tickUntilFrame(*r, r->newestFrame());
    ASSERT_TRUE(resized);
    EXPECT_EQ(resized->size(), testing::sceneSize(QSize(80, 40), r->probe().renderScale));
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
    for (int i = 0; i < 400 && r->probe().presentedFrames < 2; ++i) {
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

// Whether each frame the newest world drew (by its sequence, from 1) had the riders in it: the
// riders are the first pass a gradual start lets join.
struct RiderFrames {
    VwWorld* world = nullptr;
    int32_t passesAtStart = 0;
    std::vector<bool> withRiders {false}; // index 0 unused
};
RiderFrames riderFrames;
int32_t renderNotingRiders(VwWorld* world)
{
    if (world != riderFrames.world)
        riderFrames = {world, vw_world_start_passes_left(world), {false}};
    const int32_t rendered = vw_world_render(world);
    if (rendered == 0)
        riderFrames.withRiders.push_back(vw_world_start_passes_left(world) < riderFrames.passesAtStart);
    return rendered;
}

// A change of light makes the world anew, whose gradual start draws without the riders at first:
// the old light's frame stays on screen until the new world's frames draw the rider too.
TEST_F(WorldRendererTest, AfterAChangeOfLightTheNewWorldShowsOnlyOnceItDrawsTheRider)
{
    auto r = make(VelmoraWorldAppearance::light, vw_abi_version, [](WorldRenderer::Options& o) {
        o.gradualStart = true;
        o.render = renderNotingRiders;
    });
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
        // The frame now on screen is the newest the new world published.
        ASSERT_LT(p.publishedSequence, riderFrames.withRiders.size());
        EXPECT_TRUE(riderFrames.withRiders[p.publishedSequence]) << "frame " << p.publishedSequence << " has no rider";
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
    EXPECT_EQ(frame->size(), testing::sceneSize(QSize(64, 36), r->probe().renderScale));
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

TEST_F(WorldRendererTest, TheWorldGetsAFrameBudgetFromTheRequestedAndTheDisplaysRate)
{
    struct Case {
        int fps, display;
        std::optional<float> budget;
    };
    for (const Case& c : std::vector<Case> {{60, 0, 1000.f / 60}, {60, 30, 1000.f / 30}, {30, 120, 1000.f / 30},
                                            {10, 60, 100.f}, {0, 60, std::nullopt}})
        EXPECT_EQ(WorldRenderer::frameBudget(c.fps, c.display), c.budget) << c.fps << " at " << c.display;

    auto r = make();
    size(*r, 64, 36);
    r->stepNow();
    auto p = r->probe();
    ASSERT_TRUE(p.frameBudget);
    EXPECT_FLOAT_EQ(*p.frameBudget, 1000.f / 60);
    // lavapipe has timestamp queries, so the world's governor takes the budget.
    EXPECT_TRUE(p.governed);
    r->write([](WorldRenderer::Shared& s) { s.displayFramesPerSecond = 30; });
    r->stepNow();
    EXPECT_FLOAT_EQ(*r->probe().frameBudget, 1000.f / 30);
    r->setFramesPerSecond(10);
    r->stepNow();
    EXPECT_FLOAT_EQ(*r->probe().frameBudget, 100.f);
    // A world made again (another appearance) gets the budget again.
    r->write([](WorldRenderer::Shared& s) { s.appearance = VelmoraWorldAppearance::dark; });
    r->stepNow();
    p = r->probe();
    EXPECT_EQ(p.worldsCreated, 2);
    EXPECT_FLOAT_EQ(*p.frameBudget, 100.f);
    EXPECT_TRUE(p.governed);
    EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(WorldRendererTest, AMemoryBudgetTheProcessAlreadyExceedsKeepsTheScaleFromGrowing)
{
    // This CPU device starts at its floor and grows within a few readings where the frames are
    // cheap, as a small view's are; a budget of 1 MB leaves no room for any larger scale.
    auto budgeted = make(VelmoraWorldAppearance::light, vw_abi_version, [](WorldRenderer::Options& o) { o.memoryBudgetMegabytes = 1; });
    auto free = make();
    size(*budgeted, 64, 36);
    size(*free, 64, 36);
    auto growing = [&] {
        const auto p = free->probe();
        return p.framesPublished < 5 || p.renderScale <= 0.35f;
    };
    // Until the world without a budget has grown, then as many frames again.
    for (int i = 0, after = 0; i < 600 && after < 40; ++i, after += growing() ? 0 : 1) {
        clock.advance(0.02);
        budgeted->stepNow();
        free->stepNow();
    }
    const auto held = budgeted->probe(), grown = free->probe();
    ASSERT_GT(grown.renderScale, 0.35f) << "the frames had room to grow";
    EXPECT_TRUE(held.memoryBudgeted);
    EXPECT_FALSE(grown.memoryBudgeted);
    EXPECT_TRUE(held.governed);
    EXPECT_GT(held.framesPublished, 10);
    EXPECT_FLOAT_EQ(held.renderScale, 0.35f);
    // The budget goes with a world made again (another appearance).
    budgeted->write([](WorldRenderer::Shared& s) { s.appearance = VelmoraWorldAppearance::dark; });
    budgeted->stepNow();
    EXPECT_EQ(budgeted->probe().worldsCreated, 2);
    EXPECT_TRUE(budgeted->probe().memoryBudgeted);
    EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(WorldRendererTest, ACoreShareHoldsNewFramesUntilTheLastOnesCostFits)
{
    auto r = makeShared(0.05);
    std::atomic<int> drawn {0};
    r->write([&](WorldRenderer::Shared& s) { s.frameCallback = [&](const VelmoraWorldFrame&) { ++drawn; }; });
    size(*r, 64, 36);
    // Ready comes first, however much the build and its frames cost.
    processCPU = 30;
    frameCost = 10;
    for (int i = 0; i < 400 && r->probe().presentedFrames < 2; ++i) {
        clock.advance(0.1);
        r->stepNow();
    }
    ASSERT_EQ(readies, 1);
    ASSERT_EQ(r->probe().framesHeld, 0);
    // Those are not charged: the next draws at once, and it costs a second of CPU.
    untilFinished(*r);
    const int before = drawn;
    frameCost = 1;
    clock.advance(0.1);
    for (int i = 0; i < 400 && drawn == before; ++i)
        r->stepNow();
    ASSERT_EQ(drawn, before + 1);
    frameCost = 0;
    untilFinished(*r);
    // So the next comes once 20 s have passed (5 % of one core).
    const int held = r->probe().framesHeld;
    for (int i = 0; i < 199; ++i) {
        clock.advance(0.1);
        r->stepNow();
    }
    EXPECT_EQ(drawn, before + 1);
    EXPECT_EQ(r->probe().framesHeld, held + 199);
    EXPECT_NEAR(r->probe().lastTimeStep, 0.1, 1e-6) << "the world steps on while its frames are held";
    clock.advance(0.2);
    // Now it draws (a ring still busy with earlier frames may ask for a few more ticks).
    for (int i = 0; i < 400 && drawn == before + 1; ++i)
        r->stepNow();
    EXPECT_EQ(drawn, before + 2);
    EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(WorldRendererTest, ACoreShareChargesTheWorldOnlyWhatItsFramesCost)
{
    // The rest of the app spends 5 % of a core all along, more than the 3 % share. Over 20 s of
    // ticks at 10 a second, frames that cost 2 ms draw at every tick, frames of 30 ms once a
    // second and frames of 300 ms once in 10 s.
    struct Case {
        double cost;
        int frames;
    };
    for (const Case& c : std::vector<Case> {{0.002, 200}, {0.03, 20}, {0.3, 2}}) {
        auto r = makeShared(0.03);
        std::atomic<int> drawn {0};
        r->write([&](WorldRenderer::Shared& s) { s.frameCallback = [&](const VelmoraWorldFrame&) { ++drawn; }; });
        size(*r, 64, 36);
        for (int i = 0; i < 400 && r->probe().presentedFrames < 2; ++i) {
            clock.advance(0.1);
            r->stepNow();
        }
        ASSERT_EQ(r->probe().presentedFrames, 2);
        untilFinished(*r);
        const int before = drawn;
        frameCost = c.cost;
        for (int i = 0; i < 200; ++i) {
            clock.advance(0.1);
            processCPU = processCPU + 0.005;
            r->stepNow();
            untilFinished(*r);
        }
        EXPECT_NEAR(drawn - before, c.frames, c.frames / 10 + 0.5) << c.cost << " s a frame";
    }
    EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(WorldRendererTest, AResizeAfterManyFramesShowsTheNewSizeAtOnce)
{
    auto r = make();
    size(*r, 64, 36);
    for (int i = 0; i < 100; ++i) {
        clock.advance(1.0 / 60);
        r->stepNow();
    }
    ASSERT_GT(r->probe().framesPublished, 50);
    // The new size's frames count from one again; they show, not only once they pass the old count.
    size(*r, 48, 28);
    // The governor may move the scale meanwhile (cheap frames on this CPU device): the picture is
    // the new size's at the scale of the moment.
    const auto wanted = [&] { return testing::sceneSize(QSize(48, 28), r->probe().renderScale); };
    auto frame = r->newestFrame();
    for (int i = 0; i < 20 && (!frame || frame->size() != wanted()); ++i) {
        clock.advance(1.0 / 60);
        r->stepNow();
        frame = r->newestFrame();
    }
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size(), wanted());
    EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(WorldRendererTest, AReducedSceneReachesTheMailboxAtItsOwnSizeForTheViewToStretch)
{
    halveNext = true;
    auto r = make(VelmoraWorldAppearance::light, vw_abi_version, [](WorldRenderer::Options& o) { o.render = halvingOnce; });
    size(*r, 64, 36);
    std::shared_ptr<const QImage> frame;
    for (int i = 0; i < 20 && (!frame || frame->width() == 64); ++i) {
        clock.advance(1.0 / 60);
        r->stepNow();
        frame = r->newestFrame();
    }
    ASSERT_TRUE(frame) << (errors.empty() ? "" : errors[0]);
    ASSERT_FLOAT_EQ(r->probe().renderScale, 0.5f);
    // The tests' device is lavapipe, a CPU device: it hands its half-scale scene over unstretched.
    EXPECT_EQ(frame->size(), QSize(32, 18));
    // Opaque, in the format the software scene graph draws as it is, whatever its size.
    EXPECT_EQ(frame->format(), QImage::Format_RGB32);
    for (int y = 0; y < frame->height(); ++y)
        for (int x = 0; x < frame->width(); ++x)
            ASSERT_EQ(qAlpha(frame->pixel(x, y)), 255) << x << "," << y;
    EXPECT_TRUE(errors.empty()) << errors[0];
}

TEST_F(WorldRendererTest, AReducedSceneGoesStraightIntoAnImageOfItsOwnSize)
{
    fullNext = true;
    auto r = make(VelmoraWorldAppearance::light, vw_abi_version, [](WorldRenderer::Options& o) { o.render = halvingOnce; });
    size(*r, 64, 36);
    // Full frames, each still held as a scene graph holds what it shows: each takes an image.
    std::vector<std::shared_ptr<const QImage>> shown;
    for (int i = 0; i < 40 && r->probe().frameImages < 3; ++i) {
        clock.advance(1.0 / 60);
        r->stepNow();
        if (auto frame = r->newestFrame(); frame && (shown.empty() || shown.back() != frame))
            shown.push_back(frame);
    }
    ASSERT_EQ(r->probe().frameImages, 3) << (errors.empty() ? "" : errors[0]);
    // Full frames too come in the format the software scene graph draws, channels in their
    // places: the day sky over the top rows is blue, not the red a swap of channels would give.
    for (const auto& full : shown) {
        EXPECT_EQ(full->format(), QImage::Format_RGB32);
        EXPECT_TRUE(topRowIsBlue(*full));
    }
    shown.clear();
    // Reduced scenes are copies of their own: the first goes through a full-size image, the next
    // straight into images of their own size, and the full-size ones go.
    halveNext = true;
    std::shared_ptr<const QImage> frame;
    for (int i = 0; i < 20 && (!frame || frame->width() == 64); ++i) {
        clock.advance(1.0 / 60);
        r->stepNow();
        frame = r->newestFrame();
    }
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->size(), QSize(32, 18));
    // The mailbox gave up the last full frame with the first reduced one: gone by the next.
    for (int i = 0; i < 3; ++i) {
        clock.advance(1.0 / 60);
        r->stepNow();
    }
    EXPECT_EQ(r->newestFrame()->size(), QSize(32, 18));
    EXPECT_EQ(r->probe().frameImages, 0);
    // Each the world's picture, in the shown format: the day sky over the top row is blue.
    EXPECT_EQ(r->newestFrame()->format(), QImage::Format_RGB32);
    EXPECT_TRUE(topRowIsBlue(*r->newestFrame()));
    // Nobody holds a reduced frame past the next: two images take them all, frame after frame.
    frame.reset();
    for (int i = 0; i < 6; ++i) {
        clock.advance(1.0 / 60);
        r->stepNow();
    }
    EXPECT_GE(r->probe().reducedImages, 1);
    EXPECT_LE(r->probe().reducedImages, 2);
    EXPECT_TRUE(errors.empty()) << errors[0];
}

} // namespace
} // namespace tarvik
