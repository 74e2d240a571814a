#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "core/World.h"
#include "core/testing/WorldInternals.h"
#include "gpu/Device.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Texture.h"
#include "render/Renderer.h"
#include "render/RiderPass.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;

WorldStyle riderStyle(bool dark) {
    WorldStyle style = testing::lowestStyle(dark);
    style.quality.rider_shadow = true;
    style.quality.rider_detail = 1;
    style.rider_colors = rider::RiderColors::fromSrgb(0xd03a2a, 0x202020, 0x2a6fd0)
                             .withJersey(2, {0xd03a2a, 0xf2f2f2, 0x202020})
                             .withBib(1, {0x181b23, 0xe8c020});
    return style;
}

// Renders one frame as the world stands, without stepping it.
testing::Image frame(gpu::Device &device, World &world, const std::function<void()> &beforeRender = {}) {
    gpu::Texture target(device, "test frame", world.frameWidth(), world.frameHeight(), VK_FORMAT_R8G8B8A8_SRGB, 1,
                        gpu::TextureRenderAttachment | gpu::TextureCopySrc);
    gpu::Buffer readback(device, "test readback", uint64_t(world.frameWidth()) * world.frameHeight() * 4, gpu::BufferMapRead | gpu::BufferCopyDst, true);
    if (beforeRender) beforeRender();
    world.render(target, [&](gpu::CommandEncoder &enc) { enc.copyTextureToBuffer(target, readback, world.frameWidth() * 4); });
    device.waitIdle();
    testing::Image img {world.frameWidth(), world.frameHeight(), {}};
    img.rgba.resize(size_t(world.frameWidth()) * world.frameHeight() * 4);
    std::memcpy(img.rgba.data(), readback.mapped(), img.rgba.size());
    return img;
}

// Steps the world `steps` times from `from` at the speed and cadence (0.05 s each).
double ride(World &world, double from, float speed, float cadence, int steps) {
    double d = from;
    for (int i = 0; i < steps; ++i) {
        d += speed * 0.05;
        world.update({d, speed, cadence, cadence > 0 ? 180.0f : 0.0f, false}, 0.05f);
    }
    return d;
}

// Pixels in the box whose red clearly leads: the red jersey.
size_t redPixels(const testing::Image &img, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1) {
    size_t n = 0;
    for (uint32_t y = y0; y < y1; ++y)
        for (uint32_t x = x0; x < x1; ++x) {
            const uint8_t *p = img.at(x, y);
            n += p[0] > p[1] + 60 && p[0] > p[2] + 60;
        }
    return n;
}

size_t differing(const testing::Image &a, const testing::Image &b) {
    size_t n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4)
        n += std::abs(int(a.rgba[i]) - int(b.rgba[i])) + std::abs(int(a.rgba[i + 1]) - int(b.rgba[i + 1])) +
                 std::abs(int(a.rgba[i + 2]) - int(b.rgba[i + 2])) >
             24;
    return n;
}

TEST_F(GpuTest, TheRiderStandsAtRestAndPedalsWhenRiding) {
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "light");
        auto world = testing::buildWorld(device(), testing::straightRoad(), 320, 180, riderStyle(dark));
        ASSERT_TRUE(world);
        world->setCamera(CameraMode::Side);
        ride(*world, 100, 0, 0, 60);
        EXPECT_EQ(WorldInternals::rider(*world).animation.stopBlend, 1);
        auto rest = frame(device(), *world);
        testing::expectMatchesReference(rest, "riders", dark ? "rest-side-dusk" : "rest-side");
        EXPECT_GT(redPixels(rest, 0, 0, 320, 180), 150u);

        ride(*world, 100, 8, 90, 80);
        EXPECT_EQ(WorldInternals::rider(*world).animation.stopBlend, 0);
        EXPECT_LT(WorldInternals::rider(*world).animation.coastBlend, 0.05f);
        auto pedalling = frame(device(), *world);
        testing::expectMatchesReference(pedalling, "riders", dark ? "pedalling-side-dusk" : "pedalling-side");
        EXPECT_GT(redPixels(pedalling, 0, 0, 320, 180), 150u);
        EXPECT_GT(differing(rest, pedalling), 200u); // the stand and the pedalling pose differ
    }
}

