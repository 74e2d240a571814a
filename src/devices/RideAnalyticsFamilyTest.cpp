/*
 * Checks one table of names against the expected families, including a name that fits two rows,
 * one that fits none and no name at all.
 */
#include "devices/RideAnalyticsFamily.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(RideAnalyticsFamilyTest, FirstFamilyWithAFragmentWins)
{
    struct Case {
        std::optional<std::string_view> name;
        std::string family;
    };
    // "Victory" and "DIRETO XR" reach their families through a product word, without the brand in
    // the name.
    const Case cases[] {
        {"KICKR CORE 1234", "wahoo"},
        {"Tacx Neo 2T", "tacx"},
        {"DIRETO XR", "elite"},
        {"CycleOps Hammer", "saris"},
        {"Van Rysel D500", "van_rysel"},
        {"Victory", "jetblack"},
        {"Wahoo Tacx", "wahoo"},
        {"Generic FTMS", "other"},
        {std::nullopt, "other"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RideAnalyticsFamily::trainerFamily(c.name), c.family) << (c.name ? *c.name : "none");
}

} // namespace
} // namespace tarvik
