/*
 * Checks the FTP estimates for all levels, and that the text "new" parses despite the enumerator's
 * trailing underscore.
 */
#include "account/RiderLevel.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(RiderLevelTest, EstimatesComeInStepsOfFiveWatts)
{
    EXPECT_EQ(estimate(RiderLevel::regular, 0), 0);
    // In the order of allRiderLevels; racer at 70 kg is 294 W, 58.8 steps, so 295.
    const int expected[] = {140, 175, 210, 250, 295};
    for (std::size_t i = 0; i < allRiderLevels.size(); ++i)
        EXPECT_EQ(estimate(allRiderLevels[i], 70), expected[i]) << toString(allRiderLevels[i]);
    EXPECT_EQ(estimate(RiderLevel::structured, 72), 260);
    EXPECT_EQ(parseRiderLevel("new"), RiderLevel::new_);
}

} // namespace
} // namespace tarvik
