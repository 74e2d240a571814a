#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "render/SkylineColumns.h"

namespace vw::renderer {
namespace {

constexpr float kPi = 3.14159265f;

struct Look {
    const char *name;
    float yawDeg, pitchDeg; // yaw clockwise from north, pitch up
};

// A camera at 2 m looking along yaw and pitch through a 50° lens onto a 640 × 360 picture.
Mat4 invViewProj(const Look &l, Vec3 eye) {
    const float yaw = l.yawDeg * kPi / 180, pitch = l.pitchDeg * kPi / 180;
    const Vec3 forward {std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
    return inverse(perspectiveReversedInfinite(50 * kPi / 180, 640.0f / 360, 0.1f) * lookAt(eye, eye + forward));
}

// Whether an azimuth (turns) lies within the view's columns.
bool covers(const SkylineColumns::View &v, float az) {
    float off = az - v.first;
    off -= std::floor(off);
    return off <= v.span;
}

TEST(SkylineColumns, TheColumnsCoverEveryAzimuthTheFrameSeesAtAboutAPixelEach) {
    const Vec3 eye {10, 2, -30};
    for (const Look l : {Look {"north, level", 0, 0}, Look {"east, a little up", 90, 8}, Look {"south west, down", 225, -20},
                         Look {"just west of north", 355, 3}}) {
        SCOPED_TRACE(l.name);
        const Mat4 inv = invViewProj(l, eye);
        const SkylineColumns::View v = SkylineColumns::view(inv, eye, 640, 360);
        EXPECT_LT(v.span, 0.5f);
        // Every pixel of the frame's edges and middle row looks at an azimuth the columns hold.
        for (int x = 0; x <= 640; x += 8)
            for (float y : {-1.0f, 0.0f, 1.0f}) {
                const Vec4 p = inv * Vec4 {2.0f * float(x) / 640 - 1, y, 1e-4f, 1};
                const Vec3 d = Vec3 {p.x / p.w, p.y / p.w, p.z / p.w} - eye;
                EXPECT_TRUE(covers(v, SkylineColumns::azimuth(d))) << x << ", " << y;
            }
        // At least a column for each pixel across the frame (whose lens spans about 83° across),
        // as fine as its finest pixels at the sides, not finer.
        const float across = 2 * std::atan(std::tan(25 * kPi / 180) * 640 / 360) / (2 * kPi);
        EXPECT_GT(v.columns, 640 * v.span / across);
        EXPECT_LT(v.columns, 640 * v.span / across * 2.2f);
        EXPECT_NEAR(v.pixel, std::sqrt(2.0f) * 50 * kPi / 180 / 360, 0.3f * v.pixel);
    }
}

TEST(SkylineColumns, AFrameLookingStraightDownTakesTheWholeCircleInTheMostColumns) {
    const Vec3 eye {0, 300, 0};
    const SkylineColumns::View v = SkylineColumns::view(invViewProj({"down", 0, -89.5f}, eye), eye, 1920, 1080);
    EXPECT_EQ(v.first, 0.0f);
    EXPECT_EQ(v.span, 1.0f);
    EXPECT_EQ(v.columns, float(SkylineColumns::kMostColumns));
    // Coarser columns than pixels: the detail they keep is a column's.
    EXPECT_GE(v.pixel, 2 * kPi / SkylineColumns::kMostColumns * 0.999f);
}

TEST(SkylineColumns, TheRowsAboveACeilingLookHigherThanItAndTheRestDoNot) {
    const Vec3 eye {0, 2, 0};
    for (const Look l : {Look {"level", 30, 0}, Look {"up", 200, 12}, Look {"down", 300, -15}}) {
        SCOPED_TRACE(l.name);
        const Mat4 inv = invViewProj(l, eye);
        auto lowest = [&](uint32_t y, uint32_t x0, uint32_t x1) {
            float least = 1;
            for (uint32_t x = x0; x < x1; ++x) {
                const Vec4 p = inv * Vec4 {2 * (float(x) + 0.5f) / 640 - 1, 1 - 2 * (float(y) + 0.5f) / 360, 1e-4f, 1};
                least = std::min(least, normalizeOr(Vec3 {p.x / p.w, p.y / p.w, p.z / p.w} - eye, {}).y);
            }
            return least;
        };
        for (const float ceiling : {0.0f, 0.05f, 0.2f})
            for (const auto [x0, x1] : {std::pair {0u, 640u}, std::pair {40u, 200u}, std::pair {600u, 640u}}) {
                const uint32_t split = SkylineColumns::firstRowUnder(inv, eye, 640, 360, x0, x1, 10, 300, ceiling);
                ASSERT_GE(split, 10u);
                ASSERT_LE(split, 300u);
                for (uint32_t y = 10; y < split; ++y) ASSERT_GE(lowest(y, x0, x1), ceiling) << y;
                if (split < 300) EXPECT_LT(lowest(split, x0, x1), ceiling);
            }
    }
}

TEST(SkylineColumns, APartOfTheFrameLooksAlongTheAzimuthsOfItsPixels) {
    const Vec3 eye {0, 2, 0};
    const Mat4 inv = invViewProj({"north", 0, 0}, eye);
    // The left quarter of a frame looking north: west of north, not east of it.
    const SkylineColumns::View left = SkylineColumns::azimuthsOf(inv, eye, 640, 360, 0, 160, 0, 360);
    EXPECT_LT(left.span, 0.2f);
    EXPECT_TRUE(covers(left, 1 - 0.1f));
    EXPECT_FALSE(covers(left, 0.05f));
    // Looking straight down, the whole circle.
    const Mat4 down = invViewProj({"down", 0, -89.5f}, eye);
    EXPECT_EQ(SkylineColumns::azimuthsOf(down, eye, 640, 360, 200, 440, 100, 260).span, 1.0f);
}

TEST(SkylineColumns, AzimuthsRunClockwiseFromNorth) {
    EXPECT_NEAR(SkylineColumns::azimuth({0, 0, -1}), 0.0f, 1e-6f);
    EXPECT_NEAR(SkylineColumns::azimuth({1, 0, 0}), 0.25f, 1e-6f);
    EXPECT_NEAR(SkylineColumns::azimuth({0, 0, 1}), 0.5f, 1e-6f);
    EXPECT_NEAR(SkylineColumns::azimuth({-1, 0, 0}), 0.75f, 1e-6f);
}

} // namespace
} // namespace vw::renderer
