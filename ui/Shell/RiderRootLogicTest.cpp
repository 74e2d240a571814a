/*
 * Checks the main window's layer, arrival and launch logo decisions without a window. Each test
 * builds riders with TestAccounts, hands them to a RiderRootLogic, drives the accounts or the
 * logic, and reads the answers back. The logic is declared after the accounts, so it is destroyed
 * before them. The launch logo flag belongs to the process, so the tests that read it reset it
 * first.
 */
#include "RiderRootLogic.h"

#include "ShellFixture.h"
#include "Shell/testing/RiderRootLogicInternals.h"

#include <QCoreApplication>

namespace tarvik {
namespace {

using testing::rider;
using testing::TestAccounts;

TEST(RiderRootLogic, TheLaunchLogoIsClaimedOncePerProcessAndNeverShownInATestRun)
{
    TestAccounts accounts;
    accounts.make({rider("ana")});
    // A claim made earlier in the process would otherwise hide what is checked below.
    RiderRootLogicInternals::resetLaunchSplash();
    RiderRootLogic logic;
    logic.setAccounts(accounts.accounts.get());
    EXPECT_FALSE(logic.claimLaunchLogo());
    // The claim was refused because this is a test run, yet it is used up; the next one is refused
    // by the flag.
    EXPECT_TRUE(RiderRootLogicInternals::launchSplashPlayed());
    EXPECT_FALSE(logic.claimLaunchLogo());
}

TEST(RiderRootLogic, AnArrivalNeitherReadsNorUsesUpTheLaunchLogo)
{
    TestAccounts accounts;
    auto& riders = accounts.make({rider("ana"), rider("ben")});
    RiderRootLogicInternals::resetLaunchSplash();
    RiderRootLogic logic;
    logic.setAccounts(&riders);
    // Starts Ben's arrival, during which a claim returns before it touches the flag.
    ASSERT_TRUE(riders.select("ben", std::nullopt));
    EXPECT_FALSE(logic.claimLaunchLogo());
    EXPECT_FALSE(RiderRootLogicInternals::launchSplashPlayed());
}

TEST(RiderRootLogic, LayersFollowTheGateAndTheArrival)
{
    TestAccounts accounts;
    auto& riders = accounts.make({rider("ana"), rider("ben", std::nullopt, "Ben Ode")});
    RiderRootLogic logic;
    logic.setAccounts(&riders);
    EXPECT_TRUE(logic.showsPicker());
    EXPECT_FALSE(logic.hasModel());
    EXPECT_EQ(logic.gate(), "picker");

    ASSERT_TRUE(riders.select("ben", std::nullopt));
    EXPECT_TRUE(logic.hasModel());
    // The gate is already closed, so the picker still shown below comes from the arrival alone.
    EXPECT_EQ(logic.gate(), "none");
    // The picker stays, fading, while the arrival plays; a signed-out row flies its avatar.
    EXPECT_TRUE(logic.showsPicker());
    EXPECT_EQ(logic.arriving(), "ben");
    EXPECT_EQ(logic.arrivalKind(), "rider");
    EXPECT_EQ(logic.arrivalRider().initials, "BO");

    // A late callback of another arrival changes nothing.
    logic.finishArrival(QStringLiteral("ana"));
    EXPECT_EQ(logic.arriving(), "ben");
    logic.finishArrival(QStringLiteral("ben"));
    EXPECT_EQ(logic.arriving(), "");
    EXPECT_FALSE(logic.showsPicker());
}

TEST(RiderRootLogic, ASignedInRowArrivesThroughTheSignInArrival)
{
    TestAccounts accounts;
    auto ana = rider("ana");
    ana.signedIn = true;
    auto& riders = accounts.make({ana, rider("ben")});
    RiderRootLogic logic;
    logic.setAccounts(&riders);
    ASSERT_TRUE(riders.select("ana", std::nullopt));
    // The kind follows the row's signedIn; arrivesFromSignIn stays false because she was picked
    // from the riders.
    EXPECT_EQ(logic.arrivalKind(), "signIn");
    EXPECT_FALSE(logic.arrivesFromSignIn());
}

TEST(RiderRootLogic, CancelOnTheAddRiderLayerReturnsToThePickerOrClosesWithoutRiders)
{
    {
        TestAccounts accounts;
        auto& riders = accounts.make({rider("ana"), rider("ben")});
        RiderRootLogic logic;
        logic.setAccounts(&riders);
        riders.addRider();
        EXPECT_TRUE(logic.showsAddRider());
        logic.cancelAddRider();
        EXPECT_EQ(logic.gate(), "picker");
    }
    {
        TestAccounts accounts;
        auto& riders = accounts.make({});
        RiderRootLogic logic;
        logic.setAccounts(&riders);
        ASSERT_TRUE(logic.hasModel());
        riders.requestAddRider();
        EXPECT_EQ(logic.gate(), "addRider");
        // With an empty registry the gate is dismissed; with the two riders above, cancelling went
        // back to the picker.
        logic.cancelAddRider();
        EXPECT_EQ(logic.gate(), "none");
    }
}

} // namespace
} // namespace tarvik
