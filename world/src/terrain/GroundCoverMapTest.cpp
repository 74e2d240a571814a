// The ground cover map: its page layout and texel size, the colour of a texel from the land
// cover (in sRGB bytes), field stripes, painted streets, the bleed into texels without ground,
// the baked shadows in alpha, and the same bytes on one worker or eight.
#include "terrain/GroundCoverMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "furniture/TestCourse.h"
#include "terrain/BuildParts.h"

using namespace vw;
using namespace vw::terrain;

namespace ground_cover_map_test {

constexpr float kNoGround = 3.4028235e38f;

// `n` × `n` stored vertices of 9 m from (0, 0), flat, margin 100; the road along z = 100, its
// route distance `routeDistance` everywhere when given.
grid::Grid flatGrid(uint64_t n = 30, float routeDistance = -1) {
    grid::Grid g;
    const uint64_t tiles = (n + 23) / 24;
    g.tiles = heightfield::Tiles::numbered(std::vector<uint8_t>(tiles * tiles, 1), n, n);
    g.vertices.resize(g.tiles.storedVertices);
    g.tiles.cells([&](uint64_t c, uint64_t r, uint64_t e) {
        grid::GridVertex &v = g.vertices[e];
        v.x = 9.0f * float(c), v.z = 9.0f * float(r);
        v.margin = 100;
        v.routeDistance = routeDistance >= 0 ? routeDistance : std::fabs(v.z - 100);
    });
    g.roadLines = road_lines::RoadLines::build({{0, 0, 100}, {261, 0, 100}}, {0, 261}, false, {});
    return g;
}

// 90 × 90 raster cells of 3 m from `origin`, of class `cls`.
scenery::SceneryData raster(uint8_t cls, scenery::Point origin = {0, 0}) {
    scenery::SceneryData d;
    d.origin = origin;
    d.cell = 3, d.columns = 90, d.rows = 90, d.tile = 90;
    d.tiles[{0, 0}] = 0;
    d.cover.assign(90 * 90, cls);
    d.heights.assign(90 * 90, 0);
    return d;
}

// The look with its noise, cliffs and verges out of the texel colours.
look::Look plainLook() {
    look::Look l = look::Look::builtIn(false);
    l.set("ground_variation", 0.0f);
    l.set("verge_mix", 0.0f);
    return l;
}

struct Built {
    scenery::SceneryData data;
    scenery::Scenery sc;
    grid::Grid grid;
    assembly::Inputs inputs;
    Built(scenery::SceneryData d, grid::Grid g, look::Look look) : data(std::move(d)), sc(data, 0, 0), grid(std::move(g)) {
        inputs.look = look;
        inputs.scenery = &sc;
    }
    cover::CoverMap map(unsigned workers = 2) const {
        return ground_map::coverMap(sc, grid, inputs, {}, {0, 0}, {261, 261}, workers);
    }
};

uint32_t texel(const cover::CoverMap &m, float x, float z) {
    const uint64_t gx = uint64_t(std::floor((x - m.origin[0]) / m.texelM)), gz = uint64_t(std::floor((z - m.origin[1]) / m.texelM));
    const uint32_t page = m.cells[(gz / 56) * m.cellsAcross + gx / 56];
    return m.pages[uint64_t(page) * 3136 + (gz % 56) * 56 + gx % 56];
}

uint32_t rgb(uint32_t word) { return (word & 0xFF) << 16 | (word >> 8 & 0xFF) << 8 | (word >> 16 & 0xFF); }

uint32_t encoded(Vec3 linear) {
    return uint32_t(ground_map::encode(linear.x)) << 16 | uint32_t(ground_map::encode(linear.y)) << 8 | ground_map::encode(linear.z);
}

TEST(CoverPages, TexelSizeFollowsTheExtentAndTheBudget) {
    const grid::Grid none;
    EXPECT_EQ(ground_map::Pages::select(none, {0, 0}, {50000, 3000}).texel, 1.0f);
    const ground_map::Pages wide = ground_map::Pages::select(none, {0, 0}, {70000, 70000});
    EXPECT_FLOAT_EQ(wide.texel, 70000.0f / 57344.0f); // ≈ 1.22 m
    EXPECT_TRUE(wide.pages.empty());
    // 4.7 km of ground each way is more pages than the budget holds: the texels grow by at least
    // 5 % until the pages fit.
    const grid::Grid big = flatGrid(520);
    const ground_map::Pages fit = ground_map::Pages::select(big, {0, 0}, {4671, 4671});
    EXPECT_GE(fit.texel, 1.05f);
    EXPECT_LE(fit.texelCount(), uint64_t(1) << 24);
    EXPECT_GT(fit.texelCount(), (uint64_t(1) << 24) / 2);
}

TEST(CoverPages, OnlyCellsWithGroundMarkPagesAndRangesAreClamped) {
    // One cell of 9 m whose corners sit off the ground but for the one given.
    auto oneCell = [](float margin, scenery::Point at) {
        grid::Grid g;
        g.tiles = heightfield::Tiles::numbered({1}, 2, 2);
        g.vertices.resize(g.tiles.storedVertices);
        g.tiles.cells([&](uint64_t c, uint64_t r, uint64_t e) {
            g.vertices[e].x = at[0] + 9.0f * float(c), g.vertices[e].z = at[1] + 9.0f * float(r);
            g.vertices[e].margin = c == 0 && r == 0 ? margin : -5;
        });
        return g;
    };
    EXPECT_TRUE(ground_map::Pages::select(oneCell(-0.01f, {100, 100}), {0, 0}, {300, 300}).pages.empty());
    const ground_map::Pages one = ground_map::Pages::select(oneCell(0, {100, 100}), {0, 0}, {300, 300});
    ASSERT_EQ(one.pages.size(), 1u); // x and z 99..110: page cell (1, 1) of 56 m
    EXPECT_EQ(one.pages[0][0], 1u);
    EXPECT_EQ(one.pages[0][1], 1u);
    EXPECT_EQ(one.index[1 * one.across + 1], 0u);
    EXPECT_EQ(one.index[0], ground_map::kNoPage);
    // A cell reaching past the last page (0..336 m) still marks the last page column and row;
    // one wholly past it marks nothing.
    const ground_map::Pages over = ground_map::Pages::select(oneCell(0, {330, 330}), {0, 0}, {300, 300});
    ASSERT_EQ(over.pages.size(), 1u);
    EXPECT_EQ(over.across, 6u);
    EXPECT_EQ(over.pages[0][0], over.across - 1);
    EXPECT_EQ(over.pages[0][1], over.down - 1);
    EXPECT_TRUE(ground_map::Pages::select(oneCell(0, {400, 400}), {0, 0}, {300, 300}).pages.empty());
}

TEST(GroundCoverMap, ClassColoursComeOutAsTheLooksBytes) {
    struct Case {
        uint8_t cls;
        const char *key;
        uint32_t colour;
    };
    const std::vector<Case> cases {
        {3, "field_green", 0x6A8F3C},
        {4, "field_gold", 0xC8A448},
        {5, "field_soil", 0x6E5238},
        {7, "slope_grass", 0x7E9A50},
        {8, "forest_floor", 0x4A4630},
        {10, "paved", 0x8A8784},
        {11, "gravel", 0xA8A08C},
        {12, "water", 0x3C5A78},
        {14, "field_stubble", 0xC4B27A},
        {15, "field_soy", 0x5E8A3A},
        {17, "field_ley", 0x76A84E},
        {0, "meadow", 0x6F9A48},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        look::Look l = plainLook();
        ASSERT_TRUE(l.set(c.key, c.colour));
        l.set("meadow_lush", 0x6F9A48u); // class 0 is the meadow whatever the noise
        l.set("meadow", 0x6F9A48u);
        const Built b(raster(c.cls), flatGrid(), l);
        const cover::CoverMap m = b.map();
        EXPECT_EQ(rgb(texel(m, 150.5f, 200.5f)), c.colour);
        EXPECT_EQ(texel(m, 150.5f, 200.5f) >> 24, 255u); // no shadows asked for
    }
}

// The looked-up bytes are the power's own: at the sRGB worked values, on every side of each
// byte's edge, over an even spread of the floats of [0, 1], and outside [0, 1].
TEST(GroundCoverMap, TheLookedUpByteIsThePowersByte) {
    struct Case {
        float linear;
        uint8_t byte;
    };
    const Case cases[] = {{0, 0}, {0.0031308f, 10}, {0.05f, 63}, {0.2f, 124}, {0.9f, 243}, {1, 255}, {-3, 0}, {7, 255}};
    for (const Case &c : cases) {
        EXPECT_EQ(ground_map::encode(c.linear), c.byte) << c.linear;
        EXPECT_EQ(ground_map::encodeByPower(c.linear), c.byte) << c.linear;
    }
    auto asFloat = [](uint32_t bits) {
        float f;
        std::memcpy(&f, &bits, 4);
        return f;
    };
    size_t edges = 0;
    uint32_t last = 0;
    for (uint32_t bits = 0; bits <= 0x3F800000u; bits += 4093) {
        const float f = asFloat(bits);
        ASSERT_EQ(ground_map::encode(f), ground_map::encodeByPower(f)) << f;
        const uint8_t b = ground_map::encodeByPower(f);
        if (b == last) continue;
        // A byte edge lies in (bits − 4093, bits]: walk it one float at a time.
        for (uint32_t k = bits - 4093; k <= bits; ++k) ASSERT_EQ(ground_map::encode(asFloat(k)), ground_map::encodeByPower(asFloat(k))) << asFloat(k);
        last = b;
        ++edges;
    }
    EXPECT_EQ(edges, 255u);
}

TEST(GroundCoverMap, FourClassesAtEqualWeightsAverageAndFieldsStripe) {
    // Raster from (0.5, 0.5): the texel centred on (3.5, 3.5) lies on the corner of four cells.
    look::Look l = plainLook();
    scenery::SceneryData d = raster(3, {0.5f, 0.5f});
    d.cover[1] = 4, d.cover[90] = 5, d.cover[91] = 7;
    const Built b(d, flatGrid(), l);
    const Vec3 mean = (l.color(look::Key::field_green).lin() + l.color(look::Key::field_gold).lin() +
                       l.color(look::Key::field_soil).lin() + l.color(look::Key::slope_grass).lin()) *
                      0.25f;
    EXPECT_EQ(rgb(texel(b.map(), 3.5f, 3.5f)), encoded(mean));

    // Stubble in a parcel with rows along x: 7.5 m stripes across z, 6 % up and down.
    scenery::SceneryData f = raster(14);
    scenery::Field parcel;
    parcel.points = {{0, 0}, {261, 0}, {261, 261}, {0, 261}};
    parcel.bounds = {0, 0, 261, 261};
    parcel.coverClass = 14;
    f.fields.push_back(parcel);
    const Built s(f, flatGrid(), l);
    const cover::CoverMap m = s.map();
    const Vec3 stubble = l.color(look::Key::field_stubble).lin();
    EXPECT_EQ(rgb(texel(m, 40.5f, 150.5f)), encoded(stubble * 1.06f));                              // 150.5 / 7.5 = 20.07: even stripe
    EXPECT_EQ(rgb(texel(m, 40.5f, 158.5f)), encoded(stubble * 0.94f));                              // 21.13: odd
    EXPECT_EQ(rgb(texel(Built(raster(14), flatGrid(), l).map(), 40.5f, 158.5f)), encoded(stubble)); // no parcel
}

TEST(GroundCoverMap, StreetsArePaintedOnlyAwayFromTheRoadAndOnlyWhenAskedFor) {
    const look::Look l = plainLook();
    scenery::SceneryData d = raster(3);
    d.streets.push_back({{{0, 130}, {261, 130}}, 4, false, 0});
    const uint32_t street = encoded(l.color(look::Key::street).lin()), field = l.color(look::Key::field_green).rgb;
    struct Case {
        uint8_t mode;
        float routeDistance;
        uint32_t expected;
    };
    for (const Case &c : std::vector<Case> {{2, 3.81f, street}, {2, 3.79f, field}, {0, 3.81f, field}}) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << c.routeDistance);
        scenery::SceneryData e = d;
        e.streetMode = c.mode;
        e.shadows = 1; // a map is built even without painted streets
        const Built b(e, flatGrid(30, c.routeDistance), l);
        const cover::CoverMap m = b.map();
        EXPECT_EQ(rgb(texel(m, 100.5f, 130.5f)), c.expected);
        EXPECT_EQ(rgb(texel(m, 100.5f, 131.5f)), c.expected); // 1.5 m off its centre line: still covered
        EXPECT_EQ(rgb(texel(m, 100.5f, 132.5f)), field);      // its edge
    }
}

