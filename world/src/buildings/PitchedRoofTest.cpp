/*
 * Builds roofs from one parametrised block and a house without fittings, then checks the frame's
 * numbers, the vertex counts and the placing of parts. Parts are told apart by their exact colour
 * or material values, so a changed tint factor breaks a count even where the shape is right. Each
 * fitting test turns on just the flags it needs, and many cases sit right at a threshold to pin
 * which side it falls on.
 */
#include "buildings/PitchedRoof.h"
#include "buildings/RoofFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace vw;
using namespace vw::terrain;

namespace {

const look::Look &dayLook() {
    // Built on first use and shared by every test, so the expected colours come from the same look
    // that the roofs are built with.
    static const look::Look l = look::Look::builtIn(false);
    return l;
}
Vec3 lin(look::Key k) { return dayLook().color(k).lin(); }

// The block is centred at (50, -20) with its eaves at 6, so a mistaken origin shows up in the
// position checks. Kind 1 has gables and kind 2 is hipped; along = 0 runs the ridge over the halfB
// axis.
RoofShape block(float halfA, float halfB, float rise, uint8_t kind = 1, uint8_t along = 1) {
    RoofShape s;
    s.centre[0] = 50;
    s.centre[1] = -20;
    s.halfA = halfA;
    s.halfB = halfB;
    s.eaveY = 6;
    s.ridgeY = 6 + rise;
    s.kind = kind;
    s.ridgeAlongA = along;
    return s;
}

// A house whose roof gets no fittings unless a test turns them on.
RoofHouse plain(uint8_t style = 1) {
    // The solar, main-roof and eave-detail flags and the outline keep their defaults, and the
    // vertex counts below hold only while those mean no fittings.
    RoofHouse h;
    h.wallColor = {0.7f, 0.65f, 0.6f};
    h.roofColor = {0.35f, 0.12f, 0.08f};
    h.shade = 0.05f;
    h.variant = 0.9f;
    h.groundY = 0;
    h.style = style;
    return h;
}

std::vector<mesh::Vertex> roof(const RoofShape &s, const RoofHouse &h) {
    std::vector<mesh::Vertex> out;
    roofs::pitched(s, h, dayLook(), out);
    return out;
}

size_t coloured(const std::vector<mesh::Vertex> &v, Vec3 c) {
    // Exact float comparison works because the expected colour is computed with the same factors
    // in the same order as in the roof code.
    return size_t(std::count_if(v.begin(), v.end(), [&](const mesh::Vertex &p) { return p.color == c; }));
}

} // namespace

TEST(RoofFrame, OverhangsPitchAndRidgeByStyleAndSize) {
    struct Case {
        const char *name;
        RoofShape shape;
        uint8_t style;
        float e, v, k, Lr;
    };
    // In the first case k = 3 / 2.5 = 1.2 and the ridge reaches 5 + 0.6 = 5.6. Hipped, 6 by 4, it
    // ends at 6 - 4 = 2. For the very narrow block the divisor is held at 0.5, so k is 1 / 0.5 = 2
    // and not 4.
    const Case cases[] = {
        {"narrow block, wide style", block(5, 2.5f, 3), 0, 0.3f, 0.6f, 1.2f, 5.6f},
        {"narrow block, narrow style", block(5, 2.5f, 3), 1, 0.3f, 0.35f, 1.2f, 5.35f},
        {"wide style", block(6, 4, 3), 5, 0.75f, 0.6f, 0.75f, 6.6f},
        {"narrow style", block(6, 4, 3), 2, 0.45f, 0.35f, 0.75f, 6.35f},
        {"hipped: ends overhang like the eaves", block(6, 4, 3, 2), 0, 0.75f, 0.75f, 0.75f, 2},
        {"hipped pyramid", block(4, 4, 3, 2), 0, 0.75f, 0.75f, 0.75f, 0},
        {"very narrow: slope over 0.5", block(3, 0.25f, 1), 1, 0.3f, 0.35f, 2, 3.35f},
        {"flat", block(6, 4, 0), 1, 0.45f, 0.35f, 0, 6.35f},
    };
    for (const Case &c : cases) {
        RoofHouse h = plain(c.style);
        const roofs::RoofFrame f = roofs::RoofFrame::of(c.shape, h);
        EXPECT_FLOAT_EQ(f.e, c.e) << c.name;
        EXPECT_FLOAT_EQ(f.v, c.v) << c.name;
        EXPECT_FLOAT_EQ(f.k, c.k) << c.name;
        EXPECT_FLOAT_EQ(f.Lr, c.Lr) << c.name;
        // The eaves drop by overhang times pitch: the first case gives 6 - 0.3 · 1.2 = 5.64.
        EXPECT_FLOAT_EQ(f.ye, c.shape.eaveY - c.e * c.k) << c.name;
    }
}

