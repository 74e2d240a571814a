#include "buildings/HouseFacade.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace vw;
using namespace vw::terrain;

namespace {

const look::Look &dayLook() {
    static const look::Look l = look::Look::builtIn(false);
    return l;
}

// A rectangle `length` along +x and `depth` along +z from (x, z); its front is the north wall.
FacadeWall house(float length, float depth, float eave, float r, uint8_t kind = 0, bool fullWalls = false,
                 float x = 100, float z = 200) {
    FacadeWall w;
    // In this order the outward normal of a wall along u is −(u.z, −u.x): facing −1.
    w.footprint = {{x, z}, {x, z + depth}, {x + length, z + depth}, {x + length, z}};
    w.front = 3; // from (x + length, z) back to (x, z): the wall along −x at the north side
    w.facing = -1;
    w.ground = -0.4f;
    w.floor = 0;
    w.eave = eave;
    w.color = {0.6f, 0.55f, 0.5f};
    w.roofColor = {0.3f, 0.1f, 0.08f};
    w.shade = 0.2f;
    w.random = r;
    w.kind = kind;
    w.fullWalls = fullWalls;
    return w;
}

struct Built {
    std::vector<mesh::Vertex> vertices;
    std::vector<mesh::Glow> glows;
    size_t count(float material) const {
        return size_t(std::count_if(vertices.begin(), vertices.end(),
                                    [&](const mesh::Vertex &v) { return v.extra.x == material; }));
    }
    // Six-vertex rectangles of `c` from the floor to 2.1 m: flat doors.
    size_t flatDoors(Vec3 c) const {
        size_t n = 0;
        for (size_t i = 0; i + 6 <= vertices.size(); i += 6) {
            float lo = 1e9f, hi = -1e9f;
            bool all = true;
            for (size_t k = i; k < i + 6; ++k) {
                all = all && vertices[k].color == c;
                lo = std::min(lo, vertices[k].position.y), hi = std::max(hi, vertices[k].position.y);
            }
            n += all && lo == 0 && std::abs(hi - 2.1f) < 1e-5f;
        }
        return n;
    }
    size_t coloured(Vec3 c) const {
        return size_t(std::count_if(vertices.begin(), vertices.end(), [&](const mesh::Vertex &v) { return v.color == c; }));
    }
};

Built build(const FacadeWall &w, bool dusk = false, uint32_t seed = 7) {
    Built b;
    house_detail::facade(w, dayLook(), seed, dusk, b.vertices, b.glows);
    return b;
}

Vec3 lin(look::Key k) { return dayLook().color(k).lin(); }

} // namespace

TEST(HouseStoreys, StoreyCountHeightAndBaySpacing) {
    struct Case {
        float eave;
        uint8_t kind;
        float r;
        int raw, count;
        float height, spacing;
    };
    const Case cases[] = {
        {2.8f, 0, 0.5f, 1, 1, 2.8f, 2.85f},
        {4.3f, 0, 0.5f, 2, 2, 2.15f, 2.85f},
        {30.0f, 0, 0.2f, 11, 8, 3.75f, 3.25f},
        {6.0f, 3, 0.5f, 2, 1, 3.0f, 3.6f},
        {1.0f, 5, 0.9f, 0, 1, 1.0f, 2.85f},
    };
    for (const Case &c : cases) {
        const house_detail::Storeys s = house_detail::storeysOf(house(10, 6, c.eave, c.r, c.kind));
        EXPECT_EQ(s.raw, c.raw) << c.eave;
        EXPECT_EQ(s.count, c.count) << c.eave;
        EXPECT_FLOAT_EQ(s.height, c.height) << c.eave;
        EXPECT_FLOAT_EQ(s.spacing, c.spacing) << c.eave;
        EXPECT_FLOAT_EQ(s.sill, std::clamp(0.28f * c.height, 0.65f, 1.05f));
        EXPECT_FLOAT_EQ(s.window, std::clamp(0.46f * c.height, 1.0f, 1.4f));
    }
}

