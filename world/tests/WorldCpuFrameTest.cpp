// A CPU device's frame: the lens gated at full scale, the reduced scene smoothed and stretched, and
// day frames drawn encoded.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/PassTimer.h"
#include "core/World.h"
#include "core/testing/WorldInternals.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Device.h"
#include "gpu/JobPool.h"
#include "gpu/OffscreenRing.h"
#include "gpu/Texture.h"
#include "render/Renderer.h"
#include "support/GpuTestSupport.h"
#include "RenderCases.h"

namespace vw {
namespace {

using testing::GpuTest;

double meanDifference(const testing::Image &a, const testing::Image &b) {
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        if (i % 4 != 3) sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
    return sum / double(a.rgba.size() / 4 * 3);
}

TEST_F(GpuTest, ACpuDeviceGatesTheLensAtFullScaleAndStretchesTheSceneBelowIt) {
    if (!device().features().software) GTEST_SKIP() << "a real GPU draws the lens multisampled, with one pipeline";
    for (bool dark : {false, true}) {
        auto world = build(device(), testing::smallLoop(), 128, 72, WorldQuality::full(), dark);
        ASSERT_TRUE(world);
        auto full = testing::renderWorld(device(), *world, 1, 200);
        // At full scale the lens is gated by the depth, and smooths the edges only over those it
        // marked; the riders take the lens pair.
        EXPECT_EQ(made(device(), "lens (sharp)"), 1u) << dark;
        EXPECT_EQ(made(device(), "lens (sharp, edges marked)"), 1u) << dark;
        EXPECT_EQ(made(device(), "lens"), 0u) << dark;
        EXPECT_EQ(made(device(), "skinned rider (lens)"), 1u) << dark;
        EXPECT_EQ(made(device(), "skinned rider"), 0u) << dark;
        EXPECT_EQ(made(device(), "composite"), 0u) << "the lens composes the frame";
        // Below it the whole-frame gather would cost more than the scale saved: the scene is
        // stretched, and it is the same picture, decoded alike, only softer.
        world->setRenderScale(0.5f);
        auto half = testing::renderWorld(device(), *world, 1, 200);
        EXPECT_EQ(made(device(), "lens"), 0u) << dark;
        EXPECT_EQ(made(device(), "composite (stretch)"), 1u) << dark;
        EXPECT_EQ(half.at(64, 1)[3], 255) << dark;
        EXPECT_LT(meanDifference(full, half), 10.0) << dark;
        // Back at full scale the gated lens draws again.
        world->setRenderScale(1.0f);
        auto again = testing::renderWorld(device(), *world, 1, 200);
        EXPECT_LT(meanDifference(full, again), 1.0) << dark;
    }
}

// A pipeline that frames stop drawing (here the gated lens, once the scale drops) counts as made
// but not drawn, gives its compiled code back, and the next frame that needs it makes it again and
// draws the same picture.
TEST_F(GpuTest, AnIdlePipelineIsReleasedAndMadeAgainForTheSamePicture) {
    if (!device().features().software) GTEST_SKIP() << "a real GPU draws the lens at every scale";
    auto world = build(device(), testing::smallLoop(), 128, 72, WorldQuality::full());
    ASSERT_TRUE(world);
    auto full = testing::renderWorld(device(), *world, 1, 200);
    ASSERT_EQ(made(device(), "lens (sharp)"), 1u);
    world->setRenderScale(0.5f);
    testing::renderWorld(device(), *world, 1, 200);
    const uint32_t stretch = made(device(), "composite (stretch)");
    ASSERT_EQ(stretch, 1u);
    // The device counts it (and the full scale's others) made but not drawn in this frame, and
    // every one it made drawn in the last two.
    const auto [madeThen, drawnThen] = device().pipelinesInUse(1);
    EXPECT_GT(madeThen, drawnThen);
    EXPECT_EQ(device().pipelinesInUse(2).second, madeThen);
    // Not drawn in the last frame: released. What it drew stays.
    device().releaseIdlePipelines(1);
    EXPECT_EQ(made(device(), "lens (sharp)"), 0u);
    EXPECT_EQ(device().pipelinesInUse(1).first, drawnThen);
    EXPECT_EQ(made(device(), "composite (stretch)"), stretch);
    world->setRenderScale(1.0f);
    auto again = testing::renderWorld(device(), *world, 1, 200);
    EXPECT_EQ(made(device(), "lens (sharp)"), 1u);
    EXPECT_LT(meanDifference(full, again), 1.0);
    // The world's own frames release nothing drawn within its idle span.
    for (int i = 0; i < 3; ++i) testing::renderWorld(device(), *world, 1, 200);
    EXPECT_EQ(made(device(), "composite (stretch)"), stretch);
}

// The luma steps between neighbouring pixels, across and down, summed: what a stretched picture's
// stair-steps add along its edges, and what smoothing them takes away.
double stepSum(const testing::Image &img) {
    auto luma = [&](uint32_t x, uint32_t y) {
        const uint8_t *p = img.at(x, y);
        return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
    };
    double sum = 0;
    for (uint32_t y = 0; y + 1 < img.height; ++y)
        for (uint32_t x = 0; x + 1 < img.width; ++x)
            sum += std::abs(luma(x + 1, y) - luma(x, y)) + std::abs(luma(x, y + 1) - luma(x, y));
    return sum;
}

TEST_F(GpuTest, ACpuDeviceSmoothsTheReducedSceneAtItsOwnSizeBeforeTheStretch) {
    if (!device().features().software) GTEST_SKIP() << "a real GPU draws the scene multisampled";
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        std::optional<testing::Image> plain;
        for (bool smooth : {false, true}) {
            std::optional<testing::ScopedPicture> off;
            if (!smooth) off.emplace(&WorldSwitches::Picture::stretchSmooth, false);
            auto world = build(device(), testing::smallLoop(), 320, 180, WorldQuality::full(), dark);
            ASSERT_TRUE(world);
            // At full scale the composite smooths the edges itself: no second scene.
            testing::renderWorld(device(), *world, 1, 200);
            EXPECT_FALSE(world->drawing().targets().smoothed);
            // At the governor's floor the smoothing runs on the scene's 112 × 63 pixels.
            world->setRenderScale(0.35f);
            const testing::Image img = testing::renderWorld(device(), *world, 1, 200);
            EXPECT_EQ(made(device(), "scene smoothing"), smooth ? 1u : 0u);
            EXPECT_EQ(made(device(), "composite (stretch)"), 1u);
            ASSERT_EQ(bool(world->drawing().targets().smoothed), smooth);
            EXPECT_EQ(world->drawing().targets().width, 112u);
            EXPECT_EQ(img.at(160, 1)[3], 255);
            if (!smooth) {
                plain = img;
                continue;
            }
            testing::writePng(img, testing::outputDir() + (dark ? "/stretch-smoothed-dusk.png" : "/stretch-smoothed-day.png"));
            // The same picture, its colours decoded alike, with far fewer hard steps at its edges.
            EXPECT_LT(meanDifference(*plain, img), 3.0);
            EXPECT_LT(stepSum(img), 0.9 * stepSum(*plain));
        }
    }
}

// The smoothing over the edges it marked first draws the picture it draws over every pixel: the
// marks, in a depth of the scene's size, leave out only pixels it would have kept as they were.
TEST_F(GpuTest, ACpuDeviceSmoothsTheReducedSceneOverTheEdgesItMarksToTheSamePicture) {
    if (!device().features().software) GTEST_SKIP() << "a real GPU draws the scene multisampled";
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        std::optional<testing::Image> everyPixel;
        for (bool marked : {false, true}) {
            std::optional<testing::ScopedPicture> off;
            if (!marked) off.emplace(&WorldSwitches::Picture::stretchSmoothMarked, false);
            auto world = build(device(), testing::smallLoop(), 320, 180, WorldQuality::full(), dark);
            ASSERT_TRUE(world);
            world->setRenderScale(0.5f);
            const testing::Image img = testing::renderWorld(device(), *world, 1, 200);
            EXPECT_EQ(made(device(), "scene smoothing (edges marked)"), marked ? 1u : 0u);
            EXPECT_EQ(made(device(), "scene smoothing"), 1u);
            ASSERT_EQ(bool(world->drawing().targets().smoothMarks), marked);
            if (marked) {
                EXPECT_EQ(world->drawing().targets().smoothMarks->width(), 160u);
                EXPECT_EQ(world->drawing().targets().smoothMarks->height(), 90u);
            }
            if (!marked) {
                everyPixel = img;
                continue;
            }
            int most = 0;
            for (size_t i = 0; i < img.rgba.size(); ++i) most = std::max(most, std::abs(int(img.rgba[i]) - int(everyPixel->rgba[i])));
            EXPECT_LE(most, 1);
            EXPECT_LT(meanDifference(*everyPixel, img), 0.05);
        }
    }
}

