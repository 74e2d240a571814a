// The render thread's budgets: the frame budget from the requested and the display's rate, the
// memory budget, the core share, and frames of a new size or a reduced scene.

#include "WorldRendererFixture.h"

namespace tarvik {
namespace {

TEST_F(WorldRendererTest, TheWorldGetsAFrameBudgetFromTheRequestedAndTheDisplaysRate)
{
    struct Case {
        int fps, display;
        std::optional<float> budget;
    };
    for (const Case& c : std::vector<Case> {{60, 0, 1000.f / 60}, {60, 30, 1000.f / 30}, {30, 120, 1000.f / 30}, {10, 60, 100.f}, {0, 60, std::nullopt}})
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
    for (int i = 0; i < 400 && !r->probe().ready; ++i) {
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
        for (int i = 0; i < 400 && !r->probe().ready; ++i) {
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
