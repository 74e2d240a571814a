// The sign-in page's model against the local backend's own endpoints on virtual time: the e-mail
// link, the review code that the backend asks for, and the invite gate.

#include "DesktopSignInLogic.h"

#include "account/client/testing/DirectBackendLoader.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/InMemorySecureStringStore.h"
#include "testing/ManualScheduler.h"
#include "foundation/qt/TaskHandle.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "Testing/TestAccounts.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

using localbackend::LocalAccounts;

// Fixture with one backend, one session and one page model on a shared virtual clock. The backend
// and the scheduler are declared before `sync`, and `sync` before `logic`, so the model is
// destroyed first and the session next, while what they use still lives.
class DesktopSignInLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        sync = std::make_unique<VelmoraRideSync>(std::make_shared<InMemorySecureStringStore>(),
                                                 std::make_shared<InMemoryKeyValueStore>(), nullptr,
                                                 testing_support::directClient(backend), scheduler);
        // The setter is private, so the session goes in through the Qt property, as QML would set
        // it. The property's type is QObject*, hence the explicit upcast inside the variant.
        logic.setProperty("sync", QVariant::fromValue<QObject*>(sync.get()));
    }
    void settle()
    {
        // Twenty steps of 0.1 s make 2 s of virtual time. Qt events are processed after each step,
        // because work released by a timer may be posted to the event loop and set the next timer
        // in turn.
        for (int i = 0; i < 20; ++i) {
            scheduler->advance(0.1);
            QCoreApplication::processEvents();
        }
    }
    // An unknown property name gives an invalid QVariant and so an empty string: a misspelt name
    // would pass a comparison with empty text.
    QString text(const char* property) const { return logic.property(property).toString(); }
    // Opens the link the backend "mailed" on this computer.
    void openMailedLink()
    {
        const auto link = backend.get<LocalAccounts>().lastLink();
        // A fatal assertion in a helper returns from the helper alone and the test body goes on,
        // so the callers check the session or the gate themselves afterwards.
        ASSERT_TRUE(link);
        const QPointer<VelmoraRideSync> session = sync.get();
        TaskHandle<>::start([session, link]() -> QCoro::Task<> {
            co_await session->openSignInLink(QUrl(QString::fromStdString(*link)));
        });
        settle();
    }

    localbackend::LocalBackend backend;
    std::shared_ptr<ManualScheduler> scheduler = std::make_shared<ManualScheduler>(Date(800000000));
    std::unique_ptr<VelmoraRideSync> sync;
    DesktopSignInLogic logic;
};

TEST_F(DesktopSignInLogicTest, AnEmailedLinkSignsInOnThisComputer)
{
    EXPECT_EQ(text("form"), QStringLiteral("email"));
    EXPECT_EQ(text("heading"), QStringLiteral("Sign in"));
    // The spaces and the newline are dropped on the way: `linkEmail` below is the bare address.
    logic.sendLink(QStringLiteral("  rider@example.com \n"));
    // Read before settle(): the provider is set at once, not when the backend answers.
    EXPECT_EQ(text("provider"), QStringLiteral("email"));
    settle();
    EXPECT_EQ(text("form"), QStringLiteral("linkSent"));
    EXPECT_EQ(text("linkEmail"), QStringLiteral("rider@example.com"));
    // An e-mailed link is no browser sign-in, so there is nothing for "Cancel" to show for.
    EXPECT_FALSE(logic.property("cancelShown").toBool());

    openMailedLink();
    // ASSERT rather than EXPECT, since the next line dereferences the session.
    ASSERT_TRUE(sync->signedIn());
    EXPECT_EQ(sync->session()->email, "rider@example.com");
    EXPECT_FALSE(logic.property("waitsForInvite").toBool());
}

TEST_F(DesktopSignInLogicTest, UsingADifferentEmailAfterALinkForgetsIt)
{
    logic.sendLink(QStringLiteral("rider@example.com"));
    settle();
    ASSERT_EQ(text("form"), QStringLiteral("linkSent"));
    logic.cancelLink();
    // Checked without settle(): the form falls back at once, with no virtual time passing.
    EXPECT_EQ(text("form"), QStringLiteral("email"));
}

