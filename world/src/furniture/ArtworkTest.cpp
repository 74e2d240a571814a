/*
 * Checks both prints against a table of shape sizes, colour flags and bounding boxes. The test
 * hands each mark and its expected shapes to check, which compares them pairwise in order and then
 * walks every triangle for valid indices and winding. The counts matter beyond the artwork, since
 * the barrier code sizes its vertex room from the same 91, 451 and 18 triangles.
 */
#include "furniture/Artwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

using namespace vw::terrain;

namespace {

struct Expected {
    size_t points, triangles;
    bool firstColor;
    float x0, x1, y0, y1;
};

void check(const artwork::Artwork &art, float aspect, const std::vector<Expected> &shapes) {
    EXPECT_FLOAT_EQ(art.aspect, aspect);
    // A differing count leaves check here, before the loop indexes art.shapes by the expected
    // count.
    ASSERT_EQ(art.shapes.size(), shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        SCOPED_TRACE(i);
        const artwork::Shape &s = art.shapes[i];
        const Expected &e = shapes[i];
        EXPECT_EQ(s.points.size(), e.points);
        EXPECT_EQ(s.triangles.size(), e.triangles);
        EXPECT_EQ(s.firstColor, e.firstColor);
        float lx = 1e9f, hx = -1e9f, ly = 1e9f, hy = -1e9f;
        for (const auto &p : s.points) lx = std::min(lx, p[0]), hx = std::max(hx, p[0]), ly = std::min(ly, p[1]), hy = std::max(hy, p[1]);
        EXPECT_NEAR(lx, e.x0, 1e-5f);
        EXPECT_NEAR(hx, e.x1, 1e-5f);
        EXPECT_NEAR(ly, e.y0, 1e-5f);
        EXPECT_NEAR(hy, e.y1, 1e-5f);
        for (const auto &t : s.triangles) {
            for (uint16_t k : t) ASSERT_LT(k, s.points.size());
            // Counter-clockwise in the artwork's own axes, so a print faces where its axes say.
            const auto &a = s.points[t[0]], &b = s.points[t[1]], &c = s.points[t[2]];
            // The cross product is twice the triangle's signed area, so a clockwise triangle fails
            // and so does one squashed to zero area.
            EXPECT_GT((b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]), 0);
        }
    }
}

TEST(Artwork, TheMarksHaveTheirShapesInTheirBoxes) {
    check(artwork::smallMark(), 0.8028f, {{97, 91, false, 0, 0.8028f, 0, 1}});
    check(artwork::wideMark(), 4.6498f,
          {{97, 91, false, 0, 0.7447f, 0.0724f, 1}, {463, 451, true, 1.2442f, 4.5187f, 0, 0.9457f}, {20, 18, false, 4.4521f, 4.6498f, 0.1848f, 0.3869f}});
    // The wide mark's emblem is the small mark's triangles over points of its own.
    EXPECT_EQ(artwork::wideMark().shapes[0].triangles, artwork::smallMark().shapes[0].triangles);
}

} // namespace