TEST(GroundCoverMap, BleedReachesTwentyFourTexelsAcrossPageBorders) {
    // Two pages side by side and one below the second; ground only in column 50 of the first.
    const ground_map::Pages p = ground_map::Pages::numbered({1, 1, 0, 1}, 2, 2);
    for (unsigned workers : {1u, 3u}) {
        SCOPED_TRACE(workers);
        std::vector<uint32_t> texels(p.texelCount(), 0);
        std::vector<uint8_t> step(p.texelCount(), 0xFF);
        for (int64_t gz = 0; gz < 56; ++gz) {
            const uint64_t i = *p.texelAt(50, gz);
            texels[i] = 0xFF0000FFu + uint32_t(gz);
            step[i] = 0;
        }
        ground_map::bleed(p, texels, step, workers);
        EXPECT_EQ(texels[*p.texelAt(50 + 24, 10)], 0xFF0000FFu + 10); // the second page, 24 steps out
        EXPECT_EQ(texels[*p.texelAt(50 + 25, 10)], 0u);
        EXPECT_EQ(texels[*p.texelAt(50 - 24, 10)], 0xFF0000FFu + 10);
        EXPECT_EQ(texels[*p.texelAt(50 - 25, 10)], 0u);
        EXPECT_EQ(step[*p.texelAt(50 + 24, 10)], 24);
        // Down into the third page from the second one's last row: 6 steps across, then down.
        EXPECT_EQ(texels[*p.texelAt(56, 56 + 17)], 0xFF0000FFu + 55);
        EXPECT_EQ(texels[*p.texelAt(56, 56 + 18)], 0u);
        EXPECT_EQ(texels[*p.texelAt(0, 10)], 0u); // 50 steps from the ground
    }
}

