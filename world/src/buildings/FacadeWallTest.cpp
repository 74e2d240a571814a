/*
 * Checks the wall builder by reading its flat vertex list back as rectangles, six vertices at a
 * time. Most walls here start at the origin and run along +x, so a vertex's x is its distance
 * along the wall and the spans found over a strip can be compared with hand-worked ones.
 */
#include "buildings/FacadeWall.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

using namespace vw;
using namespace vw::terrain;
using facade_wall::Opening;

namespace {

FacadeWall wallOf(float facing) {
    FacadeWall w;
    w.facing = facing;
    w.ground = 0;
    w.eave = 6;
    w.color = {0.5f, 0.4f, 0.3f};
    w.shade = 0.25f;
    return w;
}

// The (low, high) spans of the rectangles whose plan runs from along c0 to c1 on a wall from the
// origin along +x.
std::multiset<std::pair<float, float>> spansOver(const std::vector<mesh::Vertex> &v, float c0, float c1) {
    // A multiset, so a rectangle emitted twice shows up as a mismatch instead of vanishing.
    std::multiset<std::pair<float, float>> out;
    for (size_t i = 0; i + 6 <= v.size(); i += 6) {
        float lo = 1e9f, hi = -1e9f, x0 = 1e9f, x1 = -1e9f;
        for (size_t k = i; k < i + 6; ++k) {
            lo = std::min(lo, v[k].position.y), hi = std::max(hi, v[k].position.y);
            x0 = std::min(x0, v[k].position.x), x1 = std::max(x1, v[k].position.x);
        }
        // Only rectangles that fill the whole strip count; one split at an unexpected cut matches
        // neither edge and is left out.
        if (std::abs(x0 - c0) < 1e-4f && std::abs(x1 - c1) < 1e-4f) out.insert({lo, hi});
    }
    return out;
}

std::vector<mesh::Vertex> build(const std::vector<Opening> &openings, float length = 4, float facing = 1) {
    std::vector<mesh::Vertex> out;
    facade_wall::openingWall(out, wallOf(facing), openings, {0, 0}, {length, 0});
    return out;
}

} // namespace

TEST(FacadeWall, PlainWallIsOneRectangleDarkAtItsFootAndFacingOut) {
    for (float facing : {1.0f, -1.0f}) {
        std::vector<mesh::Vertex> v;
        facade_wall::openingWall(v, wallOf(facing), {}, {2, 3}, {2, 8}); // along +z
        ASSERT_EQ(v.size(), 6u);
        // The direction is (0, 1) in plan, so the facing formula gives (facing, 0, 0).
        const Vec3 n {facing * 1.0f, 0, 0};
        for (size_t t = 0; t < 6; t += 3) {
            // The winding is tested apart from the stored normal, since the two are produced
            // separately.
            const Vec3 c = cross(v[t + 1].position - v[t].position, v[t + 2].position - v[t].position);
            EXPECT_GT(dot(c, n), 0) << "facing " << facing;
        }
        for (const mesh::Vertex &p : v) {
            EXPECT_EQ(p.normal, n);
            EXPECT_EQ(p.extra.x, 6);
            EXPECT_EQ(p.extra.y, 0.25f);
            EXPECT_EQ(p.extra.w, 6);
            // A plain wall has corners only at y 0 and 6, the two ends of the occlusion ramp: 0.4
            // and 0.4 − 0.32 = 0.08.
            EXPECT_FLOAT_EQ(p.extra.z, p.position.y == 0 ? 0.4f : 0.08f);
        }
    }
}

TEST(FacadeWall, StripsAroundOpeningsInAnyListOrder) {
    struct Case {
        const char *name;
        std::vector<Opening> openings;
        float c0, c1;
        std::multiset<std::pair<float, float>> spans;
        size_t rectangles;
    };
    // `rectangles` counts the whole 4 m wall, while `spans` covers one strip. In the first case
    // the strips 0–1 and 2–4 give one each and 1–2 gives three, hence 5. In the last, the cut at
    // 2.0005 merges into 2, leaving four strips with 1 + 2 + 2 + 1 = 6.
    const std::vector<Case> cases = {
        {"two storeys listed top first", {{1, 2, 4, 5}, {1, 2, 1, 2}}, 1, 2, {{0, 1}, {2, 4}, {5, 6}}, 5},
        {"overlapping: the cursor never moves down", {{1, 2, 1, 3}, {1, 2, 2, 4}}, 1, 2, {{0, 1}, {4, 6}}, 4},
        {"top above the eave, bottom below the ground", {{1, 2, -1, 7}}, 1, 2, {}, 2},
        {"past the end: clipped to the wall", {{3, 9, 1, 2}}, 3, 4, {{0, 1}, {2, 6}}, 3},
        {"wholly outside: the cuts merge away", {{5, 9, 1, 2}}, 0, 4, {{0, 6}}, 1},
        {"shared edges closer than 1 mm leave no sliver", {{1, 2, 1, 2}, {2.0005f, 3, 1, 2}}, 2, 3, {{0, 1}, {2, 6}}, 6},
    };
    for (const Case &c : cases) {
        const std::vector<mesh::Vertex> v = build(c.openings);
        EXPECT_EQ(v.size(), 6 * c.rectangles) << c.name;
        EXPECT_EQ(spansOver(v, c.c0, c.c1), c.spans) << c.name;
    }
}

TEST(FacadeWall, WallShorterThanAMillimetreAppendsNothing) {
    std::vector<mesh::Vertex> v;
    facade_wall::openingWall(v, wallOf(1), {{0, 1, 1, 2}}, {1, 1}, {1.0005f, 1});
    EXPECT_TRUE(v.empty());
    // Here the plan length is ample and only the height, 0.5 mm, is too small.
    facade_wall::solid(v, 0, 0, 1, 0, {0, 0, -1}, wallOf(1), 2, 2.0005f);
    EXPECT_TRUE(v.empty());
}