TEST_F(DesktopSignInLogicTest, TheReviewAddressAsksForTheCodeAndOnlyTheRightOneSignsIn)
{
    // Attached before the address is sent, so that it counts the form's first appearance.
    QSignalSpy shown(&logic, &DesktopSignInLogic::reviewFormShown);
    logic.sendLink(QStringLiteral("review@tarvik.local"));
    settle();
    EXPECT_EQ(text("form"), QStringLiteral("review"));
    EXPECT_EQ(text("reviewEmail"), QStringLiteral("review@tarvik.local"));
    EXPECT_EQ(shown.count(), 1);

    // Plays the wrong code, so the backend's own review code has to differ from it.
    logic.signInWithReviewCode(QStringLiteral("000000"));
    settle();
    EXPECT_FALSE(sync->signedIn());
    EXPECT_NE(text("error"), QString());

    // "Use a different email" leaves review mode and the error.
    logic.leaveReview();
    EXPECT_EQ(text("form"), QStringLiteral("email"));
    EXPECT_EQ(text("error"), QString());

    // Leaving review mode dropped the address, so it is sent again to bring the code form back.
    logic.sendLink(QStringLiteral("review@tarvik.local"));
    settle();
    // The right code with a space on each side still signs in.
    logic.signInWithReviewCode(QString::fromStdString(" " + backend.reviewCode() + " "));
    settle();
    ASSERT_TRUE(sync->signedIn());
    EXPECT_EQ(sync->session()->email, "review@tarvik.local");
}

TEST_F(DesktopSignInLogicTest, AnAccountThatWaitsJoinsTheWaitlistAndIsLetInOnACheck)
{
    // Being signed in and being let in are separate states: with this set, the account gets a
    // session and waits at the gate at the same time.
    backend.get<LocalAccounts>().setInviteOnly("new@example.com", true);
    logic.sendLink(QStringLiteral("new@example.com"));
    settle();
    openMailedLink();
    ASSERT_TRUE(sync->signedIn());
    ASSERT_TRUE(logic.property("waitsForInvite").toBool());
    EXPECT_EQ(text("inviteEmail"), QStringLiteral("new@example.com"));
    EXPECT_FALSE(logic.property("waitlisted").toBool());
    EXPECT_EQ(text("joinTitle"), QStringLiteral("Join the waitlist"));

    logic.requestAccess();
    settle();
    EXPECT_TRUE(logic.property("waitlisted").toBool());
    EXPECT_TRUE(logic.property("waitsForInvite").toBool());

    // Still waiting: checking again changes nothing.
    logic.checkAccess();
    settle();
    EXPECT_TRUE(logic.property("waitsForInvite").toBool());

    // The gate is lifted on the backend; the page's state follows through the check below.
    backend.get<LocalAccounts>().setInviteOnly("new@example.com", false);
    logic.checkAccess();
    settle();
    EXPECT_FALSE(logic.property("waitsForInvite").toBool());
    EXPECT_TRUE(sync->signedIn());
}

TEST_F(DesktopSignInLogicTest, AWaitingAccountSignsOutForADifferentOne)
{
    backend.get<LocalAccounts>().setInviteOnly("new@example.com", true);
    logic.sendLink(QStringLiteral("new@example.com"));
    settle();
    openMailedLink();
    ASSERT_TRUE(logic.property("waitsForInvite").toBool());
    logic.signOutWaitingAccount();
    settle();
    EXPECT_FALSE(sync->signedIn());
    EXPECT_FALSE(logic.property("waitsForInvite").toBool());
}

TEST(DesktopSignInLogic, InputRulesAndTheWideStage)
{
    // The rule asks for "@" and no more: "a@b" passes without a dot in its domain, while the
    // dotted address without "@" fails.
    EXPECT_TRUE(DesktopSignInLogic::emailAcceptable(QStringLiteral("  a@b ")));
    EXPECT_FALSE(DesktopSignInLogic::emailAcceptable(QStringLiteral("rider.example.com")));
    EXPECT_FALSE(DesktopSignInLogic::codeAcceptable(QStringLiteral(" \t\n")));

    // The stage is what a 580-point side panel leaves, 1100 − 580 = 520. The flare is 0.95 × 520 =
    // 494 wide with its centre at 0.56 × 800 = 448, which is where
    // SignInArrivalTimeline::flareRect puts it for the same window.
    const DeskSignInStage wide = DesktopSignInLogic::stage(1100, 800);
    ASSERT_TRUE(wide.wide);
    EXPECT_DOUBLE_EQ(wide.width, 520);
    const QRectF flare = wide.flare;
    EXPECT_DOUBLE_EQ(flare.width(), 494);
    EXPECT_DOUBLE_EQ(flare.center().y(), 448);
    EXPECT_FALSE(DesktopSignInLogic::stage(1099, 800).wide);
}

} // namespace
} // namespace tarvik::testing
