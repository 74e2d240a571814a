/*
 * Checks the screen decision from both ends. A table feeds handmade facts to the constructor, and
 * the fixture tests then read the facts from an opened model and ask when the way back to the
 * profiles is offered.
 */
#include "app/AppScreen.h"

#include "app/testing/RiderAccountsTestFixture.h"
#include "ride/controller/ActiveRideController.h"

namespace tarvik {
namespace {

using Content = AppScreen::Content;

struct ScreenCase {
    const char* name;
    AppScreen::Facts facts;
    bool review;
    bool showsSignIn;
    Content content;
    bool needsAccount;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const ScreenCase& c, std::ostream* out)
{
    *out << c.name;
}

// Takes whether an FTP entry exists and derives rideUnderway from it, by the same rule as
// AppScreen::facts: ftp true with idle true gives false, and ftp true with idle false gives true.
// The braces fill Facts by position, so its field order must match this list.
AppScreen::Facts facts(bool signedIn, bool finishing, bool invite, bool idle, bool ftp, AppModelPhase phase,
                       bool checking = false)
{
    return {signedIn, finishing, invite, idle, ftp && !idle, phase, checking};
}

constexpr auto loading = AppModelPhase::loading;
constexpr auto onboarding = AppModelPhase::onboarding;
constexpr auto ready = AppModelPhase::ready;

class AppScreenCases : public testing::TestWithParam<ScreenCase> {};

TEST_P(AppScreenCases, Decides)
{
    const auto& c = GetParam();
    const AppScreen screen(c.facts, AppScreen::Review {c.review});
    EXPECT_EQ(screen.showsSignIn, c.showsSignIn);
    EXPECT_EQ(screen.content, c.content);
    EXPECT_EQ(screen.needsAccount, c.needsAccount);
}

// Loading wins over everything else. In onboarding a ride underway comes first, then the account
// check, then onboarding itself. A ride hides the sign-in even from a signed-out rider, but
// needsAccount stays true. An unfinished sign-in shows the sign-in without needing an account,
// while waiting for an invite does both.
INSTANTIATE_TEST_SUITE_P(
    , AppScreenCases,
    testing::Values(
        ScreenCase {"LoadingWhateverElseHolds", facts(true, false, false, false, true, loading, true), false, false,
                    Content::loading, false},
        ScreenCase {"ReadyIsHome", facts(true, false, false, true, false, ready), false, false, Content::home, false},
        ScreenCase {"OnboardingWithARecoveredRideAndAnFTPIsHome",
                    facts(true, false, false, false, true, onboarding, true), false, false, Content::home, false},
        ScreenCase {"OnboardingWithARecoveredRideButNoFTP", facts(true, false, false, false, false, onboarding),
                    false, false, Content::onboarding, false},
        ScreenCase {"OnboardingWhileTheAccountIsChecked", facts(true, false, false, true, true, onboarding, true),
                    false, false, Content::checkingAccount, false},
        ScreenCase {"SignedOutAndIdle", facts(false, false, false, true, false, onboarding), false, true,
                    Content::onboarding, true},
        ScreenCase {"SignedOutDuringARide", facts(false, false, false, false, true, ready), false, false,
                    Content::home, true},
        ScreenCase {"SignInStillFinishing", facts(true, true, false, true, false, ready), false, true, Content::home,
                    false},
        ScreenCase {"WaitingForAnInvite", facts(true, false, true, true, false, ready), false, true, Content::home,
                    true},
        ScreenCase {"AReviewRunHidesOnlyTheSignIn", facts(false, false, false, true, false, onboarding), true, false,
                    Content::onboarding, true}),
    [](const auto& info) { return std::string(info.param.name); });

using testing_support::RiderAccountsTest;
using testing_support::riderNamed;

TEST_F(RiderAccountsTest, TheFactsComeFromTheModel)
{
    auto accounts = makeAccounts();
    auto& fake = *model(*accounts);
    const AppModel& opened = *fake.model;
    // Read before any scheduled work has run, so the model is still in its first phase.
    EXPECT_EQ(AppScreen(opened, {}).content, Content::loading);
    advance(0); // the bootstrap: no FTP entry, so onboarding
    AppScreen screen(opened, {});
    EXPECT_TRUE(screen.showsSignIn);
    EXPECT_TRUE(screen.needsAccount);
    EXPECT_EQ(screen.content, Content::onboarding);

    // A session is accepted along with an invite state, so the rider has a session and still
    // waits. Accepting the session again without that state lifts the wait.
    fake.sync->acceptSession(testing_support::sessionOf("anna"), VelmoraRideSync::InviteState {"anna@example.com", false});
    EXPECT_TRUE(AppScreen::facts(opened).waitsForInvite);
    fake.sync->acceptSession(testing_support::sessionOf("anna"), std::nullopt);
    // The status is set straight on the fake, so no trainer or real ride is needed to leave idle.
    fake.ride.setStatus(ActiveRideController::Status::active);
    const auto read = AppScreen::facts(opened);
    EXPECT_TRUE(read.signedIn);
    EXPECT_FALSE(read.waitsForInvite);
    EXPECT_FALSE(read.rideIdle);
    EXPECT_FALSE(read.rideUnderway); // no FTP entry yet
    EXPECT_EQ(read.phase, AppModelPhase::onboarding);
    EXPECT_TRUE(read.checkingAccount); // signed in, the account not checked yet
}

TEST_F(RiderAccountsTest, TheSignInOffersTheProfilesOnlyWithAnotherRiderAndNoCover)
{
    // Both screens are built from facts alone and stay fixed, so a changed answer further down can
    // only come from the rider accounts.
    const AppScreen signedOut(facts(false, false, false, true, false, onboarding), {});
    const AppScreen finishing(facts(true, true, false, true, false, onboarding), {});

    // With one rider there is nobody to switch to, so there is no offer.
    storeRegistry({riderNamed("anna")});
    auto single = makeAccounts();
    EXPECT_FALSE(signedOut.offersProfiles(*single));

    storeRegistry({riderNamed("anna"), riderNamed("ben")});
    auto two = makeAccounts();
    EXPECT_FALSE(signedOut.offersProfiles(*two)); // the picker covers the app
    ASSERT_TRUE(two->select("anna", std::nullopt));
    EXPECT_TRUE(signedOut.offersProfiles(*two));
    // The sign-in does show here, but this rider already has a session and no invite to wait for,
    // so needsAccount is false and there is no offer.
    EXPECT_FALSE(finishing.offersProfiles(*two));
    // The screen is the same as before and the registry held two riders, so the offer ends because
    // adding a rider raises the gate.
    two->addRider();
    EXPECT_FALSE(signedOut.offersProfiles(*two));
}

} // namespace
} // namespace tarvik
