/*
 * Types into the PIN entry as its field would and checks the digits, message and boxes it then
 * shows. The entered rider's PIN is 1234, so 0000 serves as the wrong one. Lockouts are run
 * through by advancing the test accounts' time instead of waiting.
 */
#include "RiderPINEntryLogic.h"

#include "Testing/TestAccounts.h"

namespace tarvik {
namespace {

using testing::rider;
using testing::TestAccounts;

TEST(RiderPINEntryLogic, KeepsOnlyNumbersAndAtMostTheFirstFour)
{
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {
        {"", ""},
        {"12", "12"},
        {"1a2b", "12"},
        {"abc!", ""},
        {"1-2 3.4", "1234"},
        {"123456", "1234"},
        {"\u0661\u0662", "\u0661\u0662"}, // numbers of another script pass the filter
    };
    // Both columns are decoded as UTF-8, which the last row needs: its digits are not Latin-1.
    for (const auto& c : cases)
        EXPECT_EQ(RiderPINEntryLogic::cleanDigits(QString::fromUtf8(c.typed), 4), QString::fromUtf8(c.kept)) << c.typed;
}

struct PINEntry : ::testing::Test {
    void SetUp() override
    {
        accounts.make({rider("ana", "1234"), rider("ben")});
        entry.setAccounts(accounts.accounts.get());
        entry.setRiderID(QStringLiteral("ana"));
    }
    TestAccounts accounts;
    // Declared after the accounts and so destroyed before them, along with its countdown.
    RiderPINEntryLogic entry;
};

TEST_F(PINEntry, LettersLeaveThePINUnchanged)
{
    EXPECT_EQ(entry.edit(QStringLiteral("1")), QStringLiteral("1"));
    // The argument is the field's whole text, not the added key: "1a" filters to the "1" already
    // held, so nothing changes.
    EXPECT_EQ(entry.edit(QStringLiteral("1a")), QStringLiteral("1"));
    EXPECT_EQ(entry.pin(), QStringLiteral("1"));
    EXPECT_FALSE(entry.wrong());
    EXPECT_EQ(entry.message(), QStringLiteral(" "));
}

TEST_F(PINEntry, AWrongPINEmptiesTheFieldAndSaysSoUntilTheNextDigit)
{
    // The fourth digit submits inside `edit`, so the outcome is there when the call returns.
    entry.edit(QStringLiteral("0000"));
    EXPECT_TRUE(entry.wrong());
    EXPECT_EQ(entry.pin(), QString());
    EXPECT_EQ(entry.message(), QStringLiteral("That PIN didn't match."));
    EXPECT_EQ(accounts.accounts->model(), nullptr);

    entry.edit(QStringLiteral("1"));
    EXPECT_FALSE(entry.wrong());
    EXPECT_EQ(entry.message(), QStringLiteral(" "));
}

TEST_F(PINEntry, TheFifthWrongPINLocksOutAndTheLockoutEndsByItself)
{
    // Each refusal empties the digits, so the same 0000 is a new value on the next pass and is
    // submitted again.
    for (int i = 0; i < 5; ++i)
        entry.edit(QStringLiteral("0000"));
    EXPECT_EQ(entry.message(), QStringLiteral("Too many tries. Wait 30 seconds."));
    // During the lockout even the right PIN is refused, and not counted.
    entry.edit(QStringLiteral("1234"));
    EXPECT_EQ(accounts.accounts->model(), nullptr);
    EXPECT_EQ(entry.message(), QStringLiteral("Too many tries. Wait 30 seconds."));

    // 30 - 10.5 leaves 19.5 s, shown rounded up as 20.
    accounts.advance(10.5);
    entry.refreshMessage();
    EXPECT_EQ(entry.message(), QStringLiteral("Too many tries. Wait 20 seconds."));
    accounts.advance(20);
    entry.refreshMessage();
    // The last try is still marked refused, so once the lockout is over the message falls back to
    // the wrong-PIN text.
    EXPECT_EQ(entry.message(), QStringLiteral("That PIN didn't match."));

    entry.edit(QStringLiteral("1234"));
    ASSERT_NE(accounts.accounts->model(), nullptr);
    EXPECT_EQ(accounts.accounts->arriving(), std::optional<std::string>("ana"));
}

TEST_F(PINEntry, TheLockoutTextCountsDownByItself)
{
    for (int i = 0; i < 5; ++i)
        entry.edit(QStringLiteral("0000"));
    int changes = 0;
    // Connected after the five tries, so their own message changes are not counted.
    QObject::connect(&entry, &RiderPINEntryLogic::messageChanged, [&changes] { ++changes; });
    const struct {
        double advance;
        const char* shown;
    } steps[] = {
        {0.5, "Too many tries. Wait 30 seconds."},
        {0.5, "Too many tries. Wait 29 seconds."},
        {9.0, "Too many tries. Wait 20 seconds."},
        {19.5, "Too many tries. Wait 1 seconds."},
        {0.5, "That PIN didn't match."},
    };
    double at = 0;
    // The time left goes 29.5, 29, 20, 0.5, 0. Nothing calls `refreshMessage` here, so the text
    // can change only through the scheduled runs.
    for (const auto& step : steps) {
        accounts.advance(step.advance);
        at += step.advance;
        EXPECT_EQ(entry.message(), QString::fromUtf8(step.shown)) << "after " << at << " s";
    }
    // From 30 down to 1 makes 29 changes, and the wrong-PIN text is the 30th.
    EXPECT_EQ(changes, 30) << "one redraw a second, then the end of the lockout";
}

TEST_F(PINEntry, BoxesMarkTheNextDigitWhileFocusedAndTurnToDangerWhenRefused)
{
    entry.edit(QStringLiteral("12"));
    const auto tone = [&](int i, bool focused) { return entry.box(i, focused).tone; };
    EXPECT_TRUE(entry.box(1, true).filled);
    EXPECT_FALSE(entry.box(2, true).filled);
    EXPECT_EQ(tone(2, true), "brand");
    EXPECT_EQ(entry.box(2, true).width, 2);
    EXPECT_EQ(tone(2, false), "separator");
    // Box 0 already holds a digit, so focus does not mark it.
    EXPECT_EQ(tone(0, true), "separator");

    // 1299 is refused and the digits are emptied, so box 0 is the next one again and alone gets
    // the wide border.
    entry.edit(QStringLiteral("1299"));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tone(i, true), "danger") << i;
    EXPECT_EQ(entry.box(0, true).width, 2);
    EXPECT_EQ(entry.box(1, true).width, 1);
}

TEST_F(PINEntry, ForgotPINOpensTheAddRiderSignIn)
{
    entry.forgotPIN();
    EXPECT_EQ(accounts.accounts->gate(), RiderAccounts::Gate::addRider);
    EXPECT_EQ(accounts.accounts->resettingPIN(), std::optional<std::string>("ana"));
}

} // namespace
} // namespace tarvik
