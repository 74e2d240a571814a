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
    EXPECT_NEAR(stars[89].x, 0.14824754883334, 1e-12);
    EXPECT_NEAR(stars[89].y, 0.00113791234123, 1e-12);
    EXPECT_NEAR(stars[89].size, 0.90378342293402, 1e-12);
    EXPECT_NEAR(stars[89].alpha, 0.36554657611528, 1e-12);
    const auto& clouds = DeskLandscapeSpec::clouds();
    ASSERT_EQ(clouds.size(), 7u);
    EXPECT_NEAR(clouds[0].x, 0.68986827372720, 1e-12);
    EXPECT_NEAR(clouds[0].y, 0.18040630104579, 1e-12);
    EXPECT_NEAR(clouds[0].width, 0.16882429056312, 1e-12);
    EXPECT_NEAR(clouds[0].height, 0.04882837616374, 1e-12);
    EXPECT_NEAR(clouds[0].alpha, 0.37866128853925, 1e-12);
}

TEST(DeskLandscapeSpec, RidgesSpanZeroToOneWithTheirExtremesWhereTheyBelong)
{
    const auto& ridges = DeskLandscapeSpec::ridges();
    const struct {
        long minimum;
        long maximum;
    } extremes[] = {{72, 26}, {-1, 128}, {115, 72}, {22, 90}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(ridges[i].size(), 129u);
        const auto [low, high] = std::minmax_element(ridges[i].begin(), ridges[i].end());
        EXPECT_EQ(*low, 0.0);
        EXPECT_EQ(*high, 1.0);
        if (extremes[i].minimum >= 0)
            EXPECT_EQ(low - ridges[i].begin(), extremes[i].minimum);
        EXPECT_EQ(high - ridges[i].begin(), extremes[i].maximum);
    }
    EXPECT_NEAR(ridges[0][0], 0.042014, 5e-7);
    EXPECT_NEAR(ridges[0][1], 0.162222, 5e-7);
    EXPECT_NEAR(ridges[0][2], 0.138806, 5e-7);
    EXPECT_NEAR(ridges[0][3], 0.153461, 5e-7);
    EXPECT_EQ(DeskLandscapeSpec::ridgeline(11, 0.62, 128), ridges[0]);
}

TEST(DeskLandscapeSpec, ThePalettesDifferInStarsAndClouds)
{
    EXPECT_EQ(DeskLandscapeSpec::morning().stars, 0);
    EXPECT_EQ(DeskLandscapeSpec::morning().clouds, 1);
    EXPECT_EQ(DeskLandscapeSpec::dusk().stars, 1);
    EXPECT_EQ(DeskLandscapeSpec::dusk().clouds, 0);
    EXPECT_EQ(DeskLandscapeSpec::dusk().road.dash, (DeskLandscapeSpec::Stop {0xE6DCFF, 0.6, 0}));
}

} // namespace
} // namespace tarvik
