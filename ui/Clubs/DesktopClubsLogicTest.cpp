// The clubs page's text rules: a club's fields cut to their limits without breaking a character,
// a name's length as the rider counts it, the join code as typed, and the colour swatches.
#include "DesktopClubsLogic.h"

#include "Testing/TestAccounts.h"

#include <QColor>
#include <QSet>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

const QString flag = QString::fromUtf8("\xF0\x9F\x87\xB5\xF0\x9F\x87\xB9");
const QString accented = QString::fromUtf8("e\xCC\x81");

// A cut never leaves half a flag or a letter without its accent on screen.
TEST(DesktopClubsLogic, AFieldIsCutToItsLimitWithoutSplittingACharacter)
{
    const struct {
        const char* name;
        QString text;
        int limit;
        QString kept;
    } cases[] = {
        {"within the limit", QStringLiteral("Velo"), 10, QStringLiteral("Velo")},
        {"at the limit", QStringLiteral("Velo"), 4, QStringLiteral("Velo")},
        {"plain cut", QStringLiteral("Velo Club"), 4, QStringLiteral("Velo")},
        {"a flag that does not fit goes whole", QStringLiteral("ab") + flag, 4, QStringLiteral("ab")},
        {"a flag that fits stays", QStringLiteral("ab") + flag, 6, QStringLiteral("ab") + flag},
        {"an accent stays with its letter", QStringLiteral("caf") + accented, 4, QStringLiteral("caf")},
        {"nothing allowed", QStringLiteral("abc"), 0, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopClubsLogic::limited(c.text, c.limit), c.kept) << c.name;
}

TEST(DesktopClubsLogic, ANamesLengthIsCountedInCharactersWithoutTheBlanksAround)
{
    const struct {
        QString name;
        int length;
    } cases[] = {
        {QString(), 0},
        {QStringLiteral("   "), 0},
        {QStringLiteral("  A "), 1},
        {QStringLiteral("Velo"), 4},
        {flag + QStringLiteral(" A"), 3},
        {QStringLiteral("caf") + accented, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopClubsLogic::nameLength(c.name), c.length) << c.name.toStdString();
}

// A join code is complete with eight letters and digits, however the rider types or pastes it.
TEST(DesktopClubsLogic, AJoinCodeIsCompleteWithEightLettersAndDigits)
{
    const struct {
        const char* typed;
        bool complete;
    } cases[] = {
        {"", false},
        {"ABCD-234", false},
        {"ABCD-2345", true},
        {"abcd2345", true},
        {" abcd 2345 ", true},
        {"ABCD-23456", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopClubsLogic::completeCode(QString::fromLatin1(c.typed)), c.complete) << c.typed;
    EXPECT_EQ(DesktopClubsLogic::typing(QStringLiteral("abcd2345")), DesktopClubsLogic::typing(QStringLiteral("ABCD2345")))
        << "a code shows the same in either case";
    EXPECT_TRUE(DesktopClubsLogic::completeCode(DesktopClubsLogic::typing(QStringLiteral("abcd2345"))))
        << "a complete code stays complete as shown";
}

TEST(DesktopClubsLogic, TheSwatchesOfferEightDistinctOpaqueColours)
{
    const QList<QColor> swatches = DesktopClubsLogic::swatches();
    ASSERT_EQ(swatches.size(), 8);
    QSet<QRgb> seen;
    for (const QColor& colour : swatches) {
        EXPECT_TRUE(colour.isValid());
        EXPECT_EQ(colour.alpha(), 255);
        seen.insert(colour.rgb());
    }
    EXPECT_EQ(seen.size(), 8);
}

// Without the home's social store a "Create club" starts nothing that could never finish.
TEST(DesktopClubsLogic, WithoutTheHomeCreatingAndJoiningStartNothing)
{
    testAccountsApplication();
    DesktopClubsLogic logic;
    logic.create(QStringLiteral("Velo Club"), QString(), QString(), QColor(0xC8303A));
    EXPECT_FALSE(logic.creating());
    logic.join(QStringLiteral("ABCD-2345"));
    EXPECT_FALSE(logic.sending());
}

} // namespace
} // namespace tarvik::testing
