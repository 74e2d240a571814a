#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "core/World.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Device.h"
#include "gpu/Texture.h"
#include "render/Renderer.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;

// A frame submitted without waiting for it: its picture lands in its own read-back buffer.
struct PendingFrame {
    std::unique_ptr<gpu::Buffer> readback;
    uint32_t width, height;
    testing::Image image() const {
        testing::Image img {width, height, {}};
        img.rgba.resize(size_t(width) * height * 4);
        std::memcpy(img.rgba.data(), readback->mapped(), img.rgba.size());
        return img;
    }
};

PendingFrame submitFrame(gpu::Device &device, World &world, gpu::Texture &target) {
    PendingFrame f {std::make_unique<gpu::Buffer>(device, "test readback", uint64_t(world.frameWidth()) * world.frameHeight() * 4,
                                                  gpu::BufferMapRead | gpu::BufferCopyDst, true),
                    world.frameWidth(), world.frameHeight()};
    world.render(target, [&](gpu::CommandEncoder &enc) { enc.copyTextureToBuffer(target, *f.readback, world.frameWidth() * 4); });
    return f;
}

size_t redPixels(const testing::Image &img) {
    size_t n = 0;
    for (uint32_t y = 0; y < img.height; ++y)
        for (uint32_t x = 0; x < img.width; ++x) {
            const uint8_t *p = img.at(x, y);
            n += p[0] > p[1] + 60 && p[0] > p[2] + 60;
        }
    return n;
}

size_t differing(const testing::Image &a, const testing::Image &b) {
    size_t n = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4)
        n += std::abs(int(a.rgba[i]) - int(b.rgba[i])) + std::abs(int(a.rgba[i + 1]) - int(b.rgba[i + 1])) +
                 std::abs(int(a.rgba[i + 2]) - int(b.rgba[i + 2])) >
             6;
    return n;
}

class FrameSlotsTest : public GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        if (IsSkipped()) return;
        WorldStyle style = testing::lowestStyle(false);
        style.rider_colors = rider::RiderColors::fromSrgb(0xd03a2a, 0x202020, 0x2a6fd0);
        world = testing::buildWorld(device(), testing::straightRoad(), 320, 180, style);
        ASSERT_TRUE(world);
        world->setCamera(CameraMode::Side);
        for (int i = 0; i < 80; ++i) {
            d += 8 * 0.05;
            world->update({d, 8, 90, 180, false}, 0.05f);
        }
        target = std::make_unique<gpu::Texture>(device(), "test frame", world->frameWidth(), world->frameHeight(), VK_FORMAT_R8G8B8A8_SRGB, 1,
                                                gpu::TextureRenderAttachment | gpu::TextureCopySrc);
    }
    std::unique_ptr<World> world;
    std::unique_ptr<gpu::Texture> target;
    double d = 100;
};

TEST_F(FrameSlotsTest, FramesInFlightEachShowTheirOwnWrites) {
    // The rider's fade per frame, written just before each frame and none waited for: a frame that
    // read a later frame's copy would show the wrong rider.
    const float fades[] = {0.0f, 1.0f, 0.0f, 1.0f, 1.0f, 0.0f};
    std::vector<PendingFrame> frames;
    for (float fade : fades) {
        device().writeBuffer(*world->drawing().frame().modelsBuffer, 64, &fade, 4);
        frames.push_back(submitFrame(device(), *world, *target));
    }
    device().waitIdle();
    for (size_t i = 0; i < frames.size(); ++i) {
        size_t red = redPixels(frames[i].image());
        if (fades[i] == 0) EXPECT_GT(red, 150u) << "frame " << i;
        else EXPECT_EQ(red, 0u) << "frame " << i;
    }
}

TEST_F(FrameSlotsTest, AFrameWithoutAnUpdateShowsTheLastOne) {
    // Each frame has a copy of its own; one drawn without a new update starts from the last
    // frame's matrices and poses, so the rider neither vanishes nor jumps to the origin.
    auto first = submitFrame(device(), *world, *target);
    std::vector<PendingFrame> again;
    for (uint32_t i = 0; i < renderer::Renderer::kFrameSlots + 1; ++i) again.push_back(submitFrame(device(), *world, *target));
    device().waitIdle();
    const testing::Image reference = first.image();
    ASSERT_GT(redPixels(reference), 150u);
    for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(differing(reference, again[i].image()), 0u) << "frame " << i;
    // A fade written before one frame stays for the frames after it.
    const float hidden = 1;
    device().writeBuffer(*world->drawing().frame().modelsBuffer, 64, &hidden, 4);
    auto hiddenFrame = submitFrame(device(), *world, *target);
    auto after = submitFrame(device(), *world, *target);
    device().waitIdle();
    EXPECT_EQ(redPixels(hiddenFrame.image()), 0u);
    EXPECT_EQ(redPixels(after.image()), 0u);
}

TEST_F(FrameSlotsTest, ConsecutiveFramesWriteBuffersOfTheirOwn) {
    const renderer::Renderer &R = world->drawing();
    std::vector<const gpu::Buffer *> written;
    for (uint32_t i = 0; i < 2 * renderer::Renderer::kFrameSlots; ++i) {
        std::set<const gpu::Buffer *> mine {R.frame().globalsBuffer, R.frame().modelsBuffer, R.frame().skeletonsBuffer};
        EXPECT_EQ(mine.size(), 3u);
        written.push_back(R.frame().globalsBuffer);
        written.push_back(R.frame().modelsBuffer);
        written.push_back(R.frame().skeletonsBuffer);
        submitFrame(device(), *world, *target);
        d += 0.4;
        world->update({d, 8, 90, 180, false}, 0.05f);
    }
    device().waitIdle();
    const size_t n = renderer::Renderer::kFrameSlots;
    // No buffer written for one frame is written for any of the frames that may be in flight with it.
    for (size_t f = 0; f < written.size() / 3; ++f)
        for (size_t g = f + 1; g < std::min(written.size() / 3, f + n); ++g)
            for (size_t a = 0; a < 3; ++a)
                for (size_t b = 0; b < 3; ++b) EXPECT_NE(written[3 * f + a], written[3 * g + b]) << f << " " << g;
    // The copies come round again once the oldest frame is done.
    for (size_t f = 0; f + n < written.size() / 3; ++f)
        for (size_t a = 0; a < 3; ++a) EXPECT_EQ(written[3 * f + a], written[3 * (f + n) + a]);
}

} // namespace
} // namespace vw
