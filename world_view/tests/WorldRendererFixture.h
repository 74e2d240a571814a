#pragma once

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

inline QGuiApplication& app()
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

inline int32_t abiFour() { return 4; }

// A library that draws the first frame and then never finds a drawable.
inline std::atomic<int> renders {0};
inline int32_t firstFrameOnly(VwWorld* world) { return renders++ == 0 ? vw_world_render(world) : 1; }
// Stands for a governor that has stepped down: the next frame drawn is at half scale.
inline std::atomic<bool> halveNext {false};
// Pins the next frame at full scale, the governor off: a CPU device's governor starts at its floor.
inline std::atomic<bool> fullNext {false};
inline int32_t halvingOnce(VwWorld* world)
{
    if (fullNext.exchange(false))
        vw_world_set_render_scale(world, 1.0f);
    if (halveNext.exchange(false))
        vw_world_set_render_scale(world, 0.5f);
    return vw_world_render(world);
}

// Draws until the test holds it back, counting the frames submitted.
inline std::atomic<bool> recordNothing {false};
inline std::atomic<uint64_t> submitted {0};
inline int32_t recordUnlessHeld(VwWorld* world)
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
inline constexpr uint32_t kAwaitedWidth = 64, kAwaitedHeight = 36;
inline int32_t awaitNewestFinished(VwWorld* world)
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
inline bool topRowIsBlue(const QImage& frame)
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
inline std::atomic<double> processCPU {0};
inline std::atomic<double> frameCost {0};
inline int32_t costlyRender(VwWorld* world)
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
} // namespace tarvik
