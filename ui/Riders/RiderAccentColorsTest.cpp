// The avatars' colour pairs: every accent has both tones for both appearances, no two riders'
// accents look alike, a signed-out rider's orange is none of them, and only a default pair is
// unset (the brand colour).
#include "RiderAccentColors.h"

#include <QSet>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

void expectFullPair(const RiderAccentPair& pair, const char* what)
{
    EXPECT_TRUE(pair.isSet()) << what;
    for (const int rgb : {pair.primaryLight, pair.primaryDark, pair.secondaryLight, pair.secondaryDark}) {
        EXPECT_GT(rgb, 0) << what << " has every tone";
        EXPECT_LE(rgb, 0xFFFFFF) << what << " is 24-bit";
    }
}

TEST(RiderAccentColors, EachAccentHasItsOwnPairAndSignedOutIsNoneOfThem)
{
    QSet<int> primaries;
    QSet<int> darkPrimaries;
    for (const auto accent : allRiderAccents) {
        const auto pair = riderAccentColors(accent);
        expectFullPair(pair, "accent");
        primaries.insert(pair.primaryLight);
        darkPrimaries.insert(pair.primaryDark);
    }
    EXPECT_EQ(primaries.size(), static_cast<qsizetype>(allRiderAccents.size())) << "two accents share a light primary";
    EXPECT_EQ(darkPrimaries.size(), static_cast<qsizetype>(allRiderAccents.size())) << "two accents share a dark primary";

    const auto signedOut = signedOutRiderColors();
    expectFullPair(signedOut, "signed out");
    EXPECT_FALSE(primaries.contains(signedOut.primaryLight));
    EXPECT_FALSE(darkPrimaries.contains(signedOut.primaryDark));
}

TEST(RiderAccentColors, ADefaultPairIsUnsetAndDiffersFromEveryRidersPair)
{
    const RiderAccentPair none;
    EXPECT_FALSE(none.isSet());
    for (const auto accent : allRiderAccents)
        EXPECT_NE(none, riderAccentColors(accent));
}

} // namespace
} // namespace tarvik
