#include "ride/recording/RideRenderCollector.h"

#include "foundation/Json.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace tarvik {
namespace {

RideRenderCollector::Frame frame(double t, int fps = 60, int hz = 120)
{
    return {t, fps, hz, 1920, 1080, 4.0, 1.0};
}

// Feeds `intervals` frames `dt` apart after a first frame.
void feed(RideRenderCollector& c, const Uuid& source, int intervals, double dt, int fps = 60, int hz = 120)
{
    double t = 100;
    c.record(frame(t, fps, hz), source);
    for (int i = 0; i < intervals; ++i) c.record(frame(t += dt, fps, hz), source);
}

TEST(RideRenderCollectorTest, NeedsThirtyIntervals)
{
    RideRenderCollector c;
    auto source = Uuid::random();
    feed(c, source, 29, 0.01665);
    EXPECT_FALSE(c.snapshot("1.0"));
    c.record(frame(100 + 30 * 0.01665), source);
    auto render = c.snapshot("1.0");
    ASSERT_TRUE(render);
    EXPECT_NEAR(*render->fpsMedian, 10000 / 166.5, 1e-9);
    EXPECT_EQ(render->droppedFramePct, 0);
    EXPECT_EQ(render->resolution, "1920x1080");
    EXPECT_EQ(render->displayHz, 120);
    EXPECT_EQ(render->gpuFrameMs, 4.0);
    EXPECT_EQ(render->appVersion, "1.0");
    EXPECT_FALSE(render->gpu);
    c.reset();
    EXPECT_FALSE(c.snapshot("1.0"));
}

// The device's name rides with every snapshot, cut to 128 characters; the first name given holds
// for the process, through resets and later worlds.
TEST(RideRenderCollectorTest, TheDevicesNameIsKeptForTheProcess)
{
    RideRenderCollector c;
    const std::string longName = "llvmpipe (LLVM 15.0.6, 256 bits) " + std::string(100, 'x') + "Ã©tail";
    c.noteGpu(longName);
    c.noteGpu("a second device");
    feed(c, Uuid::random(), 30, 0.01665);
    auto render = c.snapshot("1.0");
    ASSERT_TRUE(render);
    ASSERT_TRUE(render->gpu);
    EXPECT_EQ(*render->gpu, longName.substr(0, 128));
    c.reset();
    feed(c, Uuid::random(), 30, 0.01665);
    EXPECT_EQ(c.snapshot("1.0")->gpu, longName.substr(0, 128));
}

TEST(RideRenderCollectorTest, DroppedFramesAgainstTheExpectedRate)
{
    struct Case {
        int fps;
        int hz;
        double dt;
        double dropped;
    };
    for (auto [fps, hz, dt, dropped] : {Case {60, 120, 0.026, 100}, Case {60, 120, 0.024, 0}, Case {120, 60, 0.026, 100},
                                        Case {120, 60, 0.024, 0}}) {
        RideRenderCollector c;
        feed(c, Uuid::random(), 30, dt, fps, hz);
        EXPECT_EQ(c.snapshot(std::nullopt)->droppedFramePct, dropped) << fps << " " << hz << " " << dt;
    }
}

TEST(RideRenderCollectorTest, UnmeasuredFramesRestartTheChain)
{
    RideRenderCollector c;
    auto source = Uuid::random();
    feed(c, source, 30, 0.05, 15); // below 20 fps: never measured
    EXPECT_FALSE(c.snapshot(std::nullopt));
    c.record(frame(0), source);
    c.record(frame(1.5), source);      // a pause of a second or more
    c.record(frame(1.51, 30), source); // another rate
    EXPECT_FALSE(c.snapshot(std::nullopt));

    auto clamp = frame(0);
    clamp.renderScale = -1;
    clamp.displayHz = 2000;
    c.record(clamp, source);
    for (int i = 1; i <= 30; ++i) {
        clamp.timestamp = i * 0.01;
        c.record(clamp, source);
    }
    auto render = c.snapshot(std::nullopt);
    ASSERT_TRUE(render);
    EXPECT_EQ(render->renderScale, 0);
    EXPECT_EQ(render->displayHz, 1000);
}

TEST(RideRenderTest, ColumnRoundTripAndBrokenText)
{
    RideRender render;
    render.fpsMedian = 59.5;
    render.gpu = "";
    render.displayHz = 60;
    EXPECT_EQ(RideRender::column(render), R"({"fpsMedian":59.5,"gpu":"","displayHz":60})");
    EXPECT_EQ(RideRender::decode(RideRender::column(render)), render);
    EXPECT_FALSE(RideRender::decode(std::string("{broken")));
    EXPECT_FALSE(RideRender::column(std::nullopt));
    EXPECT_EQ(render.payload().dump(), R"({"fpsMedian":59.5,"displayHz":60})");
}

std::atomic<long> framesRecorded {0};

// Run at exit after the statics made since it was registered are gone: holds the exit until the
// thread has recorded a thousand frames more.
void waitForMoreFrames()
{
    const long from = framesRecorded;
    while (framesRecorded < from + 1000) std::this_thread::yield();
}

// A world's render thread may still report a frame while the process exits, after the statics
// made since main began are gone: the shared collector is still there to take it, and the process
// ends cleanly.
TEST(RideRenderCollectorTest, TheSharedCollectorTakesFramesWhileTheProcessExits)
{
    EXPECT_EXIT(
        {
            std::atexit(waitForMoreFrames);
            std::thread([] {
                // Worlds coming and going: each source is remembered, then forgotten.
                std::vector<Uuid> sources(16);
                for (Uuid& source : sources) source = Uuid::random();
                for (double t = 0;; t += 0.016) {
                    for (const Uuid& source : sources) RideRenderCollector::shared().record(frame(t), source);
                    for (const Uuid& source : sources) RideRenderCollector::shared().record(frame(t, 10), source);
                    ++framesRecorded;
                }
            }).detach();
            while (framesRecorded == 0) std::this_thread::yield();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace tarvik
