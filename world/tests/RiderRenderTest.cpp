#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "core/World.h"
#include "gpu/Device.h"
#include "gpu/Texture.h"
#include "render/RiderPass.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;

// A rider in a red jersey on the straight road.
std::unique_ptr<World> build(gpu::Device &device, bool dark, uint32_t w = 320, uint32_t h = 180) {
    WorldStyle style = testing::lowestStyle(dark);
    style.quality.rider_detail = 1; // the finest level up close, where the prints show
    style.rider_colors = rider::RiderColors::fromSrgb(0xd03a2a, 0x202020, 0x2a6fd0);
    return testing::buildWorld(device, testing::straightRoad(), w, h, style);
}

// The share of pixels in the box whose red clearly leads: the rider's red jersey.
double jerseyShare(const testing::Image &img, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    size_t n = 0, all = 0;
    for (uint32_t y = y0; y < y1; ++y)
        for (uint32_t x = x0; x < x1; ++x, ++all) {
            const uint8_t *p = img.at(x, y);
            if (p[0] > p[1] + 60 && p[0] > p[2] + 60) ++n;
        }
    return all ? double(n) / double(all) : 0;
}

TEST_F(GpuTest, TheBuiltInRiderIsDrawnInItsKitFromBehindAndFromTheSide) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "light");
        auto world = build(device(), dark);
        ASSERT_TRUE(world);
        EXPECT_GT(world->drawing().riderTriangleCount(), 1000u);
        auto chase = testing::renderWorld(device(), *world, 1, 100);
        testing::writePng(chase, testing::outputDir() + (dark ? "/rider-chase-dusk.png" : "/rider-chase-light.png"));
        // The jersey fills part of the picture's middle, where the chase camera has the rider.
        EXPECT_GT(jerseyShare(chase, 130, 70, 190, 130), dark ? 0.01 : 0.05);
        // Nothing of it above the rider, where the sky is (the woods beside the road turn orange at dusk).
        EXPECT_EQ(jerseyShare(chase, 120, 0, 200, 40), 0);
        world->setCamera(CameraMode::Side);
        for (int i = 0; i < 80; ++i) world->update({100.0 + 0.1 * i, 3, 80, 150, false}, 0.05f);
        auto side = testing::renderWorld(device(), *world, 1, 108);
        testing::writePng(side, testing::outputDir() + (dark ? "/rider-side-dusk.png" : "/rider-side-light.png"));
        EXPECT_GT(jerseyShare(side, 0, 0, 320, 180), 0.002);
    }
}

TEST_F(GpuTest, TheRiderUpCloseShowsThePrintOnTheBack) {
    auto world = build(device(), false, 960, 540);
    ASSERT_TRUE(world);
    auto img = testing::renderWorld(device(), *world, 1, 100);
    testing::writePng(img, testing::outputDir() + "/rider-close-light.png");
    // The lettering: off-white on the red jersey's lower back, below the helmet.
    size_t light = 0;
    for (uint32_t y = 295; y < 340; ++y)
        for (uint32_t x = 445; x < 492; ++x) {
            const uint8_t *p = img.at(x, y);
            if (p[0] > 200 && p[1] > 190 && p[2] > 180) ++light;
        }
    EXPECT_GT(light, 3u);
}

TEST_F(GpuTest, ANewKitRepaintsTheRider) {
    auto world = build(device(), false);
    ASSERT_TRUE(world);
    auto red = testing::renderWorld(device(), *world, 1, 100);
    // Two kits before the next frame: the second wins, and the first's write is never left
    // pointing at a buffer that went.
    world->setRiderColors(rider::RiderColors::fromSrgb(0x2040c0, 0x202020, 0x2a6fd0));
    world->setRiderColors(rider::RiderColors::fromSrgb(0x20c040, 0x202020, 0x2a6fd0));
    auto green = testing::renderWorld(device(), *world, 1, 100);
    EXPECT_GT(jerseyShare(red, 130, 70, 190, 130), 0.05);
    EXPECT_EQ(jerseyShare(green, 130, 70, 190, 130), 0);
}

