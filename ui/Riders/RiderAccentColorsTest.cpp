// The avatars' colour pairs: every accent has both tones for both appearances, no two riders'
// accents look alike, and a signed-out rider's orange is none of them.
#include "RiderAccentColors.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

const QStringList tones {"primaryLight", "primaryDark", "secondaryLight", "secondaryDark"};

void expectFullPair(const QVariantMap& pair, const char* what)
{
    EXPECT_EQ(QStringList(pair.keys()), QStringList({"primaryDark", "primaryLight", "secondaryDark", "secondaryLight"}))
        << what;
    for (const auto& tone : tones) {
        bool isNumber = false;
        const uint rgb = pair.value(tone).toUInt(&isNumber);
        EXPECT_TRUE(isNumber) << what << " " << tone.toStdString();
        EXPECT_LE(rgb, 0xFFFFFFu) << what << " " << tone.toStdString() << " is 24-bit";
    }
}

TEST(RiderAccentColors, EachAccentHasItsOwnPairAndSignedOutIsNoneOfThem)
{
    QSet<uint> primaries;
    QSet<uint> darkPrimaries;
    for (const auto accent : allRiderAccents) {
        const auto pair = riderAccentColors(accent);
        expectFullPair(pair, "accent");
        primaries.insert(pair.value("primaryLight").toUInt());
        darkPrimaries.insert(pair.value("primaryDark").toUInt());
    }
    EXPECT_EQ(primaries.size(), static_cast<qsizetype>(allRiderAccents.size())) << "two accents share a light primary";
    EXPECT_EQ(darkPrimaries.size(), static_cast<qsizetype>(allRiderAccents.size())) << "two accents share a dark primary";

    const auto signedOut = signedOutRiderColors();
    expectFullPair(signedOut, "signed out");
    EXPECT_FALSE(primaries.contains(signedOut.value("primaryLight").toUInt()));
    EXPECT_FALSE(darkPrimaries.contains(signedOut.value("primaryDark").toUInt()));
}

} // namespace
} // namespace tarvik
