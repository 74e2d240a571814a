/*
 * Exercises the sign-in routes, invitations and sign-out of VelmoraRideSync against a local
 * backend whose accounts and faults the tests control. A test starts a coroutine, runs it to its
 * end or pumps events and advances the scheduler's virtual time, then checks the model's state and
 * the requests the backend saw. Stores and scheduler come from the fixture, so a second model
 * built in the same test finds what the first one saved.
 */
#include "account/client/BrowserCallback.h"
#include "account/client/testing/LocalBrowserFixture.h"
#include "account/client/VelmoraWebSignIn.h"
#include "account/sync/testing/VelmoraRideSyncFixture.h"
#include "foundation/InMemorySecureStringStore.h"
#include "foundation/SecureStoreError.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using localbackend::LocalFault;

// Adds a counter for completed sign-ins and clears the browser hooks after each test. Those hooks
// are reached through static calls, so an opener installed by one test would otherwise remain for
// the next.
class VelmoraRideSyncSignIn : public testing_support::VelmoraRideSyncTest {
protected:
    void TearDown() override
    {
        BrowserCallback::cancelPending();
        BrowserCallback::resetOpener();
    }
    // The model runs `afterSignIn` and counts it.
    void countFinishes(VelmoraRideSync& sync)
    {
        sync.afterSignIn = [this]() -> QCoro::Task<> {
            ++finished;
            co_return;
        };
    }
    // Belongs to the test and not to a model, so it adds up over every model passed to
    // countFinishes.
    int finished = 0;
};

// Follows one link through sending, a restart, success and reuse. The restart comes at 599 s, one
// second inside the ten minutes named in the title.
TEST_F(VelmoraRideSyncSignIn, AnEmailLinkSignsInAndSurvivesARestartForTenMinutes)
{
    auto sync = make();
    countFinishes(*sync);
    // The blanks around the address check trimming; the next line expects the bare address with
    // its capital letter kept.
    run(sync->sendSignInLink("  Rider@example.com\n"));
    EXPECT_EQ(sync->signInLinkEmail(), std::optional<std::string>("Rider@example.com"));
    EXPECT_FALSE(sync->isConnecting());
    ASSERT_TRUE(secure->read(VelmoraRideSync::signInLinkKey));

    // The app restarts 599 s later; the link from the mail still completes.
    scheduler->advance(599);
    // Builds a second model over the same secure store. It has to find the state and verifier
    // there, since the mailed link is of no use without them. The finish callback is set anew
    // because it belongs to the model.
    sync = make();
    countFinishes(*sync);
    const QUrl mailed(QString::fromStdString(*accounts().lastLink()));
    run(sync->openSignInLink(QUrl("https://example.com/other"))); // not ours: ignored
    EXPECT_FALSE(sync->session());
    run(sync->openSignInLink(mailed));
    ASSERT_TRUE(sync->session());
    EXPECT_EQ(sync->session()->email, "Rider@example.com");
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(sync->signInLinkEmail());
    // The saved copy must go with the one in memory, or the next start would restore a link
    // already used.
    EXPECT_FALSE(secure->read(VelmoraRideSync::signInLinkKey));

    // The same link again finds nothing pending and, signed in, is ignored.
    run(sync->openSignInLink(mailed));
    EXPECT_FALSE(sync->lastError());
    sync->disconnect();
    // After disconnect there is neither a session nor a pending link, so the URL ignored a moment
    // ago now gives the expiry text.
    run(sync->openSignInLink(mailed));
    EXPECT_EQ(sync->lastError(), std::optional<std::string>("This sign-in link has expired. Send a new one."));
}

