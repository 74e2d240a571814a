/*
 * Checks the clock text around its limits with one table of inputs and expected texts.
 */
#include "ride/analysis/RideClockTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace tarvik {
namespace {

TEST(RideClockTime, ReadsMinutesBelowAnHourAndHoursFromOne)
{
    // The 1e12 case hits the cap: 1,000,000,000 s are 277777 h, 46 min and 40 s.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "0:00"},
        {59, "0:59"},
        {59.5, "1:00"},
        {125, "2:05"},
        {3599.4, "59:59"},
        {3599.5, "1:00:00"},
        {3600, "1:00:00"},
        {36061, "10:01:01"},
        {-1, "0:00"},
        {1e12, "277777:46:40"},
        {std::numeric_limits<double>::quiet_NaN(), "0:00"},
        {std::numeric_limits<double>::infinity(), "0:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rideClockTime(c.seconds), c.text) << c.seconds;
}

} // namespace
} // namespace tarvik
