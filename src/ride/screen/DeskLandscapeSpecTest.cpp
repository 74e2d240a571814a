/*
 * Pins the landscape's generated shapes and fixed tables to recorded values, so a change to the
 * generator, a seed, the draw order or a colour shows up as a failure. Generated values are
 * compared within small tolerances, while tables and repeated runs must match exactly. The ridge
 * tops are checked at samples whose profile height is known from the recorded extremes, which
 * leaves simple sums to compare.
 */
#include "ride/screen/DeskLandscapeSpec.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarvik {
namespace {

TEST(DeskLandscapeSpec, StarsAndCloudsComeFromTheirFixedSeeds)
{
    const auto& stars = DeskLandscapeSpec::stars();
    ASSERT_EQ(stars.size(), 90u);
    EXPECT_NEAR(stars[0].x, 0.50186708580655, 1e-12);
    EXPECT_NEAR(stars[0].y, 0.28372363827965, 1e-12);
    EXPECT_NEAR(stars[0].size, 1.16770791814970, 1e-12);
    EXPECT_NEAR(stars[0].alpha, 0.52713143987247, 1e-12);
    // The last star comes after 89 · 4 = 356 earlier draws, so it also catches a draw added or
    // lost anywhere before it.
    EXPECT_NEAR(stars[89].x, 0.14824754883334, 1e-12);
    EXPECT_NEAR(stars[89].y, 0.00113791234123, 1e-12);
    EXPECT_NEAR(stars[89].size, 0.90378342293402, 1e-12);
    EXPECT_NEAR(stars[89].alpha, 0.36554657611528, 1e-12);
    const auto& clouds = DeskLandscapeSpec::clouds();
    ASSERT_EQ(clouds.size(), 7u);
    // These follow from the scaling of each draw: a height of 0.0488 is a draw of about 0.346
    // times 0.04, plus 0.035.
    EXPECT_NEAR(clouds[0].x, 0.68986827372720, 1e-12);
    EXPECT_NEAR(clouds[0].y, 0.18040630104579, 1e-12);
    EXPECT_NEAR(clouds[0].width, 0.16882429056312, 1e-12);
    EXPECT_NEAR(clouds[0].height, 0.04882837616374, 1e-12);
    EXPECT_NEAR(clouds[0].alpha, 0.37866128853925, 1e-12);
}

TEST(DeskLandscapeSpec, RidgesSpanZeroToOneWithTheirExtremesWhereTheyBelong)
{
    const auto& ridges = DeskLandscapeSpec::ridges();
    // Sample indices of the lowest and highest point of each ridge; -1 leaves the position of the
    // minimum unchecked.
    const struct {
        long minimum;
        long maximum;
    } extremes[] = {{72, 26}, {-1, 128}, {115, 72}, {22, 90}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(ridges[i].size(), 129u);
        // Among equal elements this finds the first minimum and the last maximum, which matters if
        // a profile ever holds ties.
        const auto [low, high] = std::minmax_element(ridges[i].begin(), ridges[i].end());
        // Exact comparison holds because the scaling computes 0 / span for the lowest sample and
        // span / span for the highest.
        EXPECT_EQ(*low, 0.0);
        EXPECT_EQ(*high, 1.0);
        if (extremes[i].minimum >= 0) {
            EXPECT_EQ(low - ridges[i].begin(), extremes[i].minimum);
        }
        EXPECT_EQ(high - ridges[i].begin(), extremes[i].maximum);
    }
    // The expected values are given to six decimals, so the tolerance is half a unit of the last
    // one.
    EXPECT_NEAR(ridges[0][0], 0.042014, 5e-7);
    EXPECT_NEAR(ridges[0][1], 0.162222, 5e-7);
    EXPECT_NEAR(ridges[0][2], 0.138806, 5e-7);
    EXPECT_NEAR(ridges[0][3], 0.153461, 5e-7);
    // A new run from the same seed must repeat every height bit for bit, not just closely.
    EXPECT_EQ(DeskLandscapeSpec::ridgeline(11, 0.62, 128), ridges[0]);
}

TEST(DeskLandscapeSpec, ThePalettesDifferInStarsAndClouds)
{
    // Stars and clouds are opposites: each palette has one at 1 and the other at 0.
    EXPECT_EQ(DeskLandscapeSpec::morning().stars, 0);
    EXPECT_EQ(DeskLandscapeSpec::morning().clouds, 1);
    EXPECT_EQ(DeskLandscapeSpec::dusk().stars, 1);
    EXPECT_EQ(DeskLandscapeSpec::dusk().clouds, 0);
    EXPECT_EQ(DeskLandscapeSpec::dusk().road.dash, (DeskLandscapeSpec::Stop {0xE6DCFF, 0.6, 0}));
}

TEST(DeskLandscapeSpec, TheLayersAndPalettesAreTheFixedTables)
{
    // A separate copy of the table, so an edit to `layers` has to be made here as well.
    const struct {
        double base, amp;
        std::uint64_t seed;
        double tilt, rough;
    } layers[] = {{0.6, 0.34, 11, 0.0, 0.62}, {0.72, 0.32, 12, 0.0, 0.58}, {0.88, 0.28, 13, 0.2, 0.55}, {1.04, 0.24, 14, 0.8, 0.5}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const auto& layer = DeskLandscapeSpec::layers()[i];
        EXPECT_EQ(layer.base, layers[i].base);
        EXPECT_EQ(layer.amp, layers[i].amp);
        EXPECT_EQ(layer.seed, layers[i].seed);
        EXPECT_EQ(layer.tilt, layers[i].tilt);
        EXPECT_EQ(layer.rough, layers[i].rough);
        // Ties each stored ridge to the seed and roughness of its own layer; ridges built in
        // another order would fail.
        EXPECT_EQ(DeskLandscapeSpec::ridgeline(layer.seed, layer.rough, 128), DeskLandscapeSpec::ridges()[i]);
    }
    using Stop = DeskLandscapeSpec::Stop;
    const auto& morning = DeskLandscapeSpec::morning();
    // Stops compare member by member with exact doubles, which works because both sides are
    // written as the same literals.
    EXPECT_EQ(morning.sky, (std::vector<Stop> {{0xA9B4E8, 1, 0}, {0xC9C6F0, 1, 0.34}, {0xEAD9F2, 1, 0.6}, {0xFBE6E4, 1, 0.82}}));
    EXPECT_EQ(morning.glow, (std::vector<Stop> {{0xFFFAF0, 0.95, 0}, {0xFFE9D6, 0.55, 0.22}, {0xF6D9EA, 0, 1}}));
    EXPECT_EQ(morning.sun, (Stop {0xFFFDF7, 1, 0}));
    EXPECT_EQ(morning.ridges, (std::array<std::uint32_t, 4> {0x9E8BD3, 0xB7A7E2, 0xD2C8EF, 0xECE7F7}));
    EXPECT_EQ(morning.road, (DeskLandscapeSpec::Road {{0x8F80BF, 1, 0}, {0xB9ACDF, 1, 0}, {0xFFFFFF, 0.8, 0}}));
    const auto& dusk = DeskLandscapeSpec::dusk();
    EXPECT_EQ(dusk.sky, (std::vector<Stop> {{0x131222, 1, 0}, {0x2C2350, 1, 0.38}, {0x5E4596, 1, 0.62}, {0x9C7FD6, 1, 0.82}}));
    EXPECT_EQ(dusk.glow, (std::vector<Stop> {{0xD8C4FF, 0.8, 0}, {0xB58CFF, 0.35, 0.25}, {0xB58CFF, 0, 1}}));
    EXPECT_EQ(dusk.sun, (Stop {0xF4EEFF, 0.95, 0}));
    EXPECT_EQ(dusk.ridges, (std::array<std::uint32_t, 4> {0x6F5A9E, 0x4A3C74, 0x2F2849, 0x1C1B24}));
    EXPECT_EQ(dusk.road, (DeskLandscapeSpec::Road {{0x121118, 1, 0}, {0x5D5180, 1, 0}, {0xE6DCFF, 0.6, 0}}));
}

TEST(DeskLandscapeSpec, ARidgeTopFallsFromItsBaseByItsHeightAndTilt)
{
    // The back layer has no tilt: its lowest sample sits at its base, its highest one amp above.
    EXPECT_DOUBLE_EQ(DeskLandscapeSpec::ridgeTop(0, 72), 0.6);
    // Sample 26 has the profile height 1, so the full amp comes off: 0.6 - 0.34 = 0.26, higher up
    // as the fraction counts from the top.
    EXPECT_NEAR(DeskLandscapeSpec::ridgeTop(0, 26), 0.6 - 0.34, 1e-12);
    // The front layer rises to the right by amp times its tilt across the width.
    const double front = DeskLandscapeSpec::ridges()[3][128];
    // At the last sample t is 1, so the whole tilt of 0.24 · 0.8 = 0.192 applies.
    EXPECT_NEAR(DeskLandscapeSpec::ridgeTop(3, 128), 1.04 - 0.24 * front - 0.24 * 0.8, 1e-12);
    // Sample 22 is this ridge's lowest, with height 0, so only base and tilt remain: 1.04 - 0.033
    // ≈ 1.007, just below the bottom edge.
    EXPECT_NEAR(DeskLandscapeSpec::ridgeTop(3, 22), 1.04 - 0.24 * 0.8 * 22 / 128, 1e-12);
}

} // namespace
} // namespace tarvik