// The fabric's relief is left out on a CPU device only; the switch overrides the device either way.
TEST(RiderRelief, IsLeftOutOnACpuDeviceUnlessTheSwitchSaysOtherwise) {
    struct Case {
        bool software;
        const char *env;
        bool relief;
    } cases[] = {{true, nullptr, false}, {false, nullptr, true}, {true, "on", true}, {false, "off", false}, {true, "auto", false}, {false, "auto", true}};
    for (const Case &c : cases) {
        testing::ScopedPicture env(&WorldSwitches::Picture::riderRelief, c.env, "on");
        gpu::DeviceFeatures features;
        features.software = c.software;
        EXPECT_EQ(renderer::RiderPass::reliefOn(features, WorldSwitches::defaults().picture), c.relief) << c.software << " " << (c.env ? c.env : "(unset)");
    }
}

// Where a colour shows in a frame: how many pixels, their mean row and their rows' bounds.
struct Patch {
    size_t count = 0;
    double meanY = 0;
    uint32_t y0 = ~0u, y1 = 0;
};

template <typename Test> Patch patchOf(const testing::Image &img, Test test) {
    Patch p;
    for (uint32_t y = 0; y < img.height; ++y)
        for (uint32_t x = 0; x < img.width; ++x) {
            const uint8_t *c = img.at(x, y);
            if (!test(int(c[0]), int(c[1]), int(c[2]))) continue;
            ++p.count;
            p.meanY += y;
            p.y0 = std::min(p.y0, y), p.y1 = std::max(p.y1, y);
        }
    if (p.count) p.meanY /= double(p.count);
    return p;
}

// The rider from the side in a red jersey with magenta side panels, cuffs and collar (design 0)
// and blue shorts, colours that nothing else in the scene has by day.
testing::Image kitSeenFromTheSide(gpu::Device &device, bool dark, bool *relief) {
    WorldStyle style = testing::lowestStyle(dark);
    style.quality.rider_detail = 1;
    style.rider_colors = rider::RiderColors::fromSrgb(0xd02020, 0xd020d0, 0xe0e0e0)
                             .withJersey(0, {0xd02020, 0xd020d0, 0xd020d0})
                             .withBib(0, {0x2020e0, 0x2020e0});
    auto world = testing::buildWorld(device, testing::straightRoad(), 640, 360, style);
    if (!world) return {};
    *relief = world->drawing().riderPass()->relief();
    world->setCamera(CameraMode::Side);
    for (int i = 0; i < 80; ++i) world->update({100.0 + 0.1 * i, 3, 80, 150, false}, 0.05f);
    auto img = testing::renderWorld(device, *world, 1, 108);
    testing::writePng(img, testing::outputDir() + "/rider-kit-" + (*relief ? "relief" : "plain") + (dark ? "-dusk.png" : "-light.png"));
    return img;
}