// One frame as a host that stretches it takes it: the picture the world names, at its own size.
testing::Image renderPicture(gpu::Device &device, World &world, double distance) {
    gpu::Texture target(device, "test frame", world.frameWidth(), world.frameHeight(), VK_FORMAT_R8G8B8A8_SRGB, 1,
                        gpu::TextureRenderAttachment | gpu::TextureCopySrc);
    gpu::Buffer readback(device, "test readback", uint64_t(world.frameWidth()) * world.frameHeight() * 4,
                         gpu::BufferMapRead | gpu::BufferCopyDst, true);
    world.update({distance, 0, 0, 0, false}, 0.05f);
    world.update({distance, 0, 0, 0, false}, 0.05f);
    testing::Image img;
    world.render(target, [&](gpu::CommandEncoder &enc) {
        gpu::Texture &picture = world.picture(target);
        img.width = picture.width();
        img.height = picture.height();
        enc.copyTextureToBuffer(picture, readback, img.width * 4);
    });
    device.waitIdle();
    img.rgba.resize(size_t(img.width) * img.height * 4);
    std::memcpy(img.rgba.data(), readback.mapped(), img.rgba.size());
    return img;
}

// A picture stretched to a size by bilinear filtering of its bytes, as a window scales an image.
testing::Image stretched(const testing::Image &a, uint32_t w, uint32_t h) {
    testing::Image out {w, h, std::vector<uint8_t>(size_t(w) * h * 4)};
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x) {
            const float u = std::clamp((x + 0.5f) * a.width / w - 0.5f, 0.0f, float(a.width - 1));
            const float v = std::clamp((y + 0.5f) * a.height / h - 0.5f, 0.0f, float(a.height - 1));
            const uint32_t x0 = uint32_t(u), y0 = uint32_t(v);
            const uint32_t x1 = std::min(x0 + 1, a.width - 1), y1 = std::min(y0 + 1, a.height - 1);
            const float fx = u - float(x0), fy = v - float(y0);
            for (int c = 0; c < 4; ++c) {
                const float top = a.at(x0, y0)[c] * (1 - fx) + a.at(x1, y0)[c] * fx;
                const float bottom = a.at(x0, y1)[c] * (1 - fx) + a.at(x1, y1)[c] * fx;
                out.rgba[(size_t(y) * w + x) * 4 + c] = uint8_t(std::lround(top * (1 - fy) + bottom * fy));
            }
        }
    return out;
}

