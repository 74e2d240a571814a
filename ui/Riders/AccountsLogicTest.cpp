/*
 * Drives the `accounts` property through a small derived logic that counts its hook calls and the
 * signals it hears. The tests emit `errorChanged` by hand on the old or the new accounts, so the
 * `heard` count shows which connections are live.
 */
#include "AccountsLogic.h"

#include "Testing/TestAccounts.h"

#include "app/RiderAccounts.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

// A page logic over the accounts, as the picker and the PIN views are: it follows one signal of
// the accounts it was given.
class FollowingLogic : public AccountsLogic {
public:
    int replaced = 0;
    int heard = 0;
    bool sawRidersSet = false;

protected:
    void accountsReplaced() override
    {
        ++replaced;
        sawRidersSet = riders == accountsObject();
        // With `this` as its context the lambda belongs to this receiver, so the base's disconnect
        // by receiver drops it too. Without the context the old accounts would still be heard
        // after a replacement.
        if (riders)
            connect(riders, &RiderAccounts::errorChanged, this, [this] { ++heard; });
    }
};

class AccountsLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        first.make({rider("ana")});
        second.make({rider("bo")});
    }
    TestAccounts first;
    TestAccounts second;
    // Declared last, so it is destroyed before the accounts it points to.
    FollowingLogic logic;
};

TEST_F(AccountsLogicTest, TheAccountsQmlSetsAreFollowed)
{
    QSignalSpy announced(&logic, &AccountsLogic::accountsChanged);
    // Set by name through the meta-object, which also checks that the property is declared and
    // takes a QObject pointer.
    ASSERT_TRUE(logic.setProperty("accounts", QVariant::fromValue<QObject*>(first.accounts.get())));
    EXPECT_EQ(logic.accountsObject(), first.accounts.get());
    EXPECT_EQ(logic.replaced, 1);
    EXPECT_TRUE(logic.sawRidersSet) << "the logic follows the new accounts when it is told";
    EXPECT_EQ(announced.count(), 1);
    emit first.accounts->errorChanged();
    EXPECT_EQ(logic.heard, 1);

    // The same accounts again: nothing to follow anew, no second connection.
    logic.setAccounts(first.accounts.get());
    EXPECT_EQ(logic.replaced, 1);
    EXPECT_EQ(announced.count(), 1);
    emit first.accounts->errorChanged();
    // A second connection would have made this 3.
    EXPECT_EQ(logic.heard, 2);
}

TEST_F(AccountsLogicTest, AReplacementStopsListeningToTheOldAccounts)
{
    logic.setAccounts(first.accounts.get());
    logic.setAccounts(second.accounts.get());
    EXPECT_EQ(logic.replaced, 2);
    emit first.accounts->errorChanged();
    EXPECT_EQ(logic.heard, 0) << "the old accounts no longer reach the page";
    emit second.accounts->errorChanged();
    EXPECT_EQ(logic.heard, 1);
}

TEST_F(AccountsLogicTest, AnythingButAccountsClearsThem)
{
    logic.setAccounts(first.accounts.get());
    QObject stranger;
    // A plain QObject fails the cast and counts as null, so the hook runs once more.
    logic.setAccounts(&stranger);
    EXPECT_EQ(logic.accountsObject(), nullptr);
    EXPECT_EQ(logic.replaced, 2);
    emit first.accounts->errorChanged();
    EXPECT_EQ(logic.heard, 0);
    logic.setAccounts(nullptr);
    EXPECT_EQ(logic.replaced, 2) << "already none";
}

TEST_F(AccountsLogicTest, AccountsThatGoAwayAreNoLongerHeld)
{
    logic.setAccounts(first.accounts.get());
    // The QPointer turns null by itself when the accounts are destroyed; no hook runs for that.
    first.accounts.reset();
    EXPECT_EQ(logic.accountsObject(), nullptr);
    logic.setAccounts(second.accounts.get());
    EXPECT_EQ(logic.accountsObject(), second.accounts.get());
}

} // namespace
} // namespace tarvik::testing