// Pixels in the box of a colour: yellow (the shorts' accent) or near-white (the chest band).
size_t pixelsLike(const testing::Image &img, bool yellow) {
    size_t n = 0;
    for (uint32_t y = 0; y < img.height; ++y)
        for (uint32_t x = 0; x < img.width; ++x) {
            const uint8_t *p = img.at(x, y);
            n += yellow ? (p[0] > 150 && p[1] > 110 && p[2] < 70) : (p[0] > 200 && p[1] > 200 && p[2] > 200);
        }
    return n;
}

TEST_F(GpuTest, TheKitDesignsShowOnTheRiderUpClose) {
    auto world = testing::buildWorld(device(), testing::straightRoad(), 960, 540, riderStyle(false));
    ASSERT_TRUE(world);
    world->setCamera(CameraMode::Side);
    const double d = ride(*world, 100, 8, 90, 80);
    auto banded = frame(device(), *world);
    testing::writePng(banded, testing::outputDir() + "/riders-kit-close.png");
    // Plain shorts and a plain jersey of the same colours: the band and the side stripe go.
    world->setRiderColors(riderStyle(false).rider_colors.withJersey(3, {0xd03a2a, 0xd03a2a, 0xd03a2a}).withBib(0, {0x181b23, 0xe8c020}));
    world->update({d, 8, 90, 180, false}, 0); // the kit reaches the shader with the next pose
    auto plain = frame(device(), *world);
    testing::writePng(plain, testing::outputDir() + "/riders-kit-close-plain.png");
    EXPECT_GT(differing(banded, plain), 800u);
    EXPECT_GT(pixelsLike(plain, true), 8u); // the grippers stay
}

// The largest channel difference of two pictures and how many pixels differ at all.
std::pair<int, size_t> apartBy(const testing::Image &a, const testing::Image &b) {
    int largest = 0;
    size_t pixels = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int d = 0;
        for (size_t c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        largest = std::max(largest, d);
        pixels += d > 0;
    }
    return {largest, pixels};
}

// Each kit design draws through fabric pipelines made for it, which leave the other designs out,
// and a new kit's designs replace the old designs' pipelines.
TEST_F(GpuTest, EachKitDesignDrawsThroughPipelinesOfItsOwn) {
    const auto live = [&](const std::string &label) { return testing::livePipelines(device(), label); };
    WorldStyle style = testing::lowestStyle(false);
    style.quality.rider_detail = 1;
    auto world = testing::buildWorld(device(), testing::straightRoad(), 480, 270, style);
    ASSERT_TRUE(world);
    world->setCamera(CameraMode::Side);
    const double d = ride(*world, 100, 8, 90, 80);
    // Every jersey design, the bib's two among them; colours far apart so that each mask shows.
    const std::pair<uint8_t, uint8_t> designs[] = {{0, 1}, {1, 0}, {2, 1}, {3, 0}, {4, 1}, {0, 0}};
    std::vector<testing::Image> pictures;
    for (const auto [jersey, bib] : designs) {
        SCOPED_TRACE(::testing::Message() << "jersey " << int(jersey) << ", bib " << int(bib));
        world->setRiderColors(rider::RiderColors::fromSrgb(0xd02020, 0x20d020, 0xe0e0e0)
                                  .withJersey(jersey, {0xd02020, 0x20d020, 0x2020e0})
                                  .withBib(bib, {0x202020, 0xe0e020}));
        world->update({d, 8, 90, 180, false}, 0); // the kit reaches the shader with the next pose
        const testing::Image own = frame(device(), *world);
        EXPECT_EQ(live("skinned rider"), 1u) << "the old designs' pipelines are gone";
        pictures.push_back(own);
    }
    testing::writePng(pictures[2], testing::outputDir() + "/rider-design-2-bib-1.png");
    // The designs show in the view: each picture differs from the one before.
    for (size_t i = 1; i < pictures.size(); ++i) EXPECT_GT(apartBy(pictures[i - 1], pictures[i]).second, 40u) << i;
}