TEST_F(GpuTest, ACpuDeviceHandsItsReducedSceneToAHostThatStretchesItInsteadOfStretchingItOverTheFrame) {
    if (!device().features().software) GTEST_SKIP() << "a real GPU composes every frame at the frame's size";
    for (bool dark : {false, true}) {
        auto world = build(device(), testing::smallLoop(), 128, 72, WorldQuality::full(), dark);
        ASSERT_TRUE(world);
        world->setRenderScale(0.5f);
        // Without a host that stretches, the frame is the scene stretched over the target.
        EXPECT_FALSE(world->handsOverScene());
        const testing::Image composed = renderPicture(device(), *world, 200);
        ASSERT_EQ(composed.width, 128u) << dark;
        world->setSceneHandOver(true);
        ASSERT_TRUE(world->handsOverScene()) << dark;
        const testing::Image scene = renderPicture(device(), *world, 200);
        ASSERT_EQ(scene.width, 64u) << dark;
        ASSERT_EQ(scene.height, 36u) << dark;
        // Its edges smoothed at its own size first, as the world's own stretch has them.
        ASSERT_TRUE(world->drawing().targets().smoothed) << dark;
        EXPECT_EQ(&world->picture(*world->drawing().targets().scene), world->drawing().targets().smoothed.get()) << dark;
        // Opaque everywhere, as the composite's frame is: the rider's own alpha would let the
        // window show through.
        for (size_t i = 3; i < scene.rgba.size(); i += 4) ASSERT_EQ(scene.rgba[i], 255) << dark << " at " << i / 4;
        // The same picture, vignette and all, once the host has stretched it.
        const std::string look = dark ? "dusk" : "day";
        testing::writePng(composed, testing::outputDir() + "/handover-composed-" + look + ".png");
        testing::writePng(stretched(scene, 128, 72), testing::outputDir() + "/handover-stretched-" + look + ".png");
        EXPECT_LT(meanDifference(composed, stretched(scene, 128, 72)), 3.0) << dark;
        // At full scale, or with a clear backdrop whose alpha the host keeps, the frame is drawn as before.
        world->setRenderScale(1.0f);
        EXPECT_FALSE(world->handsOverScene()) << dark;
        EXPECT_EQ(renderPicture(device(), *world, 200).width, 128u) << dark;
        world->setRenderScale(0.5f);
        world->setClearBackdrop(true);
        EXPECT_FALSE(world->handsOverScene()) << dark;
        EXPECT_EQ(renderPicture(device(), *world, 200).width, 128u) << dark;
    }
}

