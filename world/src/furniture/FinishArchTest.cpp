#include "furniture/FinishArch.h"
#include "furniture/TestCourse.h"
#include "terrain/base/MeshPrimitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

using namespace vw;
using namespace vw::terrain;

namespace {

constexpr float kPi = 3.14159265358979f;
const Vec3 kSun {0.3f, 0.8f, 0.5196f};

struct AxisCase {
    const char *name;
    float foot, top, corner;
    size_t legPoints, spanSteps, total;
};

TEST(FinishArchAxis, LegsCornersAndSpanInSmallSteps) {
    // Feet 9.3 m apart at y 0.15 (no ground: the road's height 0 + 0.25 - 0.1).
    const std::vector<AxisCase> cases = {
        // rise 4.3: 15 steps; span 6.5: 22 steps. 2 × (16 + 36) + 21.
        {"start arch", 0.15f, 5.85f, 1.4f, 16, 22, 125},
        // rise 5.7: 19 steps; span 7.7: 26 steps. 2 × (20 + 36) + 25.
        {"climb-top arch", 0.15f, 6.65f, 0.8f, 20, 26, 137},
    };
    for (const AxisCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 f1 {0, c.foot, -4.65f}, f2 {0, c.foot, 4.65f}, across {0, 0, 1};
        const finish_arch::Axis a = finish_arch::axis(f1, f2, across, c.top, c.corner);
        ASSERT_EQ(a.points.size(), c.total);
        EXPECT_EQ(a.points.front(), f1);
        EXPECT_NEAR(a.points.back().z, f2.z, 1e-5f);
        EXPECT_NEAR(a.points.back().y, f2.y, 1e-5f);
        EXPECT_NEAR(a.points[c.legPoints - 1].y, c.top - c.corner, 1e-5f);
        EXPECT_NEAR(a.points[c.legPoints - 1].z, -4.65f, 1e-6f);
        EXPECT_NEAR(a.spanStart.y, c.top, 1e-5f);
        EXPECT_NEAR(a.spanStart.z, -4.65f + c.corner, 1e-5f);
        EXPECT_NEAR(a.spanEnd.z, 4.65f - c.corner, 1e-5f);
        EXPECT_EQ(a.points[c.legPoints + 35], a.spanStart);
        for (size_t i = 1; i < a.points.size(); ++i) {
            EXPECT_LE(length(a.points[i] - a.points[i - 1]), 0.3f + 1e-5f) << i;
            EXPECT_GT(length(a.points[i] - a.points[i - 1]), 0.03f) << i;
        }
        // The corners are quarter circles round (foot ± corner, top - corner).
        for (size_t i = c.legPoints; i < c.legPoints + 36; ++i)
            EXPECT_NEAR(std::hypot(a.points[i].y - (c.top - c.corner), a.points[i].z - (-4.65f + c.corner)), c.corner, 1e-5f);
    }
    // A span shorter than 0.3 m gets no point between its ends.
    const finish_arch::Axis tight = finish_arch::axis({0, 0, 0}, {0, 0, 3}, {0, 0, 1}, 5, 1.4f);
    EXPECT_NEAR(tight.spanEnd.z - tight.spanStart.z, 0.2f, 1e-5f);
    EXPECT_EQ(tight.points.size(), 2u * (std::ceil(3.6f / 0.3f) + 1 + 36));
}

TEST(FinishArchSkin, SwellsOnStraightsAndCreasesInsideBends) {
    const Vec3 road {1, 0, 0}, normal {0, 0, 1}, tangent {0, 1, 0}, point {2, 3, 4};
    float smallest = 1, largest = 0;
    for (float s = 0; s < 2; s += 0.05f) {
        const auto ring = finish_arch::skin(road, normal, {}, tangent, s, point, 0.62f, 7);
        const float r = (0.985f + 0.015f * std::cos(2 * kPi * s / 0.9f)) * 0.62f;
        for (const auto &p : ring) {
            EXPECT_NEAR(length(p.position - point), r, 1e-5f);
            EXPECT_NEAR(p.position.y, 3, 1e-5f); // the ring lies square to the axis
            EXPECT_NEAR(length(p.normal), 1, 1e-5f);
            smallest = std::min(smallest, length(p.position - point));
            largest = std::max(largest, length(p.position - point));
        }
        EXPECT_NEAR(length(ring[28].position - ring[0].position), 0, 1e-5f);
    }
    EXPECT_NEAR(smallest, 0.6014f, 2e-4f);
    EXPECT_NEAR(largest, 0.62f, 1e-5f);
    // At a crease line (s = 0.11) the side facing into the bend is pinched by 0.045 m.
    const auto creased = finish_arch::skin(road, normal, road, tangent, 0.11f, point, 0.62f, 7);
    const float swell = (0.985f + 0.015f * std::cos(2 * kPi * 0.11f / 0.9f)) * 0.62f;
    EXPECT_NEAR(length(creased[0].position - point), swell - 0.045f, 1e-5f);
    EXPECT_NEAR(length(creased[14].position - point), swell, 1e-5f); // the outside of the bend
    EXPECT_NEAR(length(creased[7].position - point), swell, 1e-5f);
}

struct Built {
    std::vector<mesh::Vertex> v;
    std::vector<mesh::Chunk> chunks;
};

Built built(const finish_arch::Form &form, bool dark, const grid::Grid &g, float d = 0, float y = 0, Vec3 sun = kSun) {
    Built b;
    finish_arch::arch(test_course::eastward(400, y), d, form, g, sun, dark, b.v, b.chunks);
    return b;
}

TEST(FinishArch, StandsAcrossTheRoadOnItsFeetAndSwaysByHeight) {
    const grid::Grid ground = test_course::flatGround(3, 2);
    for (const auto &[name, form] : {std::pair {"start", finish_arch::startArch()}, std::pair {"climb top", finish_arch::climbArch()}}) {
        SCOPED_TRACE(name);
        const Built b = built(form, false, ground, 100);
        ASSERT_EQ(b.chunks.size(), 1u);
        EXPECT_EQ(b.chunks[0].firstVertex, 0u);
        EXPECT_EQ(b.chunks[0].vertexCount, b.v.size());
        // The feet stand 0.1 m into the ground at x = 100, 4.65 m either side.
        float lowest = 1e9f, highest = -1e9f;
        for (const mesh::Vertex &p : b.v) {
            lowest = std::min(lowest, p.position.y), highest = std::max(highest, p.position.y);
            EXPECT_GE(p.extra.w, 2);
            EXPECT_LE(p.extra.w, 3);
            const float t = std::clamp((p.position.y - 1.9f) / form.sway, 0.0f, 1.0f);
            EXPECT_NEAR(p.extra.w, 2 + t * t, 1e-5f);
        }
        EXPECT_NEAR(b.chunks[0].min.y, lowest, 0);
        // The tube's top: the axis 0.25 + top above the road, plus its radius (and its swell).
        EXPECT_NEAR(highest, 0.25f + form.top + form.tube, 0.05f);
        // Tube vertices: dark below `darkBelow` above the ground, bright above.
        const Vec3 bright = srgbToLinear(0x8452e6), dim = srgbToLinear(0x4a2a9e);
        size_t tube = 0;
        for (const mesh::Vertex &p : b.v) {
            if (!(p.extra.x == 3 && p.extra.y == 0.25f && (p.color == bright || p.color == dim))) continue;
            ++tube;
            EXPECT_EQ(p.color == dim, p.position.y - 2 < form.darkBelow) << p.position.y;
            EXPECT_LE(std::fabs(p.position.z), 4.65f + form.tube + 0.01f);
            EXPECT_NEAR(p.position.x, 100, form.tube + 0.01f);
        }
        EXPECT_GT(tube, 1000u);
        EXPECT_EQ(tube % 6, 0u);
    }
}

TEST(FinishArch, FeetWithoutGroundStandAtTheRoadHeight) {
    const grid::Grid none;
    const Built b = built(finish_arch::climbArch(), false, none, 50, 10);
    float lowest = 1e9f;
    for (const mesh::Vertex &p : b.v)
        if (p.extra.x == 3) lowest = std::min(lowest, p.position.y);
    EXPECT_NEAR(lowest, 10.15f, 1e-4f);
}

TEST(FinishArch, TheDarkFlagChangesColoursAndMaterialsOnly) {
    const grid::Grid ground = test_course::flatGround(3, 0);
    const Built day = built(finish_arch::startArch(), false, ground), dusk = built(finish_arch::startArch(), true, ground);
    ASSERT_EQ(day.v.size(), dusk.v.size());
    size_t lit = 0;
    for (size_t i = 0; i < day.v.size(); ++i) {
        ASSERT_EQ(day.v[i].position, dusk.v[i].position);
        ASSERT_EQ(day.v[i].normal, dusk.v[i].normal);
        if (dusk.v[i].extra.x == 5) {
            ++lit;
            EXPECT_EQ(day.v[i].extra.x, 0);
        }
    }
    EXPECT_GT(lit, 0u);
}

TEST(FinishArch, TheSpanPrintReadsLeftToRightFromBothApproaches) {
    const grid::Grid ground = test_course::flatGround(3, 0);
    const Built b = built(finish_arch::climbArch(), false, ground, 100);
    // Print vertices: white, material 0, no occlusion; above the legs' marks (there are none).
    size_t front = 0, back = 0;
    for (size_t i = 0; i + 2 < b.v.size(); i += 3) {
        const mesh::Vertex &p = b.v[i];
        if (!(p.color == Vec3 {1, 1, 1}) || p.extra.x != 0 || p.extra.z != 0) continue;
        // Towards riders coming along +x the print faces -x: its artwork axes (across, up)
        // cross towards the reader.
        const Vec3 n = mesh::faceNormal(p.position, b.v[i + 1].position, b.v[i + 2].position);
        const bool facingApproach = p.position.x < 100;
        if (facingApproach) ++front;
        else ++back;
        if (length(n) > 0) {
            EXPECT_GT(n.x * (facingApproach ? -1 : 1), 0) << i;
        }
        EXPECT_NEAR(std::hypot(p.position.x - 100, p.position.y - (0.25f + 6.4f)), 0.312f, 1e-4f);
    }
    EXPECT_EQ(front, 560u * 16);
    EXPECT_EQ(back, 560u * 16);
}

TEST(FinishArch, TheStartArchAloneHasCollarsBandsMarksAndRopes) {
    const grid::Grid ground = test_course::flatGround(3, 0);
    const Built start = built(finish_arch::startArch(), false, ground), slim = built(finish_arch::climbArch(), false, ground);
    const Vec3 ink = srgbToLinear(0x1a1625), rope = srgbToLinear(0x2a2830), peg = srgbToLinear(0xc9a227),
               ballast = srgbToLinear(0x3a3840);
    auto count = [](const Built &b, Vec3 c) {
        size_t n = 0;
        for (const mesh::Vertex &p : b.v) n += p.color == c;
        return n;
    };
    // Chequers: 2 feet × 2 rows × 8 dark squares × 4 steps × 6 vertices.
    EXPECT_EQ(count(start, ink), 2u * 2 * 8 * 4 * 6);
    EXPECT_EQ(count(start, rope), 4u * 3 * 6);
    EXPECT_EQ(count(start, peg), 4u * 36);
    EXPECT_EQ(count(start, ballast), 2u * 36);
    EXPECT_EQ(count(slim, ink) + count(slim, rope) + count(slim, peg), 0u);
    EXPECT_EQ(count(slim, ballast), 2u * 36);
    // The slim ballast blocks: 0.55 m outside the feet, 0.36 wide across, 0.32 high, 0.3 along.
    float lo = 1e9f, hi = -1e9f;
    for (const mesh::Vertex &p : slim.v)
        if (p.color == ballast && p.position.z > 0) lo = std::min(lo, p.position.z), hi = std::max(hi, p.position.z);
    EXPECT_NEAR(lo, 4.65f + 0.55f - 0.18f, 1e-5f);
    EXPECT_NEAR(hi, 4.65f + 0.55f + 0.18f, 1e-5f);
}

TEST(FinishArch, TheFlammeRougeArchCarriesTheFlagUnderItsSpan) {
    const grid::Grid ground = test_course::flatGround(3, 0);
    const Built slim = built(finish_arch::climbArch(), false, ground, 100),
                flag = built(finish_arch::flammeRouge(), false, ground, 100);
    ASSERT_EQ(flag.v.size(), slim.v.size() + 2 * 324 * 3);
    const Vec3 red {0.6866854f, 0.0144438f, 0.0231534f};
    float top = -1e9f;
    for (const mesh::Vertex &p : flag.v)
        if (p.color == red) top = std::max(top, p.position.y);
    EXPECT_NEAR(top, 0.25f + 6.4f - 0.15f, 1e-5f);
}

TEST(FinishArch, FacesOneWayWithEveryGroundTriangleWoundTowardsItsOutside) {
    // The ground's pipelines leave out backs, and an arch that faces one way is laid out once as
    // built: a collar, block, rope, mark or print wound inwards would vanish from outside. Without
    // a sun the prints and marks are lit along their outward normals, so every normal says where
    // its triangle is seen from.
    const grid::Grid ground = test_course::flatGround(3, 0);
    for (const auto &[name, form] :
         {std::pair {"start", finish_arch::startArch()}, std::pair {"climb top", finish_arch::climbArch()},
          std::pair {"flamme rouge", finish_arch::flammeRouge()}})
        for (bool dark : {false, true}) {
            SCOPED_TRACE(std::string(name) + (dark ? ", dark" : ", day"));
            const Built b = built(form, dark, ground, 100, 0, {0, 0, 0});
            ASSERT_EQ(b.chunks.size(), 1u);
            EXPECT_EQ(b.chunks[0].oneWay, 1u);
            size_t ground = 0;
            for (size_t i = 0; i + 2 < b.v.size(); i += 3) {
                if (b.v[i].extra.x != 0 || b.v[i + 1].extra.x != 0 || b.v[i + 2].extra.x != 0) continue;
                const Vec3 n = mesh::faceNormal(b.v[i].position, b.v[i + 1].position, b.v[i + 2].position);
                if (length(n) == 0) continue;
                ++ground;
                // Towards the outside its corners' normals give (a sliver round the tube may lean from each).
                ASSERT_GT(dot(n, b.v[i].normal + b.v[i + 1].normal + b.v[i + 2].normal), 0) << i;
            }
            EXPECT_GT(ground, 0u);
        }
}

TEST(FinishArch, BuildsTheSameBytesTwice) {
    const grid::Grid ground = test_course::flatGround(3, 0);
    const Built a = built(finish_arch::flammeRouge(), true, ground, 77), b = built(finish_arch::flammeRouge(), true, ground, 77);
    ASSERT_EQ(a.v.size(), b.v.size());
    EXPECT_EQ(std::memcmp(a.v.data(), b.v.data(), a.v.size() * sizeof(mesh::Vertex)), 0);
}

} // namespace