TEST(GroundCoverMap, WithoutAFarFieldTexelsOffTheGroundKeepTheFill) {
    look::Look l = plainLook();
    scenery::SceneryData d = raster(3);
    d.shadows = 1;
    Built b(d, flatGrid(), l);
    // The map reaches past the grid's last vertex at 261 m: those texels have no ground.
    const cover::CoverMap m = ground_map::coverMap(b.sc, b.grid, b.inputs, {}, {0, 0}, {300, 300}, 2);
    const uint32_t fill = uint32_t(m.fallback[2]) << 16 | uint32_t(m.fallback[1]) << 8 | m.fallback[0];
    EXPECT_EQ(rgb(texel(m, 270.5f, 100.5f)), rgb(fill));
    b.inputs.farField = 1;
    const cover::CoverMap bled = ground_map::coverMap(b.sc, b.grid, b.inputs, {}, {0, 0}, {300, 300}, 2);
    EXPECT_EQ(rgb(texel(bled, 270.5f, 100.5f)), rgb(texel(bled, 259.5f, 100.5f)));
    EXPECT_TRUE(bled.sparse);
}

TEST(GroundCoverMap, ShadowsGoIntoAlphaAndFootprintsAreCast) {
    look::Look l = plainLook();
    l.set("sun_azimuth_deg", 270.0f);
    l.set("sun_elevation_deg", 45.0f);
    scenery::SceneryData d = raster(3);
    d.shadows = 1;
    scenery::Building h;
    h.centre = {200, 200};
    h.halfLength = h.halfWidth = 4;
    h.shape = {6, 9, 0};
    h.footprint = {{196, 196}, {204, 196}, {204, 204}, {196, 204}};
    d.buildings.push_back(h);
    const Built b(d, flatGrid(), l);
    const ground_shadows::Footprint wall = ground_shadows::footprintOf({{40, 150}, {40, 180}, 10, 0.15f, 0.92f});
    const cover::CoverMap m = ground_map::coverMap(b.sc, b.grid, b.inputs, {&wall, 1}, {0, 0}, {261, 261}, 2);
    EXPECT_EQ(texel(m, 200.5f, 200.5f) >> 24, 20u); // 0.08 deep inside a house's shadow
    EXPECT_EQ(texel(m, 45.5f, 160.5f) >> 24, 20u);  // in the wall's
    EXPECT_EQ(texel(m, 30.5f, 160.5f) >> 24, 255u);
    // Without the shadow flag the same casters leave every texel lit.
    scenery::SceneryData flat = d;
    flat.shadows = 0;
    flat.streetMode = 2;
    const Built lit(flat, flatGrid(), l);
    const cover::CoverMap n = ground_map::coverMap(lit.sc, lit.grid, lit.inputs, {&wall, 1}, {0, 0}, {261, 261}, 2);
    for (uint32_t t : n.pages) ASSERT_EQ(t >> 24, 255u);
}