// An answer that drips a byte at a time once held the sign-in for as long as it dripped, and the
// sign-in took no new attempt meanwhile. The request's deadline (virtual time here) ends it: the
// attempt fails as a network failure and the next one goes through.
TEST_F(VelmoraRideSyncSignIn, ADrippingAnswerEndsAtItsDeadlineAndTheNextAttemptIsTaken)
{
    // This model gets a client of its own whose loader runs on the test's scheduler, so the
    // request deadline passes when the test advances time.
    const auto timedLoader = std::make_shared<NetworkDataLoader>(
        scheduler, NetworkDataLoader::certificates(QString::fromStdString(backend->caFile().string())));
    const auto timed = std::make_shared<VelmoraClient>(backend->baseURL(), timedLoader);
    VelmoraRideSync sync(secure, store, history, timed, scheduler);
    // With times set to 1 the fault spoils the first request alone, which lets the second attempt
    // show that the model recovered.
    backend->fail("POST", QStringLiteral("v1/mobile-auth/magic-link"),
                  LocalFault {.afterHandling = true, .dripMilliseconds = 5, .paddedTo = 8000, .times = 1});
    TaskHandle<> first(sync.sendSignInLink("rider@example.com"));
    // Each step waits for new bytes before moving time on by 10 s, so the request is seen to make
    // progress and still time out. Six steps allow at most 60 s of virtual time.
    for (int step = 0; step < 6 && !first.isFinished(); ++step) {
        const qint64 seen = backend->spoiltBytesSent();
        pumpUntil([&] { return backend->spoiltBytesSent() > seen; });
        EXPECT_TRUE(sync.isConnecting());
        scheduler->advance(10);
    }
    pumpUntil([&] { return first.isFinished(); });
    EXPECT_FALSE(sync.isConnecting());
    EXPECT_EQ(sync.lastError(), std::optional<std::string>("The network connection failed: The request timed out."));
    // The request threw before the pending link was stored, so there is nothing to open.
    EXPECT_FALSE(sync.signInLink());

    run(sync.sendSignInLink("rider@example.com"));
    EXPECT_FALSE(sync.lastError());
    EXPECT_TRUE(sync.signInLink());
    // Two requests for two calls: the attempt that timed out wasn't repeated behind the rider's
    // back.
    EXPECT_EQ(backend->requestsTo("POST", QStringLiteral("v1/mobile-auth/magic-link")).size(), 2u);
}

// Covers the ways a link request or a link can fail, then moves the same model on to the review
// route.
TEST_F(VelmoraRideSyncSignIn, AWrongLinkKeepsThePendingOneAndReviewAccountsAskForTheCode)
{
    auto sync = make();
    run(sync->sendSignInLink("rider@example.com"));
    // The state differs from the pending one, as it would in a link from an older mail. The rider
    // gets the fixed text, and the pending link must survive for the right mail.
    run(sync->openSignInLink(QUrl("tarvik://auth/callback?state=other&code=" + QString(43, u'c'))));
    EXPECT_EQ(sync->lastError(),
              std::optional<std::string>("This sign-in link didn't work. It may have expired or be from an older email. Send a new one."));
    EXPECT_TRUE(sync->signInLink());

    // A single 503 checks that a failed request shows its own description, unlike a failed link,
    // which shows the fixed text.
    backend->fail("POST", QStringLiteral("v1/mobile-auth/magic-link"), LocalFault {.status = 503, .times = 1});
    run(sync->sendSignInLink("rider@example.com"));
    EXPECT_EQ(sync->lastError(), std::optional<std::string>("Could not send the sign-in email right now. Try again in a few minutes."));

    // The review refusal clears the link left from the first request and keeps the trimmed
    // address. It sets no error, because the rider is only being asked for a code.
    run(sync->sendSignInLink(" review@tarvik.local "));
    EXPECT_EQ(sync->reviewSignInEmail(), std::optional<std::string>("review@tarvik.local"));
    EXPECT_FALSE(sync->signInLink());
    run(sync->signInWithReviewCode("000000"));
    EXPECT_EQ(sync->lastError(), std::optional<std::string>("That review code didn\u2019t work. Check it and try again."));
    EXPECT_TRUE(sync->reviewSignInEmail()); // the rider can try another code
    countFinishes(*sync);
    // Works without a new link request because the wrong code left the review address in place.
    run(sync->signInWithReviewCode(backend->reviewCode()));
    ASSERT_TRUE(sync->session());
    EXPECT_EQ(sync->session()->email, "review@tarvik.local");
    EXPECT_FALSE(sync->reviewSignInEmail());
    EXPECT_EQ(finished, 1);
}

