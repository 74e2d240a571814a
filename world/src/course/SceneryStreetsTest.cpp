// The scenery's streets joined and cleared, and the places file's named outlines.

#include "course/Scenery.h"
#include "course/SceneryStreets.h"

#include "course/tests/SceneryBytes.h"

using namespace vw::scenery;

namespace {

Street piece(std::vector<Point> ps, float width = 4, uint8_t kind = 0, bool ring = false) { return {ps, width, ring, kind}; }

TEST(SceneryStreets, PiecesThatMeetAreJoined) {
    // The second piece runs backwards into the first's end.
    auto j = chain::joined({piece({{0, 0}, {10, 0}}), piece({{20, 0}, {10.1f, 0}})});
    ASSERT_EQ(j.size(), 1u);
    EXPECT_EQ(j[0].points, (Points {{0, 0}, {10, 0}, {20, 0}}));
    // A third end at the joint: nothing joins there.
    EXPECT_EQ(chain::joined({piece({{0, 0}, {10, 0}}), piece({{10, 0}, {20, 0}}), piece({{10, 0.1f}, {10, 9}})}).size(), 3u);
    // Widths 0.01 apart stay apart; so do kinds.
    EXPECT_EQ(chain::joined({piece({{0, 0}, {10, 0}}), piece({{10, 0}, {20, 0}}, 4.01f)}).size(), 2u);
    EXPECT_EQ(chain::joined({piece({{0, 0}, {10, 0}}), piece({{10, 0}, {20, 0}}, 4, 1)}).size(), 2u);
    // A chain whose free end is its first street's last point runs backwards through it.
    auto back = chain::joined({piece({{10, 0}, {0, 0}}), piece({{10, 0}, {20, 0}})});
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].points, (Points {{0, 0}, {10, 0}, {20, 0}}));
    // A loop of pieces starts at the first point of its lowest piece.
    auto loop = chain::joined({piece({{0, 0}, {10, 0}}), piece({{10, 0}, {10, 10}}), piece({{10, 10}, {0, 0}})});
    ASSERT_EQ(loop.size(), 1u);
    EXPECT_EQ(loop[0].points.front(), (Point {0, 0}));
    EXPECT_EQ(loop[0].points.back(), (Point {0, 0}));
    EXPECT_EQ(loop[0].points.size(), 4u);
}

TEST(SceneryStreets, TreesOnStreetsGo) {
    const std::vector<Street> streets {piece({{0, 0}, {20, 0}}), piece({{0, 30}, {20, 30}}, 4, 2)};
    std::vector<Tree> trees {{{5, 2.7f}, 1, 1, 2}, {{5, 2.9f}, 1, 1, 2}, {{5, 2.3f}, 1, 1, 0}, {{5, 2.5f}, 1, 1, 0}, {{5, 30}, 1, 1, 0}};
    auto kept = clear::offStreets(trees, streets);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].position, (Point {5, 2.9f}));
    EXPECT_EQ(kept[1].position, (Point {5, 2.5f}));
    EXPECT_EQ(kept[2].position, (Point {5, 30})); // footpaths clear nothing
}

TEST(SceneryStreets, AStreetOfNegativeWidthClearsNothing) {
    // Its box, shrunk by the width, covers no 16 m row but 4e18 columns; the street is passed over
    // at once.
    const std::vector<Street> streets {piece({{0, 1e-38f}, {-6.5e32f, 0}}, -2.05f)};
    const std::vector<Tree> trees {{{0, 0}, 1, 1, 2}, {{-100, 0}, 1, 1, 0}};
    EXPECT_EQ(clear::offStreets(trees, streets).size(), 2u);
}

// What a few hundred bytes of xz unpack to: one record repeated tens of thousands of times. The
// streets and trees stay as the rules say, and the work grows with their number, not its square.
TEST(SceneryStreets, ARepeatedRecordCostsNoMoreThanItsCopies) {
    const std::vector<Street> copies(40000, piece({{0, 0}, {5, 0}}));
    const auto j = chain::joined(copies);
    EXPECT_EQ(j.size(), copies.size()); // every joint is crowded
    // Trees crowded beside the streets, out of their reach, stay; those on them go.
    std::vector<Tree> trees(40000, Tree {{15, 15}, 5, 1, 0});
    trees.insert(trees.end(), 40000, Tree {{2, 0.5f}, 5, 1, 2});
    const auto kept = clear::offStreets(trees, copies);
    ASSERT_EQ(kept.size(), 40000u);
    EXPECT_EQ(kept.front().position, (Point {15, 15}));
    EXPECT_EQ(kept.back().position, (Point {15, 15}));
    // Ring pieces that never meet give nothing; ones that all chain give one closed ring.
    EXPECT_TRUE(chain::ringCircles(std::vector<Street>(40000, piece({{0, 0}, {3, 0}}, 4, 0, true))).empty());
    EXPECT_EQ(chain::ringCircles(std::vector<Street>(40000, piece({{0, 0}, {0.1f, 0}}, 4, 0, true))).size(), 1u);
}