TEST(PitchedRoof, BodyVertexCounts) {
    // Hipped: two each of soffits, caps, slopes, eave boards and end boards make 10 quads, plus 2
    // hip triangles: 60 + 6 = 66. Gabled: 16 quads, as each end has two undersides and two edge
    // boards, plus 2 wall triangles: 96 + 6 = 102.
    EXPECT_EQ(roof(block(6, 4, 3, 2), plain()).size(), 66u);
    EXPECT_EQ(roof(block(6, 4, 3, 1), plain()).size(), 102u);
    EXPECT_EQ(roof(block(6, 4, 3, 1), plain(4)).size(), 96u); // the hayrack's gables stay open
}

TEST(PitchedRoof, RidgeRunsAlongTheChosenAxisOverTheEndOverhangs) {
    for (uint8_t along : {uint8_t(1), uint8_t(0)}) {
        RoofShape s = block(6, 4, 3, 1, along);
        // 0.8 and 0.6 form a unit vector, so the projections below are true lengths in metres.
        s.cos = 0.8f;
        s.sin = 0.6f;
        const std::vector<mesh::Vertex> v = roof(s, plain());
        const Vec3 axis = along ? Vec3 {0.8f, 0, 0.6f} : Vec3 {-0.6f, 0, 0.8f};
        float lo = 1e9f, hi = -1e9f;
        for (const mesh::Vertex &p : v)
            if (p.color == plain().roofColor) {
                const float t = dot(p.position - Vec3 {50, 0, -20}, axis);
                lo = std::min(lo, t), hi = std::max(hi, t);
            }
        // Along halfA the roof spans 2 · 6.35 = 12.7, along halfB 2 · 4.35 = 8.7; a ridge on the
        // wrong axis would miss by metres.
        EXPECT_NEAR(hi - lo, 2 * ((along ? 6 : 4) + 0.35f), 1e-4f) << int(along);
    }
}

TEST(PitchedRoof, FacesLookOutOfTheRoof) {
    for (uint8_t kind : {uint8_t(1), uint8_t(2)}) {
        const std::vector<mesh::Vertex> v = roof(block(6, 4, 3, kind), plain());
        // Steps by whole triangles and reads the first corner's colour and normal for each.
        for (size_t t = 0; t < v.size(); t += 3) {
            if (v[t].color != plain().roofColor) continue; // slopes and hip ends
            EXPECT_GT(v[t].normal.y, 0) << "kind " << int(kind) << " triangle " << t / 3;
        }
    }
}

TEST(PitchedRoof, PyramidAndFlatRoofsKeepTheirRidgeCap) {
    const std::vector<mesh::Vertex> pyramid = roof(block(4, 4, 3, 2), plain());
    // With a ridge of length 0 the cap's quads have no area but are still appended, so the count
    // equals that of any other plain hipped roof.
    EXPECT_EQ(pyramid.size(), 66u);
    const std::vector<mesh::Vertex> flat = roof(block(6, 4, 0), plain());
    float cap = -1e9f;
    for (const mesh::Vertex &p : flat)
        if (p.color == plain().roofColor * 0.82f) cap = std::max(cap, p.position.y);
    // The eaves are at 6 and the rise is 0, so the cap's top is 6 + 0.13.
    EXPECT_FLOAT_EQ(cap, 6.13f);
    for (const mesh::Vertex &p : flat)
        if (p.color == plain().roofColor) {
            // With pitch 0 the overhang doesn't lower the eaves, and the whole slope lies level
            // with the ridge.
            EXPECT_FLOAT_EQ(p.position.y, 6);
        }
}

TEST(PitchedRoof, TimberGablesAboveVariantPointFiftyFiveOnStyleZero) {
    // The limit itself still gives plaster: only a variant strictly above 0.55 is timbered.
    for (auto [variant, timbered] : {std::pair {0.56f, true}, std::pair {0.55f, false}}) {
        RoofHouse h = plain(0);
        h.variant = variant;
        const std::vector<mesh::Vertex> v = roof(block(6, 2.5f, 2), h); // W < 3, rise 2: no fittings
        // Six vertices are the two gable triangles. Other timber parts are darkened by a factor
        // and so don't match the plain colour.
        EXPECT_EQ(coloured(v, lin(look::Key::timber)), timbered ? 6u : 0u) << variant;
        EXPECT_EQ(coloured(v, h.wallColor * 0.97f), timbered ? 0u : 6u) << variant;
    }
}

