/*
 * Checks that only exact raw values are found, with other case or empty text giving none, and that
 * a title equals its raw value.
 */
#include "ride/screen/RideShareFormat.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(RideShareFormat, RawValuesMatchExactly)
{
    EXPECT_EQ(rideShareFormat("Story"), RideShareFormat::story);
    EXPECT_EQ(rideShareFormat("Post"), RideShareFormat::post);
    EXPECT_EQ(rideShareFormat("Overlay"), RideShareFormat::overlay);
    EXPECT_FALSE(rideShareFormat("story"));
    EXPECT_FALSE(rideShareFormat(""));
    EXPECT_STREQ(title(RideShareFormat::post), "Post");
}

} // namespace
} // namespace tarvik
