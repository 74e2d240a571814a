// Choosing a PIN without the sheet: the two entries, what the boxes and the line under them say,
// and what reaches the rider accounts.
#include "RiderPINSetupLogic.h"

#include "Testing/TestAccounts.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

const RiderProfile* profileOf(RiderAccounts& accounts, const std::string& id)
{
    for (const auto& profile : accounts.registry().riders) {
        if (profile.id == id)
            return &profile;
    }
    return nullptr;
}

// Ana starts without a PIN, and Ben has one so that the tests can tell whether a save touches the
// wrong rider.
class PINSetupOverAna : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        auto& riders = memory.make({rider("ana"), rider("ben", "4321")});
        memory.waitForRegistry();
        // The accounts go in by property name as a plain QObject pointer, much as a QML binding
        // hands them over.
        logic.setProperty("accounts", QVariant::fromValue<QObject*>(&riders));
        logic.setRiderID(QStringLiteral("ana"));
    }
    // Declared before the logic, so the logic is destroyed first and its accounts outlive it.
    TestAccounts memory;
    RiderPINSetupLogic logic;
};

TEST_F(PINSetupOverAna, TheSameFourDigitsTwiceSaveThePIN)
{
    QSignalSpy saved(&logic, &RiderPINSetupLogic::saved);
    EXPECT_EQ(logic.title(), QStringLiteral("Choose a 4-digit PIN"));
    // What edit returns is the text the boxes should hold afterwards. Two digits come back
    // unchanged and leave the first entry open.
    EXPECT_EQ(logic.edit(QStringLiteral("25")), QStringLiteral("25"));
    EXPECT_FALSE(logic.confirming());
    EXPECT_EQ(logic.edit(QStringLiteral("2580")), QString()) << "the boxes empty for the second entry";
    EXPECT_TRUE(logic.confirming());
    EXPECT_EQ(logic.title(), QStringLiteral("Enter it again"));
    EXPECT_EQ(saved.count(), 0);
    // Only the matching repeat saves. The signal count goes from 0 to 1 here, and the PIN is then
    // read back from the registry.
    logic.edit(QStringLiteral("2580"));
    EXPECT_EQ(saved.count(), 1);
    ASSERT_NE(profileOf(*memory.accounts, "ana"), nullptr);
    ASSERT_TRUE(profileOf(*memory.accounts, "ana")->pin);
    EXPECT_TRUE(profileOf(*memory.accounts, "ana")->pin->matches("2580"));
    EXPECT_TRUE(profileOf(*memory.accounts, "ben")->pin->matches("4321")) << "another rider's PIN stays";
}

TEST_F(PINSetupOverAna, DifferentEntriesStartOverWithTheReasonUntilTheNextDigit)
{
    QSignalSpy saved(&logic, &RiderPINSetupLogic::saved);
    logic.edit(QStringLiteral("1111"));
    // A mismatch discards both entries, not just the second, so the next digit belongs to a new
    // first entry.
    logic.edit(QStringLiteral("2222"));
    EXPECT_EQ(saved.count(), 0);
    EXPECT_FALSE(logic.confirming());
    EXPECT_TRUE(logic.wrong());
    EXPECT_EQ(logic.messageText(), QStringLiteral("The PINs didn't match. Start again."));
    EXPECT_EQ(logic.box(0, true).tone, QStringLiteral("danger"));
    EXPECT_EQ(logic.pin(), QString());
    logic.edit(QStringLiteral("3"));
    EXPECT_FALSE(logic.wrong());
    // A single space, not an empty string, stands for no message.
    EXPECT_EQ(logic.messageText(), QStringLiteral(" ")) << "the line keeps its height";
    EXPECT_TRUE(logic.box(0, true).filled);
    // After one digit box 0 is filled, and box 1, the next to be typed, takes the brand tone in
    // place of the danger tone.
    EXPECT_EQ(logic.box(1, true).tone, QStringLiteral("brand"));
    EXPECT_FALSE(profileOf(*memory.accounts, "ana")->pin);
}

// Letters and signs typed or pasted never count as digits, and no more than four are kept.
TEST_F(PINSetupOverAna, OnlyDigitsAreKeptAndNoMoreThanFour)
{
    // Each row gives the text typed, the text edit returns and whether the second entry has begun.
    // In the last row 1234 completes the first entry, so the boxes empty, and the surplus 56 is
    // dropped instead of starting the second entry.
    const struct {
        const char* typed;
        const char* kept;
        bool confirming;
    } cases[] = {
        {"12a", "12", false},
        {"1 2-3", "123", false},
        {"abcd", "", false},
        {"123456", "", true},
    };
    for (const auto& c : cases) {
        // A new logic for each row keeps one row's entry from affecting the next. It needs no
        // accounts, since a first entry saves nothing.
        RiderPINSetupLogic fresh;
        EXPECT_EQ(fresh.edit(QString::fromLatin1(c.typed)).toStdString(), c.kept) << c.typed;
        EXPECT_EQ(fresh.confirming(), c.confirming) << c.typed;
    }
}

TEST_F(PINSetupOverAna, RemovingThePINLeavesTheRiderOpenWithoutOne)
{
    // The PIN is set directly on the accounts, so there is one to remove. An empty answer from
    // removePIN means success; otherwise it returns the reason, as the test without accounts
    // shows.
    memory.accounts->setPIN("1234", "ana");
    EXPECT_EQ(logic.removePIN(), QString());
    EXPECT_FALSE(profileOf(*memory.accounts, "ana")->pin);
}

// Without the rider accounts nothing can be saved: the rider is told why instead of the sheet
// closing as if the PIN were set.
TEST(RiderPINSetupLogic, WithoutTheAccountsTheSecondEntrySaysWhyAndSavesNothing)
{
    testAccountsApplication();
    RiderPINSetupLogic logic;
    logic.setRiderID(QStringLiteral("ana"));
    QSignalSpy saved(&logic, &RiderPINSetupLogic::saved);
    logic.edit(QStringLiteral("2580"));
    logic.edit(QStringLiteral("2580"));
    EXPECT_EQ(saved.count(), 0);
    // Only the opening sentence is compared, so the rest of the message may vary. The failed save
    // also returns the logic to the first entry.
    EXPECT_TRUE(logic.messageText().startsWith(QStringLiteral("This device's riders could not be read.")));
    EXPECT_FALSE(logic.confirming());
    EXPECT_TRUE(logic.removePIN().startsWith(QStringLiteral("This device's riders could not be read.")));
}

TEST(RiderPINSetupLogic, ForeignNumeralsReachTheAccountsAndComeBackAsTheirRule)
{
    TestAccounts memory;
    auto& riders = memory.make({rider("ana"), rider("ben")});
    RiderPINSetupLogic logic;
    logic.setProperty("accounts", QVariant::fromValue<QObject*>(&riders));
    logic.setRiderID(QStringLiteral("ana"));
    // These are the Arabic-Indic digits one to four: digits to Unicode, but outside the ASCII
    // range 0 to 9.
    const QString arabic = QString::fromUtf8("١٢٣٤");
    logic.edit(arabic);
    // Stands for the boxes being emptied between the two entries.
    logic.edit(QString());
    logic.edit(arabic);
    EXPECT_EQ(logic.messageText(), QStringLiteral("Use 4 digits."));
    EXPECT_FALSE(logic.confirming());
}

} // namespace
} // namespace tarvik::testing
