#include "course/Sighting.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vw::skyline;

namespace {

// A 40 km square grid around (46, 14) at about 500 m, flat at 0 m with a 600 m ridge along the
// row 10 km north of the centre.
field::Field ridgeNorth() {
    field::Field f;
    f.limits = {{0, 8}, {8, 20}, {20, 40}};
    field::Grid g;
    g.columns = g.rows = 81;
    g.dlat = 500 * 8.99320363724538e-6;
    g.dlon = g.dlat / std::cos(46 * M_PI / 180);
    g.lat0 = 46 - 40 * g.dlat;
    g.lon0 = 14 - 40 * g.dlon;
    g.heights.assign(size_t(81) * 81, 0);
    for (uint32_t c = 0; c < 81; ++c) g.heights[size_t(60) * 81 + c] = 600;
    f.grids.push_back(g);
    return f;
}

} // namespace

TEST(SkylineSighting, AHillNorthStandsInItsBandAndTheReliefRisesToIt) {
    const auto f = ridgeNorth();
    const field::Eye eye {46, 14, 100};
    const auto s = field::sight(f, 64, eye, Cut {});
    ASSERT_EQ(s.bands.size(), 3u);
    // Sample 0 looks north: the ridge 10 km away lies in the 8-20 km band.
    const Sample &north = s.bands[1][0];
    EXPECT_GT(north.sine, 0.03f);
    EXPECT_NEAR(north.distance, 10, 0.6);
    EXPECT_NEAR(north.altitude, 0.6, 0.01);
    // Looking south over the flat land the land sinks below the eye.
    EXPECT_LT(s.bands[1][32].sine, 0);
    // The relief rows up to the ridge's sine are written in the north column, with caps above.
    const int top = int((north.sine + 0.08) / 0.0044 - 0.5);
    EXPECT_GT(s.relief[size_t(top) * 64][0], 0);
    EXPECT_LT(s.relief[size_t(top + 1) * 64][0], 0);
}

TEST(SkylineSighting, TheBoxAndTheMinimumDistanceLeaveLandOut) {
    const auto f = ridgeNorth();
    const field::Eye eye {46, 14, 100};
    Cut cut;
    cut.hasBox = true;
    cut.minLat = 45;
    cut.maxLat = 47;
    cut.minLon = 13;
    cut.maxLon = 15;
    const auto boxed = field::sight(f, 64, eye, cut);
    for (const auto &band : boxed.bands)
        for (const auto &sample : band) EXPECT_EQ(sample.sine, -1);
    Cut far;
    far.minimum = 50000;
    const auto none = field::sight(f, 64, eye, far);
    EXPECT_EQ(none.bands[1][0].sine, -1);
}

TEST(SkylineSighting, ViewsMergeWithoutGridsAndOneSampleDipsClose) {
    field::Field f;
    f.limits = {{0, 40}};
    field::View v;
    v.lat = 46;
    v.lon = 14;
    v.limits = {{0, 40}};
    field::ViewBand b;
    for (int i = 0; i < 16; ++i) b.samples.push_back({i == 5 ? NAN : 10.0f, 0.5f});
    v.bands.push_back(b);
    f.views.push_back(v);
    const auto s = field::sight(f, 16, field::Eye {46, 14, 0}, Cut {});
    // From the view's own place every sample with land is deposited; the one without is filled
    // from its neighbours by the dip closing.
    for (int i = 0; i < 16; ++i) EXPECT_GT(s.bands[0][size_t(i)].sine, 0) << i;
    std::vector<Band> bands {Band(8, Sample {0.1f, 1, 1})};
    bands[0][3] = {0.0f, 2, 2};
    field::finish(field::Field {}, 8, field::Eye {}, Cut {}, bands);
    EXPECT_FLOAT_EQ(bands[0][3].sine, 0.1f);
}

namespace {

// Fixed bands of 8 samples around (46, 14): sample i at 2 km, north for i = 0, east for i = 2.
SkylineData fixedBands() {
    SkylineData d;
    d.samples = 8;
    d.lat = 46;
    d.lon = 14;
    d.altitude = 420;
    d.bands = {Band(8, Sample {0.02f, 2.0f, 0.6f}), Band(8, Sample {0.01f, 0.5f, 0.5f})};
    return d;
}

} // namespace

TEST(SkylineBands, FixedBandsLoseTheLandTheCutCovers) {
    const SkylineData d = fixedBands();
    Cut world;
    world.minimum = 1000;
    // The far field's usual cut without a box: the stored bands as they are.
    auto [same, altitude] = bandsAt(d, std::nullopt, world);
    EXPECT_EQ(altitude, 420.0f);
    EXPECT_EQ(same.bands[1][0].sine, 0.01f);
    // Any other minimum: the 500 m band goes, the 2 km band stays.
    world.minimum = 999;
    auto [near, _] = bandsAt(d, std::nullopt, world);
    EXPECT_EQ(near.bands[1][0].sine, -1.0f);
    EXPECT_EQ(near.bands[0][0].sine, 0.02f);
    // A box over the land 2 km north takes sample 0 of the far band, not sample 2 (east).
    Cut box;
    box.hasBox = true;
    box.minLat = 46.015;
    box.maxLat = 46.02;
    box.minLon = 13.99;
    box.maxLon = 14.01;
    auto [boxed, __] = bandsAt(d, std::nullopt, box);
    EXPECT_EQ(boxed.bands[0][0].sine, -1.0f);
    EXPECT_EQ(boxed.bands[0][2].sine, 0.02f);
}

TEST(SkylineBands, AFieldWithoutAnEyeShowsNoLand) {
    SkylineData d;
    d.samples = 16;
    d.field = std::make_shared<field::Field>(ridgeNorth());
    auto [empty, altitude] = bandsAt(d, std::nullopt, Cut {});
    EXPECT_EQ(altitude, 0.0f);
    ASSERT_EQ(empty.bands.size(), 3u);
    for (const Band &b : empty.bands) {
        ASSERT_EQ(b.size(), 16u);
        EXPECT_EQ(b[5].sine, -1.0f);
    }
    auto [seen, eyeAltitude] = bandsAt(d, field::Eye {46, 14, 500}, Cut {});
    EXPECT_EQ(eyeAltitude, 500.0f);
    EXPECT_EQ(seen.bands.size(), 3u);
}