TEST_F(VelmoraRideSyncSignIn, ADismissedKeyringPromptSaysWhyTheSignInDidNotHoldAndTheNextTryWorks)
{
    // The keyring's prompt closed unanswered: the session cannot be kept, and the rider is told
    // what to do rather than shown a bare status.
    class DismissedKeyring final : public SecureStringStore {
    public:
        // Decides whether writes fail. Reads and removals work either way, so a failure in this
        // test can only come from storing a value.
        bool dismisses = true;
        InMemorySecureStringStore values;
        std::optional<std::string> read(std::string_view key) override { return values.read(key); }
        void write(std::string_view key, std::string_view value) override
        {
            if (dismisses)
                throw SecureStoreError::keychain(-128);
            values.write(key, value);
        }
        void remove(std::string_view key) override { values.remove(key); }
    };
    auto keyring = std::make_shared<DismissedKeyring>();
    auto sync = std::make_unique<VelmoraRideSync>(keyring, store, history, client, scheduler);
    // The review route fits here because it has no pending link to write. The refused write then
    // comes when the session is to be kept.
    run(sync->sendSignInLink("review@tarvik.local"));
    ASSERT_TRUE(sync->reviewSignInEmail());
    run(sync->signInWithReviewCode(backend->reviewCode()));
    // The service accepted the code, yet there must be no session: one that couldn't be stored
    // isn't kept in memory either.
    EXPECT_FALSE(sync->session());
    EXPECT_EQ(sync->lastError(),
              std::optional<std::string>("You're not signed in: the keyring wasn't unlocked, so tarvik can't keep your sign-in safe. "
                                         "Sign in again and unlock the keyring when your desktop asks."));
    keyring->dismisses = false;
    // The review address outlived the failure, so the code can be entered again without asking for
    // another link. Success also leaves no trace of the earlier error.
    run(sync->signInWithReviewCode(backend->reviewCode()));
    ASSERT_TRUE(sync->session());
    EXPECT_FALSE(sync->lastError());
}

// Starts from a saved link that carries a poll handle. sendSignInLink stores links without one, so
// the record is made by hand.
TEST_F(VelmoraRideSyncSignIn, ARestoredLinkWithAPollHandleIsPolledUntilApproved)
{
    const auto verifier = VelmoraWebSignIn::randomValue();
    const auto poll = testing_support::await(
        client->requestPolledSignInLink("poll@example.com", "S", VelmoraWebSignIn::challenge(verifier), true));
    // Has to be written before make(), since the model picks up a saved link when it is built. The
    // current time makes the link fresh, and its verifier matches the challenge sent above.
    secure->write(VelmoraRideSync::signInLinkKey,
                  json::encode(VelmoraPendingSignInLink {"S", verifier, "poll@example.com", scheduler->clock().now(), poll}.toJson()));
    auto sync = make();
    const auto polls = [&] { return backend->requestsTo("POST", QStringLiteral("v1/mobile-auth/magic-link/poll")).size(); };
    scheduler->advance(2);
    pumpUntil([&] { return polls() >= 1; });
    // The first poll was answered while the link was still unapproved, so the model has to keep
    // waiting.
    EXPECT_FALSE(sync->session());
    accounts().approveLink(poll->id);
    // Nobody opens the link here; the session can only come from a later poll.
    advanceUntil(2, [&] { return sync->session().has_value(); });
    ASSERT_TRUE(sync->session());
    EXPECT_EQ(sync->session()->email, "poll@example.com");
    EXPECT_FALSE(sync->signInLink());
}