// A CPU device's single-sampled day frames into an sRGB target; the switch chooses on any device,
// but never for dusk, several samples or a target without an sRGB encoding.
TEST(DrawnEncoded, IsChosenForACpuDevicesSingleSampledDaySrgbTargetsUnlessTheSwitchSaysOtherwise) {
    struct Case {
        bool software, dark;
        VkFormat format;
        uint32_t samples;
        const char *env;
        bool encoded;
    } cases[] = {{true, false, VK_FORMAT_R8G8B8A8_SRGB, 1, nullptr, true},
                 {true, false, VK_FORMAT_B8G8R8A8_SRGB, 1, nullptr, true},
                 {false, false, VK_FORMAT_R8G8B8A8_SRGB, 1, nullptr, false},
                 {true, true, VK_FORMAT_R8G8B8A8_SRGB, 1, nullptr, false},
                 {true, false, VK_FORMAT_R8G8B8A8_SRGB, 4, nullptr, false},
                 {true, false, VK_FORMAT_R8G8B8A8_UNORM, 1, nullptr, false},
                 {true, false, VK_FORMAT_R8G8B8A8_SRGB, 1, "off", false},
                 {false, false, VK_FORMAT_R8G8B8A8_SRGB, 1, "on", true},
                 {false, true, VK_FORMAT_R8G8B8A8_SRGB, 1, "on", false}};
    for (const Case &c : cases) {
        testing::ScopedPicture env(&WorldSwitches::Picture::encodedDraw, c.env, "on");
        gpu::DeviceFeatures features;
        features.software = c.software;
        EXPECT_EQ(renderer::Renderer::drawnEncoded(features, WorldSwitches::defaults().picture, c.dark, c.format, c.samples), c.encoded)
            << c.software << " " << c.dark << " " << c.format << " " << c.samples << " " << (c.env ? c.env : "(unset)");
    }
}

// Pixels whose largest channel differs between two pictures of one size by more than `delta`.
size_t pixelsOver(const testing::Image &a, const testing::Image &b, int delta) {
    size_t n = 0;
    for (size_t i = 0; i < a.rgba.size(); i += 4) {
        int d = 0;
        for (int c = 0; c < 4; ++c) d = std::max(d, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
        n += d > delta;
    }
    return n;
}

TEST_F(GpuTest, ACpuDevicesDayFramesDrawnEncodedAreTheFramesItsSrgbViewsDraw) {
    if (!device().features().software) GTEST_SKIP() << "a real GPU draws through its targets' sRGB views";
    // Straight into the frame, where each fragment takes the vignette; a reduced scene handed over,
    // with the vignette's own pass over the sRGB view; the full tier's composite, and a reduced
    // scene's, which encode their own. The encoding is within a hundredth of a step of the curve
    // where the device's own is within about half a step, so a pixel may differ by a step; the
    // smoothing of edges makes a few of those more where it finds an edge on one side only.
    struct Case {
        const char *name;
        bool full, handedOver;
        float scale;
        int most; // how far any pixel may differ
    };
    for (const Case &c : {Case {"into the frame", false, false, 1.0f, 2}, Case {"handed over", true, true, 0.5f, 24},
                          Case {"full tier", true, false, 1.0f, 24}, Case {"reduced", false, false, 0.5f, 8}}) {
        SCOPED_TRACE(c.name);
        testing::Image frames[2];
        for (int encoded = 0; encoded < 2; ++encoded) {
            testing::ScopedPicture draw(&WorldSwitches::Picture::encodedDraw, encoded ? "on" : "off", "on");
            auto world = build(device(), testing::smallLoop(), 192, 108, c.full ? WorldQuality::full() : WorldQuality::lowest(), false);
            ASSERT_TRUE(world);
            ASSERT_EQ(world->drawing().setup().drawsEncoded, encoded == 1);
            world->setSceneHandOver(c.handedOver);
            world->setRenderScale(c.scale);
            ASSERT_EQ(world->handsOverScene(), c.handedOver);
            frames[encoded] = renderPicture(device(), *world, 200);
        }
        ASSERT_EQ(frames[0].width, frames[1].width);
        std::string name = c.name;
        std::replace(name.begin(), name.end(), ' ', '-');
        testing::writePng(frames[0], testing::outputDir() + "/drawn-" + name + "-srgb.png");
        testing::writePng(frames[1], testing::outputDir() + "/drawn-" + name + "-encoded.png");
        const double pixels = double(frames[0].width) * frames[0].height;
        EXPECT_EQ(pixelsOver(frames[0], frames[1], c.most), 0u);
        EXPECT_LE(double(pixelsOver(frames[0], frames[1], 3)), 0.005 * pixels);
        EXPECT_LT(meanDifference(frames[0], frames[1]), 0.5);
    }
    // Dusk blends its glows and glare over the frame: it keeps the sRGB views.
    auto dusk = build(device(), testing::smallLoop(), 64, 36, WorldQuality::lowest(), true);
    ASSERT_TRUE(dusk);
    EXPECT_FALSE(dusk->drawing().setup().drawsEncoded);
}

} // namespace
} // namespace vw