TEST_F(GpuTest, TheSlotsHideThinsTheRiderOut) {
    auto world = testing::buildWorld(device(), testing::straightRoad(), 320, 180, riderStyle(false));
    ASSERT_TRUE(world);
    world->setCamera(CameraMode::Side);
    ride(*world, 100, 8, 90, 80);
    std::vector<size_t> red;
    for (float hide : {0.0f, 0.5f, 1.0f}) {
        auto img = frame(device(), *world, [&] { device().writeBuffer(*world->drawing().frame().modelsBuffer, 64, &hide, 4); });
        red.push_back(redPixels(img, 0, 0, 320, 180));
        if (hide == 0.5f) testing::writePng(img, testing::outputDir() + "/riders-thinned-half.png");
    }
    ASSERT_GT(red[0], 150u);
    EXPECT_NEAR(double(red[1]) / double(red[0]), 0.5, 0.15); // the dither keeps about half
    EXPECT_EQ(red[2], 0u);
}

TEST_F(GpuTest, TheRiderStepsBesideTheBike) {
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    auto world = testing::buildWorld(device(), testing::straightRoad(), 320, 180, riderStyle(false));
    ASSERT_TRUE(world);
    world->setCamera(CameraMode::Side);
    ride(*world, 100, 0, 0, 20);
    auto onTheBike = frame(device(), *world);
    world->setBesideBike(true);
    ride(*world, 100, 0, 0, 20); // the blend reaches 1 after half a second
    EXPECT_EQ(WorldInternals::rider(*world).besideFade, 1);
    auto beside = frame(device(), *world);
    testing::expectMatchesReference(beside, "riders", "beside-side");
    EXPECT_GT(differing(onTheBike, beside), 200u);
}

TEST_F(GpuTest, TheCranksTurnWithTheRide) {
    auto world = testing::buildWorld(device(), testing::straightRoad(), 320, 180, riderStyle(false));
    ASSERT_TRUE(world);
    world->setCamera(CameraMode::Side);
    double d = ride(*world, 100, 8, 90, 80);
    const float crank0 = WorldInternals::rider(*world).animation.crank;
    auto a = frame(device(), *world);
    // A quarter of a crank turn later (90 rpm: 1/6 s), the legs stand elsewhere.
    d = ride(*world, d, 8, 90, 3);
    EXPECT_GT(rider::animation::turn(WorldInternals::rider(*world).animation.crank - crank0), 1.0f);
    auto b = frame(device(), *world);
    testing::writePng(a, testing::outputDir() + "/riders-crank-a.png");
    testing::writePng(b, testing::outputDir() + "/riders-crank-b.png");
    EXPECT_GT(differing(a, b), 40u);
}

TEST_F(GpuTest, EachLevelOfDetailDrawsTheRider) {
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    auto world = testing::buildWorld(device(), testing::straightRoad(), 320, 180, riderStyle(false));
    ASSERT_TRUE(world);
    world->setCamera(CameraMode::Side);
    ride(*world, 100, 8, 90, 80);
    std::vector<testing::Image> levels;
    for (uint64_t level : {0u, 1u, 2u, 7u}) {
        SCOPED_TRACE(level);
        auto img = frame(device(), *world, [&] { WorldInternals::renderer(*world).riders().front().lod = level; });
        EXPECT_GT(redPixels(img, 0, 0, 320, 180), 150u);
        if (level <= 2) testing::expectMatchesReference(img, "riders", "lod-" + std::to_string(level));
        levels.push_back(std::move(img));
    }
    EXPECT_GT(differing(levels[0], levels[2]), 20u); // the coarse level is coarser
    EXPECT_EQ(differing(levels[2], levels[3]), 0u);  // beyond the last level: the last level
    EXPECT_GT(world->drawing().riderPass()->triangles(0), world->drawing().riderPass()->triangles(1));
    EXPECT_GT(world->drawing().riderPass()->triangles(1), world->drawing().riderPass()->triangles(2));
}

