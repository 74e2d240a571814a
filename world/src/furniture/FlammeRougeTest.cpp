/*
 * Checks the bulge function alone, then the whole two-faced mesh, then one vertex on the top edge.
 */
#include "furniture/FlammeRouge.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vw;
using namespace vw::terrain;

namespace {

TEST(FlammeRouge, FlatOnItsEdgesFullestAtItsCentroid) {
    EXPECT_NEAR(flamme_rouge::bulge(0, -2.2f / 3), 0.16f, 1e-5f);
    // The three corners, two edge midpoints and a point far outside.
    for (auto [a, b] : {std::pair {-1.3f, 0.0f}, {1.3f, 0.0f}, {0.0f, -2.2f}, {0.0f, 0.0f}, {0.65f, -1.1f}, {5.0f, 5.0f}})
        EXPECT_NEAR(flamme_rouge::bulge(a, b), 0, 1e-6f) << a << " " << b;
    // Between edge and centroid: weights of about 0.136, 0.432 and 0.432 give roughly 0.138.
    EXPECT_GT(flamme_rouge::bulge(0, -0.3f), 0);
    EXPECT_LT(flamme_rouge::bulge(0, -0.3f), 0.16f);
}

TEST(FlammeRouge, TwoFacesOfThreeHundredTwentyFourTrianglesBulgeToEitherSide) {
    // across and up have no x component here, so the dot product with heading below measures the
    // bulge alone.
    const Vec3 hanging {10, 6, 20}, across {0, 0, 1}, heading {-1, 0, 0};
    std::vector<mesh::Vertex> v;
    flamme_rouge::flag(v, hanging, across, heading);
    ASSERT_EQ(v.size(), 2u * 324 * 3);
    const Vec3 red {0.6866854f, 0.0144438f, 0.0231534f};
    float most[2] = {0, 0};
    for (size_t i = 0; i < v.size(); ++i) {
        const float face = i < 324 * 3 ? -1.0f : 1.0f;
        const float out = dot(v[i].position - hanging, heading) * face; // bulge along its face's side
        EXPECT_GE(out, -1e-6f);
        most[i < 324 * 3 ? 0 : 1] = std::max(most[i < 324 * 3 ? 0 : 1], out);
        EXPECT_EQ(v[i].color, red);
        EXPECT_EQ(v[i].extra.x, 3);
        EXPECT_FLOAT_EQ(v[i].extra.y, 0.25f);
        EXPECT_GT(dot(v[i].normal, heading) * face, 0); // each face's normal on its own side
        // In the plane across the road, below the hanging point, inside the outline.
        EXPECT_LE(v[i].position.y, 6 + 1e-5f);
        EXPECT_GE(v[i].position.y, 6 - 2.2f - 1e-5f);
        EXPECT_LE(std::fabs(v[i].position.z - 20), 1.3f + 1e-5f);
    }
    // The grid point i = k = 6 falls on the centroid, so each face comes close to the full 0.16.
    EXPECT_GT(most[0], 0.14f);
    EXPECT_LE(most[0], 0.16f + 1e-6f);
    EXPECT_FLOAT_EQ(most[0], most[1]);
}

TEST(FlammeRouge, AFlagPointOnTheEdgeLiesInThePlane) {
    // The middle of the top edge: the bulge is zero, yet its slope samples reach 0.01 to both
    // sides of the edge, and the normal must still have unit length.
    const mesh::Vertex p = flamme_rouge::flagPoint(0, 0, {0, 5, 0}, {1, 0, 0}, {0, 0, 1}, 1);
    EXPECT_NEAR(p.position.x, 0, 1e-6f);
    EXPECT_NEAR(p.position.y, 5, 1e-6f);
    EXPECT_NEAR(p.position.z, 0, 1e-6f);
    EXPECT_NEAR(length(p.normal), 1, 1e-5f);
}

} // namespace