TEST(HouseFacade, WindowBaysPerWallAndStorey) {
    struct Case {
        const char *name;
        FacadeWall wall;
        size_t windows;
        size_t flatDoors;
    };
    const Case cases[] = {
        // Walls of 6, 10, 6, 10 m with bays 1, 3, 1, 3 over two storeys; the front's middle bay
        // holds the door.
        {"two storeys", house(10, 6, 5.7f, 0.5f), 2 * 8 - 1, 1},
        // Spacing 3.25 at r < 0.35: bays floor(9 / 3.25) = 2 and floor(5 / 3.25) = 1.
        {"wider bays", house(10, 6, 5.7f, 0.3f), 2 * 6 - 1, 1},
        // A front of 3.5 m has no bay but keeps its door, with a window above it.
        {"short front", house(3.5f, 6, 5.7f, 0.5f), 2 * 2 + 1, 1},
        // The ground-floor window would reach above eave − 0.25: no windows, no door.
        {"too low for a window", house(10, 6, 1.8f, 0.5f), 0, 0},
        {"kind 3: one row, no door", house(10, 8, 8, 0.5f, 3), 1 + 2 + 1 + 2, 0},
        {"barn: no windows", house(10, 6, 5.7f, 0.5f, 1), 0, 0},
        {"kind 4: plinth only", house(10, 6, 5.7f, 0.5f, 4), 0, 0},
    };
    const Vec3 timber = lin(look::Key::timber);
    for (const Case &c : cases) {
        const Built b = build(c.wall);
        EXPECT_EQ(b.count(8) / 6, c.windows) << c.name;
        EXPECT_EQ(b.flatDoors(timber), c.flatDoors) << c.name;
        EXPECT_TRUE(b.glows.empty()) << c.name;
    }
}

TEST(HouseFacade, ShortFrontKeepsItsDoorCentred) {
    const Built b = build(house(3.5f, 6, 5.7f, 0.5f));
    const Vec3 timber = lin(look::Key::timber);
    float lo = 1e9f, hi = -1e9f;
    for (const mesh::Vertex &v : b.vertices)
        if (v.color == timber) lo = std::min(lo, v.position.x), hi = std::max(hi, v.position.x);
    EXPECT_NEAR((lo + hi) / 2, 100 + 1.75f, 1e-4f);
    EXPECT_NEAR(hi - lo, 1.0f, 1e-4f);
}

TEST(HouseFacade, DuskLightsHashedWindowsWithOneGlowPerHouse) {
    const FacadeWall w = house(14, 10, 8.6f, 0.5f);
    const Built day = build(w, false), dusk = build(w, true);
    EXPECT_EQ(day.count(5), 0u);
    EXPECT_TRUE(day.glows.empty());
    ASSERT_GT(dusk.count(5), 0u);
    ASSERT_EQ(dusk.glows.size(), 1u);
    EXPECT_EQ(dusk.glows[0].size, 2.2f);
    EXPECT_EQ(dusk.glows[0].value, 1);
    EXPECT_EQ(dusk.glows[0].color, (Vec3 {0.2f, 0.116f, 0.05f}));
    // Lit and unlit panes together are the day's panes.
    EXPECT_EQ(dusk.count(5) + dusk.count(8), day.count(8));
    // The same place and seed light the same windows; a third of a metre away, another pattern.
    EXPECT_EQ(build(w, true).vertices.size(), dusk.vertices.size());
    const Built again = build(w, true);
    EXPECT_TRUE(std::equal(again.vertices.begin(), again.vertices.end(), dusk.vertices.begin(),
                           [](const mesh::Vertex &a, const mesh::Vertex &b) { return a.extra.x == b.extra.x; }));
    std::vector<bool> here, moved;
    const Built shifted = build(house(14, 10, 8.6f, 0.5f, 0, false, 100 + 1.0f / 3, 200), true);
    for (size_t i = 0; i < dusk.vertices.size(); i += 6) here.push_back(dusk.vertices[i].extra.x == 5);
    for (size_t i = 0; i < shifted.vertices.size(); i += 6) moved.push_back(shifted.vertices[i].extra.x == 5);
    EXPECT_NE(here, moved);
}