TEST(RoofFittings, RafterTailsPerSide) {
    const Vec3 tail = lin(look::Key::timber) * 0.72f * 0.84f;
    const struct {
        float halfLength;
        size_t tails;
    } cases[] = {{2.1f, 0}, {3.2f, 4}, {18.9f, 19}, {30, 19}};
    for (const auto &c : cases) {
        RoofHouse h = plain(3);
        h.eaveDetails = true;
        const std::vector<mesh::Vertex> v = roof(block(c.halfLength, 2.5f, 1.5f), h);
        // Four side quads make the 24 vertices of a tail, and the factor 2 is for the two eaves.
        EXPECT_EQ(coloured(v, tail), 2 * c.tails * 24) << c.halfLength; // sides of each tail
    }
}

TEST(RoofFittings, DormersByVariant) {
    const struct {
        float variant;
        size_t dormers;
    } cases[] = {{0.07f, 0}, {0.08f, 2}, {0.34f, 2}, {0.35f, 1}, {0.59f, 1}, {0.6f, 0}};
    for (const auto &c : cases) {
        RoofHouse h = plain(0);
        h.variant = c.variant;
        h.mainRoof = true;
        const std::vector<mesh::Vertex> v = roof(block(5, 4.5f, 3), h);
        // Each dormer's front wall: wall colour with the dormer's plaster extra.
        const size_t fronts = size_t(std::count_if(v.begin(), v.end(), [&](const mesh::Vertex &p) {
            return p.color == h.wallColor && p.extra.x == 6 && p.extra.z == 0.18f;
        }));
        // A front is a quad and a triangle over it, 6 + 3 vertices.
        EXPECT_EQ(fronts, c.dormers * (6 + 3)) << c.variant;
    }
    // The solar flag, a secondary block or a low rise keep them off.
    RoofHouse h = plain(0);
    h.variant = 0.2f;
    h.mainRoof = true;
    // Makes sure the rise is high enough for dormers, so that their absence below is due to the
    // solar flag; without it this variant, 0.2, would get two.
    EXPECT_TRUE(roofs::RoofFrame::of(block(5, 4.5f, 3), h).h > 2.2f);
    h.solar = true;
    const std::vector<mesh::Vertex> solar = roof(block(5, 4.5f, 3), h);
    EXPECT_EQ(std::count_if(solar.begin(), solar.end(), [](const mesh::Vertex &p) { return p.extra.z == 0.18f; }), 0);
}

TEST(RoofFittings, GableWindowsOneCentredOrTwoOnWideGables) {
    const struct {
        float halfWidth;
        size_t perEnd;
    } cases[] = {{4.5f, 1}, {4.6f, 2}};
    for (const auto &c : cases) {
        RoofHouse h = plain(5);
        h.eaveDetails = true;
        const std::vector<mesh::Vertex> v = roof(block(2.9f, c.halfWidth, 4), h);
        // The panes of unlit windows are glass with the window template's shade and occlusion.
        const size_t panes = size_t(std::count_if(v.begin(), v.end(), [](const mesh::Vertex &p) {
            return p.extra.x == 8 && p.extra.z == 0.1f;
        }));
        // Two ends, with one quad of six vertices for each pane.
        EXPECT_EQ(panes, 2 * c.perEnd * 6) << c.halfWidth;
    }
}

TEST(RoofFittings, SolarPanelsOnAnyStyleAndThenNoRoofWindows) {
    const Vec3 panel {0.012286487f, 0.020288562f, 0.051269468f};
    RoofHouse h = plain(1);
    h.solar = true;
    h.variant = 0.1f;
    const std::vector<mesh::Vertex> v = roof(block(6, 4, 3), h);
    // c = 0.8, rows floor(3.2 / 1.36) = 2, each floor(2·5.4 / 1.05) = 10 panels.
    EXPECT_EQ(coloured(v, panel), 2u * 10 * 6);
    RoofHouse w = plain(0);
    w.solar = true;
    w.variant = 0.1f;
    const std::vector<mesh::Vertex> wide = roof(block(6, 4, 3), w);
    // Window frames on the roof are found by this darkened frame colour; none may appear beside
    // panels.
    EXPECT_EQ(coloured(wide, lin(look::Key::window_frame) * 0.45f), 0u);
    // Without panels the same wide-eaved roof gets windows: floor(5.4 / 2.5) = 2 per slope.
    w.solar = false;
    w.style = 3;
    // Two slopes with two windows each, and one six-vertex plate of this colour per window: 24.
    EXPECT_EQ(coloured(roof(block(6, 4, 3), w), lin(look::Key::window_frame) * 0.45f), 2u * 2 * 6);
    // A hipped roof whose rows have no usable length gets none.
    EXPECT_EQ(coloured(roof(block(2, 4, 3, 2), w), lin(look::Key::window_frame) * 0.45f), 0u);
}

