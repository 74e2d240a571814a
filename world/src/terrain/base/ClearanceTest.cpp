#include "terrain/base/Clearance.h"

#include <gtest/gtest.h>

#include <vector>

#include "terrain/base/MeshPrimitives.h"

using namespace vw;
using namespace vw::terrain;

namespace clearance_test {

// The road along z = 0 at height 0 (its surface at 0.25).
road_lines::RoadLines road() { return road_lines::RoadLines::build({{-100, 0, 0}, {100, 0, 0}}, {0, 200}, false, {}); }

// A box trunk 0.4 m wide from y0 to y1 at (x, z): four quads.
void trunk(std::vector<mesh::Vertex> &v, float x, float z, float y0, float y1) {
    const float h = 0.2f;
    const Vec3 c[4] = {{x - h, 0, z - h}, {x + h, 0, z - h}, {x + h, 0, z + h}, {x - h, 0, z + h}};
    for (int i = 0; i < 4; ++i) {
        const Vec3 a = c[i] + Vec3 {0, y0, 0}, b = c[(i + 1) % 4] + Vec3 {0, y0, 0};
        mesh::pushQuad(v, a, b, b + Vec3 {0, y1 - y0, 0}, a + Vec3 {0, y1 - y0, 0}, {x, 0.5f * (y0 + y1), z}, {1, 1, 1}, {});
    }
}

TEST(ClearanceTrim, RemovesWhatReachesIntoTheRoadsEnvelope) {
    std::vector<mesh::Vertex> v(3); // something built before stays as it is
    const size_t start = v.size();
    trunk(v, 5, 2, 0, 4);         // 2 m from the road, within the envelope: gone
    trunk(v, 5, 2, 7, 12);        // the crown above 6 m stays
    trunk(v, 12, -3.5f, 0.2f, 4); // its outer face 3.7 m out on the other side: gone
    clearance::trim(v, start, road());
    EXPECT_EQ(v.size(), start + 24);
    for (size_t i = start; i < v.size(); ++i) EXPECT_GE(v[i].position.y, 7) << i;
}

TEST(ClearanceTrim, FarObjectsAndBothHalvesOfAQuad) {
    std::vector<mesh::Vertex> far;
    trunk(far, 5, 30, 0, 4);
    const std::vector<mesh::Vertex> before = far;
    clearance::trim(far, 0, road());
    EXPECT_EQ(far.size(), before.size());
    // A quad spanning from 3 m to 8 m out: one half reaches in, both go.
    std::vector<mesh::Vertex> quad;
    mesh::pushQuad(quad, {0, 1, 3}, {0, 1, 8}, {1, 1, 8}, {1, 1, 3}, {0, 0, 0}, {1, 1, 1}, {});
    mesh::pushTriangle(quad, Vec3 {0, 1, 9}, Vec3 {1, 1, 9}, Vec3 {0, 1, 10}, {1, 1, 1}, {});
    clearance::trim(quad, 0, road());
    ASSERT_EQ(quad.size(), 3u);
    EXPECT_EQ(quad[0].position.z, 9);
    // Nothing to trim at the end of the list; an empty index trims nothing.
    clearance::trim(quad, 3, road());
    std::vector<mesh::Vertex> on;
    trunk(on, 0, 0, 0, 4);
    clearance::trim(on, 0, road_lines::RoadLines {});
    EXPECT_EQ(on.size(), 24u);
}

} // namespace clearance_test