// The ground surface's own vertices (source kind 0, material 0: the curtains are material 1).
std::vector<const mesh::Vertex *> groundOf(const Parts &p) {
    std::vector<const mesh::Vertex *> out;
    for (size_t k = 0; k < p.sources.size(); ++k) {
        if (p.sources[k].kind != 0) continue;
        const size_t end = k + 1 < p.sources.size() ? p.sources[k + 1].firstVertex : p.vertices.size();
        for (size_t i = p.sources[k].firstVertex; i < end; ++i)
            if (p.vertices[i].extra.x == 0) out.push_back(&p.vertices[i]);
    }
    return out;
}

TEST(GroundCoverMap, WholeBuildGivesTheSameMapOnOneWorkerOrEight) {
    // 600 m of road along x with forest north of it, fields and a village south, streets painted.
    scenery::SceneryData d = test_course::flatCoverGrid([](uint32_t c, bool north) { return uint8_t(north ? 8 : 14 + c % 4); });
    for (int i = 0; i < 300; ++i) d.trees.push_back({{float(2 * i), -12.0f - float(i % 7)}, 18, 4, 0});
    d.streets.push_back({{{100, 30}, {300, 40}, {400, 80}}, 5, false, 0});
    d.streetMode = 2;
    d.shadows = 1;
    const scenery::Scenery sc(d, 0, 0);
    Params params;
    params.look = look::Look::builtIn(false);
    params.scenery = &sc;
    route::Route r;
    r.points = {{0, 0, 0}, {300, 0, 0}, {600, 0, 0}};
    r.distances = {0, 300, 600};
    r.grades.assign(3, 0);
    r.length = 600;
    const Parts one = buildParts(r, params, nullptr, 1);
    const Parts eight = buildParts(r, params, nullptr, 8);
    ASSERT_TRUE(one.coverMap);
    ASSERT_TRUE(eight.coverMap);
    EXPECT_GT(one.coverMap->pages.size(), 100u * 3136u);
    EXPECT_EQ(one.coverMap->cells, eight.coverMap->cells);
    EXPECT_EQ(std::memcmp(one.coverMap->pages.data(), eight.coverMap->pages.data(), one.coverMap->pages.size() * 4), 0);
    EXPECT_EQ(one.coverMap->pages.size(), eight.coverMap->pages.size());
    // And the very bytes this course has always had: a change that means to alter the painted
    // ground updates this digest (FNV-1a over the page index and the texels).
    uint64_t digest = 0xcbf29ce484222325ull;
    auto eat = [&digest](const std::vector<uint32_t> &words) {
        for (uint32_t w : words)
            for (int b = 0; b < 4; ++b) digest = (digest ^ ((w >> (8 * b)) & 0xFF)) * 0x100000001b3ull;
    };
    eat(one.coverMap->cells);
    eat(one.coverMap->pages);
    EXPECT_EQ(digest, 0x31aefd3b0454e4cull) << std::hex << digest;
    // Shadows were baked, and the ground faces are painted from the map.
    size_t shaded = 0, textured = 0, ground = 0;
    for (uint32_t t : one.coverMap->pages) shaded += (t >> 24) < 200;
    EXPECT_GT(shaded, 1000u);
    for (const mesh::Vertex *v : groundOf(one)) ++ground, textured += v->extra.w == 0.25f;
    EXPECT_GT(ground, 1000u);
    EXPECT_EQ(textured, ground);
    // Without a painted-ground reason the course gets no map and no painted faces.
    scenery::SceneryData plain = d;
    plain.streetMode = 0, plain.shadows = 0;
    const scenery::Scenery bare(plain, 0, 0);
    params.scenery = &bare;
    const Parts none = buildParts(r, params, nullptr, 2);
    EXPECT_FALSE(none.coverMap);
    for (const mesh::Vertex *v : groundOf(none)) ASSERT_EQ(v->extra.w, 0.0f);
}