// On a hipped roof the slope's row is shorter near the ridge, where the hips close in: every panel
// lies on the slope it belongs to, 0.1 m above it, and none hangs in the air over a hip end.
TEST(RoofFittings, SolarPanelsOnAHippedRoofLieOnItsSlope) {
    const Vec3 panel {0.012286487f, 0.020288562f, 0.051269468f};
    for (const RoofShape &s : {block(6, 4, 3, 2), block(8, 5, 2.5f, 2), block(5, 4.5f, 3.5f, 2), block(9, 3.5f, 2, 2)}) {
        SCOPED_TRACE(s.halfA);
        RoofHouse h = plain(1);
        h.solar = true;
        // Uses the same shape and house as the mesh, so the surface worked out below is that of
        // the roof under the panels.
        const roofs::RoofFrame f = roofs::RoofFrame::of(s, h);
        ASSERT_TRUE(f.hipped);
        const std::vector<mesh::Vertex> v = roof(s, h);
        size_t seen = 0;
        for (const mesh::Vertex &p : v) {
            if (!(p.color == panel)) continue;
            ++seen;
            const float dx = p.position.x - f.cx, dz = p.position.z - f.cz;
            // Undoes the placing: u is the distance along the ridge and w across it, both from the
            // block's centre.
            const float u = dx * f.R.x + dz * f.R.z, w = dx * f.A.x + dz * f.A.z;
            // The roof under (u, w): the side slope, or the hip end beyond the ridge's end.
            const float surface = s.ridgeY - f.k * std::max(std::fabs(w), std::fabs(u) - f.Lr);
            EXPECT_NEAR(p.position.y - surface, 0.1f, 0.01f) << "panel corner at u " << u << ", w " << w;
        }
        // Without this a roof that got no panels would pass unchecked.
        EXPECT_GT(seen, 0u);
    }
}

TEST(RoofFittings, ChimneyAlongTheRidgeByVariant) {
    // The second variant moves the chimney 0.44 of the ridge's half length, here 6 + 0.6 = 6.6,
    // from the middle: 2.904 m.
    for (auto [variant, offset] : {std::pair {0.4f, 0.0f}, std::pair {0.84f, 0.44f * 6.6f}}) {
        RoofHouse h = plain(5);
        h.variant = variant;
        h.mainRoof = true;
        const std::vector<mesh::Vertex> v = roof(block(6, 4, 3), h);
        float sum = 0;
        size_t n = 0;
        for (const mesh::Vertex &p : v)
            if (p.color == h.wallColor * 0.9f) sum += p.position.x, ++n;
        ASSERT_EQ(n, 24u) << variant; // the shaft's sides; its top is brighter
        // The shaft is symmetric, so the mean x of its side vertices is its centre; 50 is the
        // block's own.
        EXPECT_NEAR(sum / float(n) - 50, offset, 1e-3f) << variant;
    }
}

TEST(RoofFittings, DownpipesOnlyAtOutlineCorners) {
    const Vec3 metal {0.2622507f, 0.2746774f, 0.2831488f};
    RoofHouse h = plain(7);
    h.eaveDetails = true;
    const RoofShape s = block(6, 4, 1.5f);
    const size_t gutters = 2 * 24; // the sides of each box; tops are brighter
    EXPECT_EQ(coloured(roof(s, h), metal), gutters);
    // Three outline points lie at or near a corner of the block, the third 0.5 m off in both
    // directions, which still counts. The last is far from the corner at (44, -16), so that one
    // gets no pipe.
    h.outline = {{44, -24}, {56, -24}, {56.5f, -16.5f}, {30, 0}};
    EXPECT_EQ(coloured(roof(s, h), metal), gutters + 3 * 24);
}

TEST(PitchedRoof, SameInputsSameBytes) {
    RoofHouse h = plain(0);
    h.variant = 0.2f;
    // These flags and the low variant bring in dormers and eave fittings, so the comparison covers
    // more than the bare roof.
    h.mainRoof = h.eaveDetails = true;
    const std::vector<mesh::Vertex> a = roof(block(7.5f, 5, 4), h), b = roof(block(7.5f, 5, 4), h);
    // Has to pass first, since the byte comparison reads a's length from both lists.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(mesh::Vertex)), 0);
}
