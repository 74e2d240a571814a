#include "core/PassTimer.h"

#include <gtest/gtest.h>

namespace vw {
namespace {

constexpr uint8_t op(FramePass p) { return uint8_t(p); }
constexpr uint64_t kAll = ~0ull;

} // namespace

TEST(PassTimer, EachStampEndsTheOpenGroupAndClosedStretchesCountNothing) {
    // Shadow pass [0, 2), a gap between passes, then riders, surface and sky in the world pass;
    // the surface group is opened twice and adds up.
    const uint64_t ticks[] = {1000, 3000, 10000, 10500, 14500, 16000, 17000, 18000, 20000, 25000};
    const uint8_t opened[] = {op(FramePass::Shadow),  PassTimer::kClosed,      op(FramePass::Riders),
                              op(FramePass::Surface), op(FramePass::Leaves),   op(FramePass::Surface),
                              op(FramePass::Sky),     PassTimer::kClosed,      op(FramePass::Composite),
                              PassTimer::kClosed};
    PassTimer::Times t = PassTimer::split(ticks, opened, 10, 2.0, kAll); // 2 ns per tick
    EXPECT_FLOAT_EQ(t[size_t(FramePass::Shadow)], 0.004f);
    EXPECT_FLOAT_EQ(t[size_t(FramePass::Riders)], 0.001f);
    EXPECT_FLOAT_EQ(t[size_t(FramePass::Surface)], 0.008f + 0.002f);
    EXPECT_FLOAT_EQ(t[size_t(FramePass::Leaves)], 0.003f);
    EXPECT_FLOAT_EQ(t[size_t(FramePass::Sky)], 0.002f);
    EXPECT_FLOAT_EQ(t[size_t(FramePass::Composite)], 0.010f);
    for (FramePass p : {FramePass::MaizeTops, FramePass::Trees, FramePass::Grass, FramePass::MaizeCards, FramePass::Glows,
                        FramePass::Vignette})
        EXPECT_EQ(t[size_t(p)], 0.0f) << PassTimer::kNames[size_t(p)];
}

TEST(PassTimer, TicksAreMaskedToTheValidBitsAndBackwardStretchesDropped) {
    // Bits above the valid 32 are noise; a stretch that runs backwards (a wrapped counter) is left out.
    const uint64_t ticks[] = {0xAB00000000000100ull, 0x1200000000000500ull, 0x0000000000000080ull, 0x00000000000000C0ull};
    const uint8_t opened[] = {op(FramePass::Riders), op(FramePass::Trees), op(FramePass::Grass), PassTimer::kClosed};
    PassTimer::Times t = PassTimer::split(ticks, opened, 4, 1e6, 0xFFFFFFFFull); // 1 ms per tick
    EXPECT_FLOAT_EQ(t[size_t(FramePass::Riders)], 1024.0f);
    EXPECT_EQ(t[size_t(FramePass::Trees)], 0.0f);
    EXPECT_FLOAT_EQ(t[size_t(FramePass::Grass)], 64.0f);
    // Fewer than two stamps time nothing.
    PassTimer::Times none = PassTimer::split(ticks, opened, 1, 1e6, kAll);
    for (float v : none) EXPECT_EQ(v, 0.0f);
}

TEST(PassTimer, ListsEveryGroupByNameInDrawingOrderWithTwoDecimals) {
    PassTimer::Times ms{};
    ms[size_t(FramePass::Shadow)] = 1.2f;
    ms[size_t(FramePass::Surface)] = 40.246f;
    ms[size_t(FramePass::MaizeCards)] = 0.004f;
    ms[size_t(FramePass::Composite)] = 1234.5f;
    const std::string list = "shadow 1.20, riders 0.00, surface 40.25, maize tops 0.00, leaves 0.00, trees 0.00, grass 0.00, "
                             "maize cards 0.00, sky 0.00, glows 0.00, vignette 0.00, composite 1234.50";
    EXPECT_EQ(PassTimer::list(ms), list);
    EXPECT_EQ(PassTimer::traceLine(ms), "passes: " + list + " ms\n");
}

} // namespace vw
