/*
 * Pins the accents of known ids, the limits of the raw values and the way a list of riders shares
 * out five accents.
 */
#include "app/RiderAccent.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

RiderProfile rider(std::string id)
{
    RiderProfile profile;
    profile.id = std::move(id);
    return profile;
}

TEST(RiderAccent, IsTheFNV1aHashOfTheIdModuloFive)
{
    // With no bytes the hash stays at its start value: 2166136261 modulo 5 is 1, blue.
    EXPECT_EQ(riderAccent(""), RiderAccent::blue);
    EXPECT_EQ(riderAccent("anna"), RiderAccent::pink);
    EXPECT_EQ(riderAccent("ben"), RiderAccent::violet);
    EXPECT_EQ(riderAccent("emil"), RiderAccent::green);
    EXPECT_EQ(riderAccent("finn"), RiderAccent::teal);
}

TEST(RiderAccent, RawValuesOutsideTheCasesGiveNoAccent)
{
    EXPECT_EQ(riderAccentFromRawValue(0), RiderAccent::violet);
    EXPECT_EQ(riderAccentFromRawValue(4), RiderAccent::pink);
    EXPECT_EQ(riderAccentFromRawValue(5), std::nullopt);
    EXPECT_EQ(riderAccentFromRawValue(-1), std::nullopt);
}

TEST(RiderAccent, FiveRidersDifferAndTheSixthKeepsItsOwn)
{
    const std::vector<RiderProfile> riders {rider("anna"), rider("ben"), rider("carla"), rider("dora"), rider("emil"),
                                            rider("finn")};
    const auto assigned = assignRiderAccents(riders);
    // Carla and Dora hash to accents already given and move on to the next free one.
    EXPECT_EQ(assigned.at("anna"), RiderAccent::pink);
    EXPECT_EQ(assigned.at("ben"), RiderAccent::violet);
    // Pink and violet are taken by now; stepping on from either one, with 4 wrapping to 0, ends at
    // blue.
    EXPECT_EQ(assigned.at("carla"), RiderAccent::blue);
    // Pink, violet and blue are taken, so the next free accent is teal.
    EXPECT_EQ(assigned.at("dora"), RiderAccent::teal);
    EXPECT_EQ(assigned.at("emil"), RiderAccent::green);
    // All five are given by now, so Finn keeps his own teal although Dora has it too.
    EXPECT_EQ(assigned.at("finn"), RiderAccent::teal);

    // Earlier riders keep theirs when one is added at the end.
    const auto firstThree = assignRiderAccents({riders.begin(), riders.begin() + 3});
    // The first three riders alone must get the same accents as they did among six.
    for (const auto& [id, accent] : firstThree)
        EXPECT_EQ(assigned.at(id), accent) << id;
}

} // namespace
} // namespace tarvik
