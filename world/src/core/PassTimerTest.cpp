#include "core/PassTimer.h"

#include <gtest/gtest.h>

namespace vw {
namespace {

// A time group's place, by its name.
size_t at(std::string_view group) { return size_t(FramePlan::group(group)); }
uint8_t op(std::string_view group) { return uint8_t(at(group)); }
constexpr uint64_t kAll = ~0ull;

} // namespace

TEST(PassTimer, EachStampEndsTheOpenGroupAndClosedStretchesCountNothing) {
    // Shadow pass [0, 2), a gap between passes, then riders, surface and sky in the world pass;
    // the surface group is opened twice and adds up.
    const uint64_t ticks[] = {1000, 3000, 10000, 10500, 14500, 16000, 17000, 18000, 20000, 25000};
    const uint8_t opened[] = {op("shadow"), PassTimer::kClosed, op("riders"),
                              op("surface"), op("leaves"), op("surface"),
                              op("sky"), PassTimer::kClosed, op("composite"),
                              PassTimer::kClosed};
    PassTimer::Times t = PassTimer::split(ticks, opened, 10, 2.0, kAll); // 2 ns per tick
    EXPECT_FLOAT_EQ(t[at("shadow")], 0.004f);
    EXPECT_FLOAT_EQ(t[at("riders")], 0.001f);
    EXPECT_FLOAT_EQ(t[at("surface")], 0.008f + 0.002f);
    EXPECT_FLOAT_EQ(t[at("leaves")], 0.003f);
    EXPECT_FLOAT_EQ(t[at("sky")], 0.002f);
    EXPECT_FLOAT_EQ(t[at("composite")], 0.010f);
    for (std::string_view g : {"maize tops", "trees", "grass", "maize cards", "glows", "vignette"}) EXPECT_EQ(t[at(g)], 0.0f) << g;
}

TEST(PassTimer, TicksAreMaskedToTheValidBitsAndBackwardStretchesDropped) {
    // Bits above the valid 32 are noise; a stretch that runs backwards (a wrapped counter) is left out.
    const uint64_t ticks[] = {0xAB00000000000100ull, 0x1200000000000500ull, 0x0000000000000080ull, 0x00000000000000C0ull};
    const uint8_t opened[] = {op("riders"), op("trees"), op("grass"), PassTimer::kClosed};
    PassTimer::Times t = PassTimer::split(ticks, opened, 4, 1e6, 0xFFFFFFFFull); // 1 ms per tick
    EXPECT_FLOAT_EQ(t[at("riders")], 1024.0f);
    EXPECT_EQ(t[at("trees")], 0.0f);
    EXPECT_FLOAT_EQ(t[at("grass")], 64.0f);
    // Fewer than two stamps time nothing.
    PassTimer::Times none = PassTimer::split(ticks, opened, 1, 1e6, kAll);
    for (float v : none) EXPECT_EQ(v, 0.0f);
}

TEST(PassTimer, ListsEveryGroupByNameInDrawingOrderWithTwoDecimals) {
    PassTimer::Times ms {};
    ms[at("shadow")] = 1.2f;
    ms[at("surface")] = 40.246f;
    ms[at("maize cards")] = 0.004f;
    ms[at("composite")] = 1234.5f;
    const std::string list = "shadow 1.20, riders 0.00, surface 40.25, maize tops 0.00, leaves 0.00, trees 0.00, grass 0.00, "
                             "maize cards 0.00, sky 0.00, glows 0.00, vignette 0.00, composite 1234.50";
    EXPECT_EQ(PassTimer::list(ms), list);
    EXPECT_EQ(PassTimer::traceLine(ms), "passes: " + list + " ms\n");
}

} // namespace vw