// This CPU device draws the kit's fabric without its relief, and the rider still wears its kit:
// jersey, side panels and shorts in their colours and where they belong, by day and at dusk as
// the rider with the relief does, within a reference image's tolerance.
TEST_F(GpuTest, OnACpuDeviceTheKitKeepsItsColoursWithoutTheFabricsRelief) {
    ASSERT_TRUE(device().features().software);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "light");
        bool plainRelief = true, fullRelief = false;
        const testing::Image plain = kitSeenFromTheSide(device(), dark, &plainRelief);
        testing::Image full;
        {
            testing::ScopedPicture on(&WorldSwitches::Picture::riderRelief, true);
            full = kitSeenFromTheSide(device(), dark, &fullRelief);
        }
        EXPECT_FALSE(plainRelief);
        EXPECT_TRUE(fullRelief);
        ASSERT_EQ(plain.rgba.size(), full.rgba.size());
        ASSERT_FALSE(plain.rgba.empty());
        size_t off = 0;
        for (size_t i = 0; i < plain.rgba.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(int(plain.rgba[i + c]) - int(full.rgba[i + c])) > 4) {
                    ++off;
                    break;
                }
        EXPECT_LE(off, std::max<size_t>(8, plain.rgba.size() / 4 / 1000));
        if (dark) continue; // the dusk light tints every colour of the scene
        const Patch jersey = patchOf(plain, [](int r, int g, int b) { return r > 2 * g && r > 2 * b && r > g + 70; });
        const Patch panels = patchOf(plain, [](int r, int g, int b) { return r > g + 60 && b > g + 60 && std::abs(r - b) < 70; });
        const Patch shorts = patchOf(plain, [](int r, int g, int b) { return b > r + 70 && b > g + 70; });
        EXPECT_GT(jersey.count, 600u);
        EXPECT_GT(panels.count, 150u);
        EXPECT_GT(shorts.count, 150u);
        // The shorts below the jersey, the panels and cuffs on it.
        EXPECT_GT(shorts.meanY, jersey.meanY + 15);
        EXPECT_GE(panels.meanY, jersey.y0);
        EXPECT_LE(panels.meanY, jersey.y1);
    }
}

// The two pictures' colour differences, summed over every pixel and channel.
uint64_t summedDifference(const testing::Image &a, const testing::Image &b) {
    uint64_t n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) n += uint64_t(std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
    return n;
}

// Below half scale a CPU device draws the rider's shadow into a map of a quarter of the texels;
// the shadow falls as it did, and back at full scale the full map returns. A real GPU, or the
// choice switched off, keeps the full map at every scale.
TEST_F(GpuTest, BelowHalfScaleACpuDeviceCastsTheRidersShadowFromASmallerMap) {
    auto world = [&](bool shadow) {
        WorldStyle style = testing::lowestStyle(false);
        style.quality.rider_shadow = shadow;
        style.rider_colors = rider::RiderColors::fromSrgb(0xd03a2a, 0x202020, 0x2a6fd0);
        return testing::buildWorld(device(), testing::straightRoad(), 640, 360, style);
    };
    auto unshadowed = world(false);
    ASSERT_TRUE(unshadowed);
    unshadowed->setRenderScale(0.35f);
    const testing::Image none = testing::renderWorld(device(), *unshadowed, 1, 100);
    std::optional<testing::Image> fullMap;
    for (const bool scaled : {false, true}) {
        SCOPED_TRACE(scaled ? "scaled" : "full map");
        std::optional<testing::ScopedPicture> off;
        if (!scaled) off.emplace(&WorldSwitches::Picture::shadowMapScaled, false);
        auto w = world(true);
        ASSERT_TRUE(w);
        EXPECT_EQ(w->drawing().riderShadow()->width(), 1024u);
        w->setRenderScale(0.35f);
        const uint32_t side = scaled && device().features().software ? 512u : 1024u;
        EXPECT_EQ(w->drawing().riderShadow()->width(), side);
        EXPECT_EQ(w->drawing().riderShadow()->height(), side);
        const testing::Image img = testing::renderWorld(device(), *w, 2, 100);
        ASSERT_EQ(img.rgba.size(), none.rgba.size());
        if (!fullMap) {
            fullMap = img;
            // The shadow shows: on the road beside the rider, and on the rider.
            EXPECT_GT(summedDifference(img, none), 20000u);
            continue;
        }
        testing::writePng(img, testing::outputDir() + "/rider-shadow-small-map.png");
        testing::writePng(*fullMap, testing::outputDir() + "/rider-shadow-full-map.png");
        // The same shadow, its edges a little softer.
        if (device().features().software) {
            EXPECT_GT(summedDifference(img, *fullMap), 0u);
        }
        EXPECT_LT(summedDifference(img, *fullMap), summedDifference(*fullMap, none) / 4);
        w->setRenderScale(1.0f);
        EXPECT_EQ(w->drawing().riderShadow()->width(), 1024u);
        testing::renderWorld(device(), *w, 1, 100);
    }
}

} // namespace
} // namespace vw