// Takes one phone flow through an expired code, a backend failure and an approval, then cancels a
// second flow. The flow runs in a TaskHandle because it doesn't end until one of these things ends
// it.
TEST_F(VelmoraRideSyncSignIn, ThePhoneCodeIsShownPolledReplacedAndAccepted)
{
    auto sync = make();
    countFinishes(*sync);
    CancelSource stop;
    TaskHandle<> flow(sync->signInWithPhone("Anna's computer", stop.token()));
    pumpUntil([&] { return sync->phoneSignInURL().has_value(); });
    const QUrl first = *sync->phoneSignInURL();
    const auto polls = [&] { return backend->requestsTo("POST", QStringLiteral("v1/mobile-auth/qr/poll")).size(); };
    advanceUntil(1, [&] { return polls() >= 1; });

    // Expired: the next code appears without the 10 s pause.
    const auto id = [&](const QUrl& url) { return url.path().section(u'/', -1).toStdString(); };
    accounts().expirePhone(id(first));
    // Compares with the first URL because an expired code stays visible until its successor
    // arrives; waiting for just any URL would succeed at once.
    advanceUntil(1, [&] { return sync->phoneSignInURL() && *sync->phoneSignInURL() != first; });

    // A failing backend: the code goes, the text shows, and a new code comes 10 s later.
    backend->fail("POST", QStringLiteral("v1/mobile-auth/qr/poll"), LocalFault {.status = 500, .times = 1});
    // The text is set after the URL is cleared, so once it appears the code must already be gone.
    advanceUntil(1, [&] { return sync->phoneSignInError().has_value(); });
    EXPECT_FALSE(sync->phoneSignInURL());
    EXPECT_EQ(sync->phoneSignInError(),
              std::optional<std::string>("Phone sign-in isn\u2019t available right now. Use another option, or try again later."));
    advanceUntil(1, [&] { return sync->phoneSignInURL().has_value(); });
    EXPECT_FALSE(sync->phoneSignInError());

    // The id is read from the URL shown now. The first code expired and the second was dropped
    // after the failure, so approving either would not end the flow.
    accounts().approvePhone(id(*sync->phoneSignInURL()), "phone@example.com");
    advanceUntil(1, [&] { return flow.isFinished(); });
    ASSERT_TRUE(sync->session());
    EXPECT_EQ(sync->session()->email, "phone@example.com");
    EXPECT_FALSE(sync->phoneSignInURL());
    EXPECT_EQ(finished, 1);

    // Cancelled while a code is shown: the code goes.
    sync->disconnect();
    // The token can be used again because the first flow ended by signing in and stop hasn't been
    // cancelled yet.
    TaskHandle<> again(sync->signInWithPhone("x", stop.token()));
    pumpUntil([&] { return sync->phoneSignInURL().has_value(); });
    stop.cancel();
    pumpUntil([&] { return again.isFinished(); });
    EXPECT_FALSE(sync->phoneSignInURL());
    EXPECT_FALSE(sync->session());
}

TEST_F(VelmoraRideSyncSignIn, TheBrowserProviderSignInExchangesItsOwnCode)
{
    testing_support::LocalBrowser browser(QSslCertificate::fromPath(QString::fromStdString(backend->caFile().string())));
    browser.install();
    auto& opened = browser.opened;
    auto sync = make();
    countFinishes(*sync);
    VelmoraWebSignIn web;
    // Provider names are matched exactly, so the capital letter alone is enough for a refusal.
    run(sync->signIn("Apple", &web, backend->baseURL()));
    EXPECT_EQ(sync->lastError(), std::optional<std::string>("Unknown sign-in provider."));
    // Refused for its scheme: the start address must be https, even on the local host.
    run(sync->signIn("google", &web, QUrl("http://127.0.0.1/")));
    EXPECT_EQ(sync->lastError(), std::optional<std::string>("Sign-in is not configured in this build."));
    EXPECT_TRUE(opened.empty());

    run(sync->signIn("google", &web, backend->baseURL()));
    ASSERT_TRUE(sync->session()) << sync->lastError().value_or("");
    EXPECT_EQ(sync->session()->email, "google-rider@tarvik.local");
    EXPECT_EQ(finished, 1);
    ASSERT_EQ(opened.size(), 1u);
    const auto items = QUrlQuery(opened[0]).queryItems();
    // Four items in a fixed order show that the encoded values didn't split the query.
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].first, QStringLiteral("provider"));
    EXPECT_EQ(items[1].first, QStringLiteral("state"));
    EXPECT_EQ(items[2].first, QStringLiteral("challenge"));
    EXPECT_EQ(items[3], (QPair<QString, QString>(QStringLiteral("scheme"), QStringLiteral("tarvik"))));
}

