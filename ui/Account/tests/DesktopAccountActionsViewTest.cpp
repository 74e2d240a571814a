// The account card's actions: sign-out at the backend and its failure, the deletion asked twice
// and its failure, and all of them waiting while a ride is active.

#include "DesktopAccountViewFixture.h"

namespace tarvik::testing {
namespace {

TEST_F(DesktopAccountViewTest, SignOutRevokesTheSessionAtTheBackendAndTurnsTheCardToSignedOut)
{
    signIn();
    open();
    reach(shown("signOut"));
    // The request is over once isSigningOut turns false; the session, the request count and the
    // card are looked at only after that.
    settleUntil([&] { return !logic->isSigningOut(); });
    EXPECT_FALSE(model->velmoraSync().session().has_value());
    EXPECT_EQ(backend.requestsTo("POST", QStringLiteral("api/auth/sign-out")).size(), 1u);
    EXPECT_NE(shown("signedOutRow"), nullptr);
    EXPECT_EQ(shown("profileEmail"), nullptr);
    EXPECT_EQ(shown("accountNotice"), nullptr);
}

TEST_F(DesktopAccountViewTest, AFailedSignOutShowsTheFixedTextAndKeepsTheRiderSignedIn)
{
    signIn();
    // Set before the click, so the sign-out request is the one that meets the 503.
    backend.fail("POST", QStringLiteral("api/auth/sign-out"), answering(503));
    open();
    reach(shown("signOut"));
    settleUntil([&] { return !logic->isSigningOut(); });
    EXPECT_TRUE(model->velmoraSync().session().has_value());
    // The notice is compared with the logic's own constant, so neither the status code nor the
    // backend's answer may appear in it.
    EXPECT_EQ(textOf(child(shown("accountNotice"), "noticeMessage")), DesktopAccountLogic::signOutFailedText);
    EXPECT_NE(shown("signedInRow"), nullptr);
}

TEST_F(DesktopAccountViewTest, DeletingTheAccountAsksFirstThenReachesTheBackendAndShowsTheEmailNotice)
{
    signIn();
    open();
    // The backend's own account records, used below to see that the request took effect there and
    // not only that it was sent.
    auto& backendAccounts = backend.get<localbackend::LocalAccounts>();
    reach(shown("deleteAccount"));
    ASSERT_NE(shown("deleteConfirmation"), nullptr);
    EXPECT_EQ(textOf(child(shown("deleteConfirmation"), "confirmTitle")), "Permanently delete your tarvik account?");
    // Cancel first: nothing is asked of the backend.
    click(child(shown("deleteConfirmation"), "confirmKeep"));
    EXPECT_EQ(shown("deleteConfirmation"), nullptr);
    EXPECT_FALSE(logic->isRequestingDeletion());
    EXPECT_EQ(textOf(shown("deletionNote")), "Permanently removes your account and its online data.");
    EXPECT_TRUE(backend.requestsTo("POST", QStringLiteral("api/auth/delete-user")).empty());

    // Cancelling closed the confirmation, so the deletion has to be started again from the button.
    reach(shown("deleteAccount"));
    grab("account-delete-confirmation");
    click(child(shown("deleteConfirmation"), "confirmConfirm"));
    settleUntil([&] { return !logic->isRequestingDeletion(); });
    EXPECT_EQ(backend.requestsTo("POST", QStringLiteral("api/auth/delete-user")).size(), 1u);
    // The flag falls back to false when the backend never set it, so a request that was received
    // but not acted on fails here.
    EXPECT_TRUE(backendAccounts.user("ana").value("deletionRequested", false));
    ASSERT_NE(shown("deleteEmailNotice"), nullptr);
    EXPECT_EQ(textOf(child(shown("deleteEmailNotice"), "confirmTitle")), "Check your email");
    // The notice has the same title and confirm parts as the confirmation but no keep button: it
    // can only be acknowledged, and doing so closes it.
    EXPECT_EQ(child(shown("deleteEmailNotice"), "confirmKeep"), nullptr);
    click(child(shown("deleteEmailNotice"), "confirmConfirm"));
    EXPECT_EQ(shown("deleteEmailNotice"), nullptr);
    // The rider stays signed in on this computer.
    EXPECT_TRUE(model->velmoraSync().session().has_value());
    // Asking for the deletion leaves the session alone; unlike a sign-out, the card keeps its
    // signed-in row.
    EXPECT_NE(shown("signedInRow"), nullptr);
}

TEST_F(DesktopAccountViewTest, AFailedDeletionRequestShowsWhyAndNoEmailNotice)
{
    signIn();
    backend.fail("POST", QStringLiteral("api/auth/delete-user"), answering(500));
    open();
    reach(shown("deleteAccount"));
    click(child(shown("deleteConfirmation"), "confirmConfirm"));
    settleUntil([&] { return !logic->isRequestingDeletion(); });
    EXPECT_EQ(shown("deleteEmailNotice"), nullptr);
    // The text only has to be there: unlike the failed sign-out, no fixed wording is expected.
    EXPECT_FALSE(logic->errorText().isEmpty());
    EXPECT_NE(shown("accountNotice"), nullptr);
}

TEST_F(DesktopAccountViewTest, AccountActionsWaitWhileARideIsActive)
{
    signIn();
    open();
    // All three are enabled before the ride starts, so their being disabled later can be put down
    // to the ride.
    EXPECT_TRUE(shown("signOut")->isEnabled());
    EXPECT_TRUE(shown("deleteAccount")->isEnabled());
    EXPECT_TRUE(shown("ridersCard")->isEnabled());
    Workout workout;
    workout.name = "Tempo";
    workout.blocks = {WorkoutBlock::steady(600, 0.75)};
    model->activeRide().start(workout, 200, false, std::nullopt, std::nullopt, true);
    settle();
    // The checks below mean something only while the ride is really active, so the test stops here
    // if it did not start.
    ASSERT_EQ(model->activeRide().status(), ActiveRideController::Status::active);
    EXPECT_FALSE(shown("signOut")->isEnabled());
    EXPECT_FALSE(shown("deleteAccount")->isEnabled());
    EXPECT_FALSE(shown("ridersCard")->isEnabled());
    // Called past the disabled button: the logic itself must refuse during a ride, so isSigningOut
    // stays false and the session is kept.
    logic->signOut();
    settle();
    EXPECT_FALSE(logic->isSigningOut());
    EXPECT_TRUE(model->velmoraSync().session().has_value());
}

} // namespace
} // namespace tarvik::testing
