// The account page's cards as the rider finds them, with and without the rider accounts, and the
// notice that shows a failure of the page or the sync's own error with its action.

#include "DesktopAccountViewFixture.h"

#include "foundation/qt/TaskHandle.h"

namespace tarvik::testing {
namespace {

// No card is looked up before open(), so the weight and FTP saved first must be there as soon as
// the page is built. The page is then checked from the top down: notice, profile, metric cells,
// cards.
TEST_F(DesktopAccountViewTest, ShowsTheRidersCardsInOrderWithoutANoticeWhenNothingFailed)
{
    signIn();
    model->saveRiderWeightKG(75, true);
    model->saveFTP(250);
    open();
    EXPECT_EQ(shown("accountNotice"), nullptr);
    EXPECT_EQ(textOf(shown("profileName")), "Ana Berg");
    // A saved weight and FTP do not replace this line; it still asks for the rider's details.
    EXPECT_EQ(textOf(shown("profileLine")), "Add your details");
    EXPECT_EQ(textOf(shown("profileEmail")), "ana@example.com");
    EXPECT_EQ(cellValue("weightCell"), "75");
    EXPECT_EQ(textOf(child(shown("weightCell"), "metricUnit")), "kg");
    EXPECT_EQ(cellValue("ftpCell"), "250");
    // The test saves no maximum heart rate itself, so this value has to be there without the rider
    // entering one here.
    EXPECT_EQ(cellValue("maxHeartRateCell"), "190");
    const QStringList order {"profileCard", "powerCard", "accountCard", "ridersCard", "privacyCard", "betaCard"};
    // Starts below zero so that a first card at scene y 0 would still pass the strict comparison.
    double last = -1;
    for (const QString& name : order) {
        QQuickItem* card = shown(name.toLatin1().constData());
        // An assert, because the lines after it dereference the card.
        ASSERT_NE(card, nullptr) << name.toStdString();
        // Scene coordinates put the cards on one scale, whatever item each of them is nested in.
        const double y = card->mapToScene(QPointF(0, 0)).y();
        EXPECT_GT(y, last) << name.toStdString();
        last = y;
    }
    // The rider picker is behind the avatar of the top bar, where the card sends the rider.
    EXPECT_EQ(shown("ridersCard")->property("note").toString(),
              QStringLiteral("Your profile on this computer keeps its own settings, rides, and connections. Switch profiles "
                             "from your avatar at the right of the top bar."));
    EXPECT_NE(shown("signedInRow"), nullptr);
    EXPECT_EQ(shown("signedOutRow"), nullptr);
    grab("account-page");
}

TEST_F(DesktopAccountViewTest, SignedOutTheAccountCardOffersSignInAndNoDeletion)
{
    // Opened without signIn(), which is all that sets this case apart from the signed-in one.
    open();
    EXPECT_NE(shown("signedOutRow"), nullptr);
    EXPECT_EQ(shown("signedInRow"), nullptr);
    EXPECT_EQ(shown("deleteAccount"), nullptr);
    EXPECT_EQ(shown("profileEmail"), nullptr);
    EXPECT_NE(shown("accountSignIn"), nullptr);
}

TEST_F(DesktopAccountViewTest, WithoutRiderAccountsThereIsNoCardForThisComputer)
{
    open(false);
    EXPECT_EQ(shown("ridersCard"), nullptr);
    // A card that does not depend on the rider accounts must still be found, or a page that failed
    // to load would pass the check above.
    EXPECT_NE(shown("privacyCard"), nullptr);
}

TEST_F(DesktopAccountViewTest, APageFailureShowsInTheNoticeWithTheSyncsActionAndASuccessClearsIt)
{
    signIn();
    open();
    // The flag marks a failure and the text becomes the notice's message. The same call with false
    // and an empty text, further down, takes the notice away again.
    logic->report(true, QStringLiteral("Could not save your FTP."));
    settle();
    QQuickItem* notice = shown("accountNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(textOf(child(notice, "noticeMessage")), "Could not save your FTP.");
    EXPECT_NE(child(notice, "noticeTryAgain"), nullptr);
    EXPECT_EQ(child(notice, "noticeRetry"), nullptr);
    logic->report(false, QString());
    settle();
    EXPECT_EQ(shown("accountNotice"), nullptr);
}

TEST_F(DesktopAccountViewTest, AnExpiredSessionShowsTheSyncsErrorWithSignInAgainThatWaitsForTheRide)
{
    // The session is handed over directly instead of through signIn(), so that the refresh below
    // runs with this token.
    model->velmoraSync().acceptSession({"t-expired", "ana", "ana@example.com"}, std::nullopt);
    open();
    auto task = TaskHandle<>::start([sync = model->environment().velmoraSync]() -> QCoro::Task<> {
        co_await sync->refreshSession();
    });
    // Waits for both the end of the coroutine and the sync's flag, since the notice takes its text
    // and its action from that state.
    settleUntil([&] { return task.isFinished() && model->velmoraSync().authenticationRequired(); });
    QQuickItem* notice = shown("accountNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(textOf(child(notice, "noticeMessage")),
              "Your sign-in expired. Sign in again to sync your saved rides to your account.");
    QQuickItem* link = child(notice, "noticeSignInAgain");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->isEnabled());
    EXPECT_EQ(child(notice, "noticeTryAgain"), nullptr);
    // The page's own failure takes the text; the action still follows the sync.
    logic->report(true, QStringLiteral("Could not save your FTP."));
    settle();
    EXPECT_EQ(textOf(child(notice, "noticeMessage")), "Could not save your FTP.");
    EXPECT_NE(child(notice, "noticeSignInAgain"), nullptr);
    grab("account-sign-in-again");

    Workout workout;
    workout.name = "Tempo";
    workout.blocks = {WorkoutBlock::steady(600, 0.75)};
    model->activeRide().start(workout, 200, false, std::nullopt, std::nullopt, true);
    settle();
    // Starting the ride leaves the link in the notice and only disables it; before the ride it was
    // enabled.
    EXPECT_FALSE(child(notice, "noticeSignInAgain")->isEnabled());
}

} // namespace
} // namespace tarvik::testing