TEST(HouseFacade, LitValueFollowsTheBayHash) {
    // s1 = (7 ^ 0x51d0) · 0xcb1ab31f; qx = 300, qz = 600 for the point (100, 200).
    uint32_t s1 = (7u ^ 0x51d0u) * 0xcb1ab31fu, s2 = (600u * 0xd8163841u) ^ s1;
    for (int k = 0; k < 3; ++k) {
        uint32_t x = ((300u + 7u * uint32_t(k)) * 0x8da6b343u) ^ s2;
        x ^= x >> 13;
        x *= 0x5bd1e995u;
        EXPECT_EQ(house_detail::litValue(7, 100.2f, 200.1f, k), float((x & 0xffffffu) ^ (x >> 15)) / 16777216.0f);
    }
    EXPECT_NE(house_detail::litValue(7, 100, 200, 0), house_detail::litValue(8, 100, 200, 0));
}

TEST(HouseFront, RoadFacingHouseGetsAFlatDoorOnly) {
    FacadeWall w = house(6, 8, 5.7f, 0.5f, 0, true);
    const Built inland = build(w);
    w.roadFacing = true;
    const Built facing = build(w);
    const Vec3 step = lin(look::Key::paved) * 1.1f, slab = lin(look::Key::timber) * 0.85f;
    EXPECT_GT(inland.coloured(step), 0u);
    EXPECT_GT(inland.coloured(slab), 0u); // the balcony
    EXPECT_EQ(facing.coloured(step), 0u);
    EXPECT_EQ(facing.coloured(slab), 0u);
    EXPECT_EQ(facing.flatDoors(lin(look::Key::timber)), 1u);
    EXPECT_EQ(facing.coloured(lin(look::Key::timber)), 6u); // no rails, no leaf
    EXPECT_EQ(facing.coloured(w.roofColor), 0u);
}

TEST(HouseFront, BalconyOrCanopyNeverBoth) {
    const Vec3 slab = lin(look::Key::timber) * 0.85f;
    for (float r : {0.5f, 0.6f}) {
        const FacadeWall w = house(6, 8, 5.7f, r, 0, true);
        const Built b = build(w);
        const bool balcony = b.coloured(slab) > 0, canopy = b.coloured(w.roofColor) > 0;
        EXPECT_EQ(balcony, r < 0.55f) << r;
        EXPECT_EQ(canopy, r >= 0.55f) << r;
        if (canopy) {
            float top = -1e9f;
            for (const mesh::Vertex &v : b.vertices)
                if (v.color == w.roofColor) top = std::max(top, v.position.y);
            EXPECT_FLOAT_EQ(top, 2.55f);
        }
    }
}

TEST(HouseFront, BalconyHalfLengthFollowsTheFront) {
    const Vec3 slab = lin(look::Key::timber) * 0.85f;
    for (auto [length, half] : {std::pair {5.0f, 1.9f}, std::pair {12.0f, 4.56f}}) {
        const Built b = build(house(length, 8, 5.7f, 0.4f, 0, true));
        float lo = 1e9f, hi = -1e9f;
        for (const mesh::Vertex &v : b.vertices)
            if (v.color == slab && v.position.y <= 2.85f) // the slab, not the rails' bottom bars
                lo = std::min(lo, v.position.x), hi = std::max(hi, v.position.x);
        EXPECT_NEAR(lo, 100 + length / 2 - half, 1e-4f) << length;
        EXPECT_NEAR(hi, 100 + length / 2 + half, 1e-4f) << length;
    }
}

TEST(HouseFacade, FullWallsAreCutAroundEveryWindowAndTheDoor) {
    const FacadeWall w = house(10, 6, 5.7f, 0.2f, 5, true);
    const Built b = build(w);
    // The plaster covers the wall area less the frame outlines and the door hole.
    float plaster = 0;
    for (size_t i = 0; i < b.vertices.size(); i += 3) {
        if (b.vertices[i].extra.x != 6 || b.vertices[i].color != w.color) continue;
        const Vec3 c = cross(b.vertices[i + 1].position - b.vertices[i].position,
                             b.vertices[i + 2].position - b.vertices[i].position);
        plaster += length(c) / 2;
    }
    // Kind 5: windows 0.72 half wide, two storeys; bays 3 and 1 (spacing 3.25 at r 0.2 gives 2 and 1).
    const float H = 5.7f + 0.4f, frame = (2 * 0.72f + 0.18f) * (1.311f + 0.18f);
    const int windows = 2 * (2 + 1 + 2 + 1) - 1;
    const float expected = 32 * H - float(windows) * frame - 1.24f * 2.2f;
    EXPECT_NEAR(plaster, expected, 0.02f);
    // The outward walls face away from the footprint's centre.
    for (const mesh::Vertex &v : b.vertices)
        if (v.extra.x == 6 && v.color == w.color && v.normal.y == 0) {
            const float ox = v.position.x - 105, oz = v.position.z - 203;
            EXPECT_GT(v.normal.x * ox + v.normal.z * oz, 0);
        }
}

