/*
 * Checks the avatar against real accounts holding one rider: the texts it derives, the empty state
 * without accounts, and how a ride blocks the picker. The fixture opens the rider and hands over
 * the accounts; tests then act, let due work run with advance(0), and read the accounts' gate.
 */
#include "DesktopProfileLogic.h"

#include "ShellFixture.h"

#include "app/AppModel.h"
#include "app/RiderAccounts.h"
#include "ride/controller/ActiveRideController.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

// The top bar's avatar over Ana Berg, the one rider, opened, whose rides are kept.
class DesktopProfileLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        shellApplication();
        accounts.make({rider("ana", std::nullopt, "Ana Berg")});
        // A fatal failure in SetUp keeps the test body from running, so tests may dereference the
        // model.
        ASSERT_NE(accounts.model(), nullptr);
        avatar.setAccountsObject(accounts.accounts.get());
    }
    TestAccounts accounts;
    testing_support::RideStorageFolder rides {accounts.environments};
    // Declared last, so it is destroyed before the accounts it listens to.
    DesktopProfileLogic avatar;
};

TEST_F(DesktopProfileLogicTest, TheAvatarNamesTheOpenedRider)
{
    EXPECT_TRUE(avatar.shown());
    EXPECT_EQ(avatar.initials(), QStringLiteral("AB"));
    EXPECT_EQ(avatar.help(), QString::fromUtf8("ana@example.com \u2014 Switch profile (Ctrl+Shift+R)"));
    EXPECT_EQ(avatar.accessibleName(), QStringLiteral("Profile: Ana Berg. Switch profile"));
    EXPECT_TRUE(avatar.accent().isSet());
    EXPECT_TRUE(avatar.canSwitch());

    // Never given accounts, so its getters take their null branches.
    DesktopProfileLogic none;
    EXPECT_FALSE(none.shown());
    EXPECT_TRUE(none.initials().isEmpty());
    EXPECT_TRUE(none.help().isEmpty());
    EXPECT_TRUE(none.accessibleName().isEmpty());
    EXPECT_FALSE(none.canSwitch());
    EXPECT_FALSE(none.accent().isSet()) << "no rider: the brand colour";
}

TEST_F(DesktopProfileLogicTest, NoSwitchWhileARideRuns)
{
    QSignalSpy changed(&avatar, &DesktopProfileLogic::changed);
    testing_support::startRide(accounts.model()->activeRide(), *accounts.environments.trainer);
    accounts.advance(0);
    ASSERT_NE(accounts.model()->activeRide().status(), ActiveRideController::Status::idle);
    // A lower bound, because starting a ride may pass through several statuses.
    EXPECT_GE(changed.count(), 1) << "the avatar hears the ride begin";
    EXPECT_FALSE(avatar.canSwitch());
    // The avatar forwards the request without consulting canSwitch(); the refusal comes from the
    // accounts.
    avatar.requestPicker();
    accounts.advance(0);
    EXPECT_NE(accounts.accounts->gate(), RiderAccounts::Gate::picker) << "a click while riding opens nothing";
}

TEST_F(DesktopProfileLogicTest, AClickOpensThePicker)
{
    avatar.requestPicker();
    accounts.advance(0);
    EXPECT_EQ(accounts.accounts->gate(), RiderAccounts::Gate::picker);
}

} // namespace
} // namespace tarvik::testing