// Follows one account from waiting for an invitation to being admitted, then separates a lost
// connection from a refused session.
TEST_F(VelmoraRideSyncSignIn, InvitationsWaitRequestAccessAndAreAdmitted)
{
    auto sync = make();
    const auto session = signIn(*sync, "wait@example.com");
    accounts().setInviteOnly("wait@example.com", true, false);
    run(sync->refreshSession());
    EXPECT_EQ(sync->inviteState(), (std::optional<VelmoraInviteState>({"wait@example.com", false})));
    EXPECT_TRUE(sync->waitsForInvite());
    // The saved invite is tied to the user ID, while the state shown to the rider carries the
    // email.
    EXPECT_EQ(VelmoraRideSync::savedInvite(*store)->account, session.userID);

    run(sync->requestAccess());
    EXPECT_EQ(sync->inviteState()->waitlisted, true);
    EXPECT_FALSE(sync->accessAction());

    accounts().setInviteOnly("wait@example.com", false);
    run(sync->checkAccess());
    EXPECT_FALSE(sync->inviteState());
    // Admission has to remove the saved invite too, or a restart would bring the waiting state
    // back.
    EXPECT_FALSE(store->read(VelmoraRideSync::inviteKey));

    // A refused session is kept and marked; a lost network changes nothing.
    backend->fail("GET", QStringLiteral("v1/me"), LocalFault {.drop = true});
    run(sync->refreshSession());
    EXPECT_FALSE(sync->authenticationRequired());
    // Makes sure the next refresh reaches the backend and meets the revoked token instead of
    // another dropped connection.
    backend->clearFaults();
    accounts().revoke(session.token);
    run(sync->refreshSession());
    EXPECT_TRUE(sync->authenticationRequired());
    EXPECT_EQ(sync->lastError(), std::optional<std::string>("Your sign-in expired. Sign in again to sync your saved rides to your account."));
    // The whole session is compared: being refused marks it but changes none of it.
    EXPECT_EQ(sync->session(), session);
}

// Checks what signing out removes and what it leaves: the session goes from memory and from the
// secure store, while queued rides wait for their owner.
TEST_F(VelmoraRideSyncSignIn, SigningOutRevokesTheSessionAndKeepsTheOutbox)
{
    auto sync = make(true);
    const auto session = signIn(*sync);
    addRide("r1");
    sync->enqueue("r1", std::string("Alpe"));
    run(sync->signOut());
    EXPECT_FALSE(sync->session());
    EXPECT_FALSE(secure->read(VelmoraSession::key));
    EXPECT_EQ(sync->outbox().pending.count("r1"), 1u);
    // The outbox keeps the user ID of the account that filled it, which is what the later refusal
    // rests on.
    EXPECT_EQ(sync->outbox().account, session.userID);
    EXPECT_EQ(backend->requestsTo("POST", QStringLiteral("api/auth/sign-out")).size(), 1u);

    // Another account cannot upload the first one's rides.
    signIn(*sync, "ben@example.com");
    // Ben's session doesn't match the outbox's account, so prepare throws before the ride can be
    // sent under the wrong name.
    EXPECT_THROW(sync->prepare("r1", *sync->session()), VelmoraSyncError);
    run(sync->signOutWaitingAccount());
    EXPECT_FALSE(sync->session());
    // Runs after the sign-out above, so it shows that asking for account deletion without a
    // session throws.
    EXPECT_THROW(testing_support::await(sync->requestAccountDeletion()), VelmoraSyncError);
}

} // namespace
} // namespace tarvik
