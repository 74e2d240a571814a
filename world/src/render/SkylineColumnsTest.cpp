#include <gtest/gtest.h>

#include <cmath>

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

TEST(SkylineColumns, AzimuthsRunClockwiseFromNorth) {
    EXPECT_NEAR(SkylineColumns::azimuth({0, 0, -1}), 0.0f, 1e-6f);
    EXPECT_NEAR(SkylineColumns::azimuth({1, 0, 0}), 0.25f, 1e-6f);
    EXPECT_NEAR(SkylineColumns::azimuth({0, 0, 1}), 0.5f, 1e-6f);
    EXPECT_NEAR(SkylineColumns::azimuth({-1, 0, 0}), 0.75f, 1e-6f);
}

} // namespace
} // namespace vw::renderer
