/*
 * Checks that the whole-number weight limits match in pounds and kilograms and that a pound value
 * survives conversion to kilograms and back.
 */
#include "training/RiderWeightUnit.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(RiderWeightUnit, WholeWeightsStayInsideTheKilogramLimitsInEitherUnit)
{
    // 35 kg is about 77.2 lb and 250 kg about 551.2 lb, so the pound limits round inward to 78 and
    // 551.
    EXPECT_EQ(RiderWeightUnit::range(true), (RiderWeightUnit::Range {78, 551}));
    EXPECT_EQ(RiderWeightUnit::range(false), (RiderWeightUnit::Range {35, 250}));
    // The pound limits read back inside 35...250 kg.
    EXPECT_GE(RiderWeightUnit::toKG(78, true), 35.0);
    EXPECT_LE(RiderWeightUnit::toKG(551, true), 250.0);
    EXPECT_NEAR(RiderWeightUnit::fromKG(RiderWeightUnit::toKG(160, true), true), 160, 1e-9);
    EXPECT_EQ(RiderWeightUnit::toKG(70, false), 70);
}

} // namespace
} // namespace tarvik