TEST(GroundCoverMap, ACoursesOwnImageTakesThePaintedMapsPlaceUnlessBroken) {
    scenery::SceneryData d = raster(3, {-100, -100});
    d.shadows = 1;
    scenery::SceneryData::GroundImage image;
    image.width = 100, image.height = 60;
    image.rgba.assign(100 * 60 * 4, 90);
    d.groundImage = image;
    route::Route r;
    r.points = {{0, 0, 0}, {100, 0, 0}};
    r.distances = {0, 100};
    r.grades.assign(2, 0);
    r.length = 100;
    Params params;
    params.look = look::Look::builtIn(false);
    {
        const scenery::Scenery sc(d, 0, 0);
        params.scenery = &sc;
        const Parts p = buildParts(r, params, nullptr, 2);
        ASSERT_TRUE(p.coverMap);
        EXPECT_EQ(p.coverMap->texelsAcross, 100u);
        EXPECT_EQ(p.coverMap->cells.size(), 4u);
        EXPECT_EQ(p.coverMap->fallback[0], 128);
    }
    d.groundImage->rgba.resize(100); // too short for its size
    const scenery::Scenery sc(d, 0, 0);
    params.scenery = &sc;
    const Parts p = buildParts(r, params, nullptr, 2);
    ASSERT_TRUE(p.coverMap); // painted, as its shadows ask
    const Vec3 meadow = params.look.color(look::Key::meadow).lin();
    EXPECT_EQ(p.coverMap->fallback[0], ground_map::encode(meadow.x));
    EXPECT_GT(p.coverMap->cells.size(), 4u);
}

TEST(GroundCoverMap, TheTraceLineComesOnlyWithItsVariableSetEvenToNothing) {
    route::Route r;
    r.points = {{0, 0, 0}, {100, 0, 0}};
    r.distances = {0, 100};
    r.grades.assign(2, 0);
    r.length = 100;
    Params params;
    params.look = look::Look::builtIn(false);
    auto traced = [&] {
        ::testing::internal::CaptureStderr();
        (void)buildParts(r, params, nullptr, 1);
        return ::testing::internal::GetCapturedStderr();
    };
    unsetenv("VW_TEX_TRACE");
    EXPECT_EQ(traced(), "");
    setenv("VW_TEX_TRACE", "", 1);
    const std::string line = traced();
    unsetenv("VW_TEX_TRACE");
    ASSERT_GE(line.size(), 17u);
    EXPECT_EQ(line.substr(0, 12), "ground map: ");
    EXPECT_EQ(line.substr(line.size() - 4), " ms\n");
    EXPECT_EQ(line.find('.'), std::string::npos); // whole milliseconds
}

} // namespace ground_cover_map_test