// A rider's level follows its size in the scene as drawn: below full scale the same view takes a
// coarser level, the rider near the camera and one further ahead alike.
TEST_F(GpuTest, TheRidersLevelsFollowTheirSizeAtTheRenderScale) {
    auto world = testing::buildWorld(device(), testing::straightRoad(), 1280, 720, riderStyle(false));
    ASSERT_TRUE(world);
    std::vector<RemoteRider> ahead(1);
    ahead[0].id = 5;
    ahead[0].speed = 8;
    ahead[0].cadence = 85;
    struct Case {
        float scale;
        uint64_t own, other;
    };
    for (const Case c : {Case {1.0f, 0, 1}, Case {0.5f, 1, 2}, Case {0.35f, 1, 2}, Case {1.0f, 0, 1}}) {
        SCOPED_TRACE(c.scale);
        world->setRenderScale(c.scale);
        // Each case rides the same stretch again, the other rider eight metres ahead.
        double d = 100;
        ahead[0].distance = 108;
        for (int i = 0; i < 40; ++i) {
            d += 0.4;
            ahead[0].distance += 0.4;
            world->setRemoteRiders(ahead);
            world->update({d, 8, 90, 180, false}, 0.05f);
        }
        ASSERT_EQ(world->drawing().riders().size(), 2u);
        EXPECT_EQ(world->drawing().riders()[0].lod, c.own);
        EXPECT_EQ(world->drawing().riders()[1].lod, c.other);
    }
}

// The riders take the sky behind their haze per vertex where the world's surfaces do (a CPU
// device): across a rider the view ray turns so little that riders far up the road in the haze
// look as they do with it worked out per fragment.
TEST_F(GpuTest, RidersInTheHazeLookTheSameWithTheSkyBehindItWorkedOutPerVertex) {
    auto picture = [&](const char *airByVertex, bool haze) {
        testing::ScopedPicture air(&WorldSwitches::Picture::airByVertex, airByVertex, "on");
        WorldStyle style = riderStyle(false);
        style.quality.haze = haze;
        auto world = testing::buildWorld(device(), testing::straightRoad(), 320, 180, style);
        EXPECT_TRUE(world);
        std::vector<RemoteRider> ahead(3);
        for (size_t i = 0; i < ahead.size(); ++i) {
            ahead[i].id = uint32_t(20 + i);
            ahead[i].distance = 130 + 40 * double(i);
            ahead[i].lane = -1.0f + float(i);
        }
        for (int i = 0; i < 20; ++i) {
            world->setRemoteRiders(ahead);
            world->update({100, 0, 0, 0, false}, 0.05f);
        }
        EXPECT_EQ(world->drawing().riders().size(), 4u);
        return frame(device(), *world);
    };
    const testing::Image perFragment = picture("off", true), perVertex = picture("on", true), clear = picture("off", false);
    testing::writePng(perVertex, testing::outputDir() + "/riders-haze-per-vertex.png");
    testing::writePng(perFragment, testing::outputDir() + "/riders-haze-per-fragment.png");
    size_t hazed = 0, apart = 0;
    int largest = 0;
    for (size_t i = 0; i < perFragment.rgba.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) {
            hazed += std::abs(int(perFragment.rgba[i + c]) - int(clear.rgba[i + c])) > 8;
            const int e = std::abs(int(perFragment.rgba[i + c]) - int(perVertex.rgba[i + c]));
            apart += e > 1;
            largest = std::max(largest, e);
        }
    EXPECT_GT(hazed, 1000u);
    EXPECT_LE(largest, 3) << apart;
    EXPECT_LT(apart, 40u) << largest;
}