TEST(HouseFacade, CornerDressingAndTrimsByVariant) {
    const Vec3 stone = lin(look::Key::window_frame) * 0.73f;
    struct Case {
        float r;
        size_t pilasters, quoins, stringCourses;
    };
    // Four walls of 10 and 6 m, 5.7 m from floor to eave: quoins j = 1, 3, …, 9 at both corners.
    const Case cases[] = {
        {0.2f, 0, 0, 4},
        {0.5f, 4 * 2, 0, 0},
        {0.7f, 0, 4 * 2 * 5, 0},
    };
    for (const Case &c : cases) {
        const Built b = build(house(10, 6, 5.7f, c.r, 0, true));
        // A slab's front and top carry its colour (12 vertices); a box's four sides (24).
        EXPECT_EQ(b.coloured(stone * 1.06f), 12 * c.pilasters) << c.r;
        EXPECT_EQ(b.coloured(stone * 1.1f), 12 * c.quoins) << c.r;
        EXPECT_EQ(b.coloured(stone * 0.96f), 24 * c.stringCourses) << c.r;
        EXPECT_EQ(b.coloured(stone), 24u * 4) << c.r; // a cornice under every eave
    }
    // Without full walls the facade draws no trims at all.
    const Built bare = build(house(10, 6, 5.7f, 0.7f, 0, false));
    EXPECT_EQ(bare.coloured(stone), 0u);
    EXPECT_EQ(bare.coloured(stone * 1.1f), 0u);
}

TEST(HouseFacade, BarnAndShedDoorsOnTheFrontWall) {
    const Vec3 barn = lin(look::Key::timber) * 0.8f, shed = lin(look::Key::window_frame) * 0.85f;
    const struct {
        float front;
        size_t barnDoors, shedDoors;
    } cases[] = {{10, 1, 3}, {9, 1, 3}, {5, 1, 1}, {4, 0, 1}, {2.9f, 0, 1}};
    for (const auto &c : cases) {
        EXPECT_EQ(build(house(c.front, 6, 5, 0.5f, 1)).coloured(barn) / 6, c.barnDoors) << c.front;
        EXPECT_EQ(build(house(c.front, 6, 5, 0.5f, 2)).coloured(shed) / 6, c.shedDoors) << c.front;
    }
}

TEST(HouseFacade, PlinthStonesFillTheSpansBetweenDoors) {
    // Kind 0 with r ≥ 0.35 sets stones 0.52 m high into the plinth, jointed, in every span.
    const Built b = build(house(10, 6, 5.7f, 0.5f, 0, true));
    size_t stones = 0;
    for (size_t i = 0; i + 6 <= b.vertices.size(); i += 6) {
        float lo = 1e9f, hi = -1e9f;
        for (size_t k = i; k < i + 6; ++k)
            lo = std::min(lo, b.vertices[k].position.y), hi = std::max(hi, b.vertices[k].position.y);
        stones += std::abs(lo + 0.12f) < 1e-5f && std::abs(hi - 0.4f) < 1e-5f && b.vertices[i].extra.z == 0.16f;
    }
    // Walls 6 and 10 m: ceil(6 / 1.1) = 6 and ceil(10 / 1.1) = 10 stones; the front is cut by the
    // door hole into spans of 4.38 and 4.38 m: 4 + 4.
    EXPECT_EQ(stones, 6u + 10 + 6 + 4 + 4);
}