TEST(SceneryStreets, RingsGiveTheirCircles) {
    Points closed;
    for (int i = 0; i <= 11; ++i) {
        const double a = (i % 11) * 2 * M_PI / 11;
        closed.push_back({float(100 + 15 * std::cos(a)), float(50 + 15 * std::sin(a))});
    }
    auto circles = chain::ringCircles({piece(closed, 6, 0, true)});
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(circles[0].centre[0], 100, 1e-3);
    EXPECT_NEAR(circles[0].radius, 15, 1e-3);
    // Three open arcs meeting within 0.5 m: the fitted circle.
    std::vector<Street> arcs;
    for (int k = 0; k < 3; ++k) {
        Points arc;
        for (int i = 0; i <= 4; ++i) {
            const double a = (k * 4 + i) * 2 * M_PI / 12;
            arc.push_back({float(15 * std::cos(a)), float(15 * std::sin(a))});
        }
        arcs.push_back(piece(arc, 6, 0, true));
    }
    circles = chain::ringCircles(arcs);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_NEAR(circles[0].centre[0], 0, 1e-3);
    EXPECT_NEAR(circles[0].radius, 15, 1e-3);
}

SceneryBytes placesFile(double lat, double lon, std::vector<std::pair<std::string, std::vector<Point>>> places) {
    SceneryBytes f;
    f.text("VWPLAC01").put(uint32_t(3)).text("xyz").put(lat).put(lon).put(uint32_t(places.size()));
    for (auto &[name, outline] : places) f.put(uint32_t(name.size())).text(name).points(outline);
    return f;
}

std::string placesOutcome(SceneryData &d, const SceneryBytes &f) {
    auto e = d.readPlaces(f.b.data(), f.b.size());
    return e ? e->display() : "ok";
}

TEST(PlacesFile, NamedOutlinesJoinTheScenery) {
    SceneryData d = read(withLists(plainFile(2)));
    const std::vector<Point> square {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    // A name of only white space names nothing, Unicode's spaces too (no-break, ideographic).
    const std::string blank = "\xC2\xA0\xE3\x80\x80\t";
    ASSERT_EQ(placesOutcome(d, placesFile(46.0, 14.0, {{" Drovna ", square}, {"   ", square}, {blank, square}, {"Two", {{0, 0}, {1, 1}}}})),
              "ok");
    ASSERT_EQ(d.places.size(), 1u);
    EXPECT_EQ(d.places[0].name, " Drovna "); // as stored
    EXPECT_EQ(d.places[0].outline, square);  // the same anchor moves nothing
    EXPECT_EQ(d.places[0].bounds, (std::array<float, 4> {0, 0, 10, 10}));
    // Another anchor 0.001° north: about 111 m further north, so z falls.
    ASSERT_EQ(placesOutcome(d, placesFile(46.001, 14.0, {{"North", square}})), "ok");
    ASSERT_EQ(d.places.size(), 1u);
    EXPECT_NEAR(d.places[0].outline[0][1], -111.2f, 0.1f);
}

TEST(PlacesFile, DamageLeavesThePlacesAsTheyWere) {
    SceneryData d = read(withLists(plainFile(2)));
    const std::vector<Point> square {{0, 0}, {10, 0}, {10, 10}};
    ASSERT_EQ(placesOutcome(d, placesFile(46.0, 14.0, {{"Kept", square}})), "ok");
    EXPECT_EQ(placesOutcome(d, plainFile(2)), "not a scenery file");
    EXPECT_EQ(placesOutcome(d, placesFile(46.0, 14.0, {{std::string(1025, 'a'), square}})),
              "malformed scenery file: place name");
    SceneryBytes big;
    big.text("VWPLAC01").put(uint32_t(0)).put(46.0).put(14.0).put(uint32_t(65537));
    EXPECT_EQ(placesOutcome(d, big), "malformed scenery file: places");
    SceneryBytes outline;
    outline.text("VWPLAC01").put(uint32_t(0)).put(46.0).put(14.0).put(uint32_t(1)).put(uint32_t(1)).text("A").put(uint32_t(1048577));
    EXPECT_EQ(placesOutcome(d, outline), "malformed scenery file: place outline");
    // An outline 200 km east of the scenery's raster lies off the course.
    EXPECT_EQ(placesOutcome(d, placesFile(46.0, 14.0, {{"Far", {{2e5f, 0}, {2e5f + 10, 0}, {2e5f, 10}}}})),
              "malformed scenery file: place outline");
    SceneryBytes anchor;
    anchor.text("VWPLAC01").put(uint32_t(0)).put(46.0);
    EXPECT_EQ(placesOutcome(d, anchor), "malformed scenery file: places anchor");
    SceneryBytes meta;
    meta.text("VWPLAC01").put(uint32_t(100));
    EXPECT_EQ(placesOutcome(d, meta), "malformed scenery file: places metadata");
    ASSERT_EQ(d.places.size(), 1u);
    EXPECT_EQ(d.places[0].name, "Kept");
}

} // namespace