// Only riders the shadow map's square can reach draw with its lookups: one far up the road takes
// the pipelines without them, and with the rider's shadow off every rider does.
TEST_F(GpuTest, RidersBeyondTheShadowsSquareDrawWithoutItsLookups) {
    const auto live = [&](const std::string &label) { return testing::livePipelines(device(), label); };
    for (const bool shadow : {true, false}) {
        SCOPED_TRACE(shadow ? "shadow" : "no shadow");
        WorldStyle style = riderStyle(false);
        style.quality.rider_shadow = shadow;
        auto world = testing::buildWorld(device(), testing::straightRoad(), 320, 180, style);
        ASSERT_TRUE(world);
        std::vector<RemoteRider> others(1);
        others[0].id = 3;
        others[0].distance = 140;
        for (int i = 0; i < 20; ++i) {
            world->setRemoteRiders(others);
            world->update({100, 0, 0, 0, false}, 0.05f);
        }
        const testing::Image img = frame(device(), *world);
        ASSERT_EQ(world->drawing().riders().size(), 2u);
        EXPECT_EQ(world->drawing().riders()[0].shadowed, shadow);
        EXPECT_FALSE(world->drawing().riders()[1].shadowed);
        EXPECT_GT(redPixels(img, 0, 0, 320, 180), 100u);
        // Without the shadow every rider pipeline already leaves the lookups out. Without the
        // fabric's relief (this CPU device's) the rest of a rider draws in its fabric's pipeline.
        EXPECT_EQ(live("skinned rider (beyond the shadow)"), shadow ? 1u : 0u);
        EXPECT_EQ(live("skinned rider (beyond the shadow, no fabric)"), 0u);
    }
}

TEST_F(GpuTest, OtherRidersRideAlongInTheirOwnPose) {
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    auto world = testing::buildWorld(device(), testing::straightRoad(), 320, 180, riderStyle(false));
    ASSERT_TRUE(world);
    std::vector<RemoteRider> others(2);
    others[0].id = 7;
    others[0].distance = 108;
    others[0].speed = 8;
    others[0].cadence = 85;
    others[1].id = 9;
    others[1].distance = 112;
    others[1].speed = 0;
    others[1].lane = -1.0f;
    double d = 100;
    for (int i = 0; i < 80; ++i) {
        d += 0.4;
        others[0].distance += 0.4;
        world->setRemoteRiders(others);
        world->update({d, 8, 90, 180, false}, 0.05f);
    }
    ASSERT_EQ(world->drawing().riders().size(), 3u);
    EXPECT_EQ(WorldInternals::others(*world).shown.at(9).animation.stopBlend, 1);
    EXPECT_EQ(WorldInternals::others(*world).shown.at(7).animation.stopBlend, 0);
    auto img = frame(device(), *world);
    testing::expectMatchesReference(img, "riders", "group-chase");
}

TEST_F(GpuTest, GearMapsPaintTheBikeAndCanBeTurnedOff) {
    auto world = testing::buildWorld(device(), testing::straightRoad(), 320, 180, riderStyle(false));
    ASSERT_TRUE(world);
    world->setCamera(CameraMode::Side);
    ride(*world, 100, 8, 90, 80);
    auto plain = frame(device(), *world);
    ASSERT_TRUE(world->setGearTextures(true));
    // The maps are made on a build worker and taken by the first frame after they are ready.
    EXPECT_TRUE(world->drawing().riderPass()->texturesPending());
    EXPECT_TRUE(WorldInternals::renderer(*world).riderPass()->adoptReady(true));
    EXPECT_TRUE(world->drawing().riderPass()->painted());
    EXPECT_FALSE(world->drawing().riderPass()->texturesPending());
    auto painted = frame(device(), *world);
    testing::writePng(painted, testing::outputDir() + "/riders-gear-maps.png");
    if (testing::requireLlvmpipe()) testing::expectMatchesReference(painted, "riders", "gear-maps");
    EXPECT_GT(differing(plain, painted), 30u);
    // Twice before a frame: the second set wins and the first's pending writes stay valid.
    ASSERT_TRUE(world->setGearTextures(true));
    ASSERT_TRUE(world->setGearTextures(false));
    EXPECT_FALSE(world->drawing().riderPass()->painted());
    EXPECT_FALSE(world->drawing().riderPass()->texturesPending());
    auto off = frame(device(), *world);
    EXPECT_EQ(differing(plain, off), 0u);
}

TEST_F(GpuTest, APaintedRiderWearsItsOwnLayer) {
    auto world = testing::buildWorld(device(), testing::straightRoad(), 320, 180, riderStyle(false));
    ASSERT_TRUE(world);
    world->setCamera(CameraMode::Side);
    const double d = ride(*world, 100, 8, 90, 80);
    auto plain = frame(device(), *world);
    // A green and white check on the rider's own layer, a bumpy normal map on it.
    std::array<renderer::RiderImageSet, 6> layers;
    renderer::RiderImageSet::Image check {std::vector<uint8_t>(64 * 64 * 4), 64, 64}, bumps = check;
    for (uint32_t y = 0; y < 64; ++y)
        for (uint32_t x = 0; x < 64; ++x) {
            uint8_t *c = &check.rgba[(y * 64 + x) * 4], *b = &bumps.rgba[(y * 64 + x) * 4];
            const bool light = ((x / 8) + (y / 8)) % 2;
            c[0] = light ? 240 : 30, c[1] = light ? 240 : 160, c[2] = light ? 240 : 40, c[3] = 255;
            b[0] = uint8_t(128 + 60 * ((x / 4) % 2 ? 1 : -1)), b[1] = 128, b[2] = 255, b[3] = 255;
        }
    layers[0].images[0] = check;
    layers[0].images[1] = bumps;
    std::string why;
    ASSERT_TRUE(world->setRiderTextures(layers, {1, 1, 1}, true, why)) << why;
    world->update({d, 8, 90, 180, false}, 0);
    auto painted = frame(device(), *world);
    testing::writePng(painted, testing::outputDir() + "/riders-painted-own-layer.png");
    EXPECT_GT(differing(plain, painted), 150u);
    // The kit's red is gone from the painted body.
    EXPECT_LT(redPixels(painted, 0, 0, 320, 180), redPixels(plain, 0, 0, 320, 180) / 4);
}

TEST_F(GpuTest, RiderTexturesAreRefusedWhenTheyDoNotFit) {
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "light");
        auto world = testing::buildWorld(device(), testing::straightRoad(), 64, 36, riderStyle(dark));
        ASSERT_TRUE(world);
        std::array<renderer::RiderImageSet, 6> layers;
        std::string why;
        EXPECT_FALSE(world->setRiderTextures(layers, {1, 1, 1}, false, why));
        EXPECT_EQ(why, "rider textures are empty");
        layers[1].images[0] = renderer::RiderImageSet::Image {std::vector<uint8_t>(4 * 6 * 6, 200), 6, 6};
        EXPECT_FALSE(world->setRiderTextures(layers, {1, -0.5f, 1}, false, why));
        layers[2].images[1] = renderer::RiderImageSet::Image {std::vector<uint8_t>(10, 0), 2, 2};
        EXPECT_FALSE(world->setRiderTextures(layers, {1, 1, 1}, false, why));
        EXPECT_EQ(why, "rider texture length does not match its size");
        layers[2].images[1]->rgba.resize(16);
        layers[2].images[1]->width = 0;
        EXPECT_FALSE(world->setRiderTextures(layers, {1, 1, 1}, false, why));
        layers[2].images[1] = renderer::RiderImageSet::Image {std::vector<uint8_t>(16, 128), 2, 2};
        // A diffuse of 6: the layers are 8 (a multiple of 4), compressed like any other.
        EXPECT_TRUE(world->setRiderTextures(layers, {1, 1, 1}, true, why)) << why;
        EXPECT_TRUE(world->drawing().riderPass()->painted());
        ride(*world, 100, 8, 90, 4);
        frame(device(), *world);
    }
}

} // namespace
} // namespace vw
