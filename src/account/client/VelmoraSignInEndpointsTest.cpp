/*
 * Runs the client's sign-in calls against a local backend and checks what is sent, what comes back
 * and how refusals are worded. The flows share one idea: the client keeps a random verifier, sends
 * only its challenge, and later proves with the verifier that the code or poll belongs to it.
 * Browser flows also carry a state value that the callback must repeat. They all wait in the
 * single slot of `BrowserCallback`, which is shared by the whole process, so a test must not leave
 * a round trip or its own opener behind.
 */
#include "account/client/BrowserCallback.h"
#include "account/client/testing/LocalBrowserFixture.h"
#include "account/client/DesktopLinkOpener.h"
#include "account/client/testing/VelmoraBackendFixture.h"
#include "account/client/VelmoraWebSignIn.h"
#include "foundation/CancellationError.h"
#include "localbackend/LocalAccounts.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing_support::await;
using testing_support::syncErrorOf;
using Kind = VelmoraSyncError::Kind;
using localbackend::LocalFault;

// Adds to the backend fixture what the sign-in flows need: a clean-up of the browser slot and a
// way to read a mailed link.
class VelmoraSignInEndpointsTest : public testing_support::VelmoraBackendTest {
protected:
    // The pending round trip and the opener are static. Left alone, they would leak into the next
    // test, and an opener that captured a test's local by reference would outlive it.
    void TearDown() override
    {
        BrowserCallback::cancelPending();
        BrowserCallback::resetOpener();
    }
    // The code in the last mailed link.
    static std::string codeIn(const std::string& link)
    {
        // Qt returns an empty string when the link has no such item, so a changed link shows up as
        // a failing exchange.
        return QUrlQuery(QUrl(QString::fromStdString(link))).queryItemValue(QStringLiteral("code")).toStdString();
    }
};

// The first pair is the RFC's published verifier and challenge, so the hash and its encoding are
// checked against a fixed outside value and not against the code's own result.
TEST(VelmoraWebSignInValues, PKCEFollowsTheRFC7636Example)
{
    EXPECT_EQ(VelmoraWebSignIn::challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    const auto a = VelmoraWebSignIn::randomValue();
    const auto b = VelmoraWebSignIn::randomValue();
    EXPECT_NE(a, b);
    // 43 is the length of 32 bytes in base64url without padding: 256 bits at 6 bits a character
    // make 42.67, rounded up. It is also the shortest verifier the RFC allows.
    EXPECT_EQ(a.size(), 43u);
    // This alphabet needs no escaping in a query, so verifier, state and code can travel as they
    // are.
    EXPECT_EQ(a.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"), std::string::npos);
}

TEST(VelmoraWebSignInValues, TheCallbackMustMatchTheRequestExactly)
{
    // Exactly the accepted length, so each refused row below fails for the one thing changed in
    // it.
    const std::string code(43, 'c');
    const auto url = [](const std::string& text) { return QUrl(QString::fromStdString(text)); };
    EXPECT_EQ(VelmoraWebSignIn::authorizationCode(url("tarvik://auth/callback?state=S&code=" + code), "S"), code);
    const char* mismatch = "The sign-in response did not match this request. Try again.";
    const char* notCompleted = "Sign-in was not completed. Try again.";
    // The first seven rows fail on scheme, host, path or state and read as a mismatch; a state
    // given twice counts too, even with equal values. The last five carry the right state but an
    // error or no usable code. `%2B` decodes to a plus sign, so that code has 43 characters, one
    // of them outside the alphabet.
    const std::pair<std::string, const char*> cases[] = {
        {"other://auth/callback?state=S&code=" + code, mismatch},
        {"tarvik://integrations/callback?state=S&code=" + code, mismatch},
        {"tarvik://auth/other?state=S&code=" + code, mismatch},
        {"tarvik://auth/callback", mismatch},
        {"tarvik://auth/callback?code=" + code, mismatch},
        {"tarvik://auth/callback?state=S&state=S&code=" + code, mismatch},
        {"tarvik://auth/callback?state=T&code=" + code, mismatch},
        {"tarvik://auth/callback?state=S&code=" + code + "&error=denied", notCompleted},
        {"tarvik://auth/callback?state=S", notCompleted},
        {"tarvik://auth/callback?state=S&code=" + code + "&code=" + code, notCompleted},
        {"tarvik://auth/callback?state=S&code=" + std::string(42, 'c'), notCompleted},
        {"tarvik://auth/callback?state=S&code=%2B" + std::string(42, 'c'), notCompleted},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        try {
            VelmoraWebSignIn::authorizationCode(url(text), "S");
            // Reached only if nothing was thrown. It records the failure without ending the loop,
            // and the trace names the row.
            ADD_FAILURE() << "accepted";
        } catch (const VelmoraSyncError& error) {
            EXPECT_EQ(error.description(), expected);
        }
    }
}

TEST_F(VelmoraSignInEndpointsTest, AnEmailLinkIsExchangedWithItsVerifierForAConfirmedSession)
{
    const auto verifier = VelmoraWebSignIn::randomValue();
    // The last argument asks for polling, which is why a poll id and interval come back.
    const auto poll = await(client->requestPolledSignInLink("rider@example.com", "S1", VelmoraWebSignIn::challenge(verifier), true));
    ASSERT_TRUE(poll);
    EXPECT_EQ(poll->interval, 2);
    const auto request = backend->requestsTo("POST", QStringLiteral("v1/mobile-auth/magic-link")).at(0).json();
    EXPECT_EQ(request["scheme"], "tarvik");
    EXPECT_EQ(request["poll"], true);
    // Taken now, because the next mailed link replaces the one that `lastLink` returns.
    const auto code = codeIn(*accounts().lastLink());

    // The wrong verifier is refused; the right one gets a session the backend confirmed.
    EXPECT_EQ(syncErrorOf(client->exchange(code, VelmoraWebSignIn::randomValue()))->kind(), Kind::unauthorized);
    // The second sign-in starts from scratch with its own verifier, link and code, and does not
    // reuse the code already tried with a wrong verifier.
    const auto verifier2 = VelmoraWebSignIn::randomValue();
    await(client->requestSignInLink("rider@example.com", "S2", VelmoraWebSignIn::challenge(verifier2)));
    // A request without polling leaves the key out altogether; it does not send false.
    EXPECT_FALSE(backend->requestsTo("POST", QStringLiteral("v1/mobile-auth/magic-link")).at(1).json().contains("poll"));
    const auto session = await(client->exchange(codeIn(*accounts().lastLink()), verifier2));
    EXPECT_EQ(session.email, "rider@example.com");
    EXPECT_EQ(session.userID, accounts().userFor("rider@example.com"));
    // One account check for two exchanges: the refused one ended before it, the successful one
    // asked the backend who the session belongs to.
    EXPECT_EQ(backend->requestsTo("GET", QStringLiteral("v1/me")).size(), 1u);
}

TEST_F(VelmoraSignInEndpointsTest, TheLinkRequestNamesReviewAccountsAndBusyBackends)
{
    // A review address gets its own error kind, so the caller can go on to ask for the review code
    // instead of waiting for an email.
    EXPECT_EQ(syncErrorOf(client->requestSignInLink("review@tarvik.local", "S", "C"))->kind(), Kind::reviewSignInRequired);
    backend->fail("POST", QStringLiteral("v1/mobile-auth/magic-link"), LocalFault {.status = 503});
    EXPECT_EQ(syncErrorOf(client->requestSignInLink("a@b.c", "S", "C"))->description(),
              "Could not send the sign-in email right now. Try again in a few minutes.");
    // Removes the 503 so that it cannot answer in place of the next fault.
    backend->clearFaults();
    backend->fail("POST", QStringLiteral("v1/mobile-auth/magic-link"), LocalFault {.status = 401});
    EXPECT_EQ(syncErrorOf(client->requestSignInLink("a@b.c", "S", "C"))->kind(), Kind::unauthorized);
    backend->clearFaults();
    backend->fail("POST", QStringLiteral("v1/mobile-auth/magic-link"), LocalFault {.malformed = true});
    // An unreadable reply costs only the polling: the result is empty and no JsonError is thrown.
    EXPECT_FALSE(await(client->requestPolledSignInLink("a@b.c", "S", "C", true)));
}

TEST_F(VelmoraSignInEndpointsTest, PollsAnswerPendingExpiredOrASession)
{
    const auto verifier = VelmoraWebSignIn::randomValue();
    const auto poll = await(client->requestPolledSignInLink("rider@example.com", "S", VelmoraWebSignIn::challenge(verifier), true));
    using P = VelmoraSignIn::PollResult;
    EXPECT_EQ(await(client->pollSignInLink(poll->id, verifier)), P::pending());
    EXPECT_EQ(await(client->pollSignInLink(poll->id, "wrong")), P::expired()); // a 401 ends a link
    // The approval comes after the try with the wrong verifier, so that try has not used up the
    // sign-in for the right one.
    accounts().approveLink(poll->id);
    const auto signedIn = await(client->pollSignInLink(poll->id, verifier));
    ASSERT_EQ(signedIn.kind, P::Kind::signedIn);
    EXPECT_EQ(signedIn.session->email, "rider@example.com");
    // The session is handed out once. A second poll with the same id and verifier finds nothing
    // left.
    EXPECT_EQ(await(client->pollSignInLink(poll->id, verifier)), P::expired());
    // Only the 401 is read as the end of a link; a 404 stays an error.
    backend->fail("POST", QStringLiteral("v1/mobile-auth/magic-link/poll"), LocalFault {.status = 404});
    EXPECT_EQ(syncErrorOf(client->pollSignInLink(poll->id, verifier))->kind(), Kind::activityNotFound);

    // The phone sign-in keeps its verifier and treats 401 as a failure.
    const auto phone = await(client->startPhoneSignIn("Anna's computer"));
    // `rfind` with position 0 is a prefix test. The port is left open because it is not fixed.
    EXPECT_TRUE(phone.url.rfind("https://127.0.0.1:", 0) == 0);
    EXPECT_EQ(phone.verifier.size(), 43u);
    const auto start = backend->requestsTo("POST", QStringLiteral("v1/mobile-auth/qr")).at(0).json();
    // The backend gets the challenge; the verifier stays in the value the client returned.
    EXPECT_EQ(start["challenge"], VelmoraWebSignIn::challenge(phone.verifier));
    EXPECT_EQ(start["device"], "Anna's computer");
    EXPECT_EQ(await(client->pollPhoneSignIn(phone)), P::pending());
    // Works on a copy, so the real sign-in can still be approved and polled afterwards.
    auto forged = phone;
    forged.verifier = "forged";
    EXPECT_EQ(syncErrorOf(client->pollPhoneSignIn(forged))->kind(), Kind::unauthorized);
    accounts().approvePhone(phone.id, "phone@example.com");
    EXPECT_EQ(await(client->pollPhoneSignIn(phone)).session->email, "phone@example.com");
    EXPECT_EQ(await(client->pollPhoneSignIn(phone)), P::expired());

    // Replaces the route with a reply whose fields are all present but whose address is no
    // address. It must fail in the decoding, before such a value could be shown to the rider.
    backend->route("POST", QStringLiteral("v1/mobile-auth/qr"), [](localbackend::LocalRequest&) {
        return localbackend::LocalResponse::of(Json {{"id", "q"}, {"url", "not a url"}, {"interval", 1}});
    });
    EXPECT_THROW(await(client->startPhoneSignIn("x")), JsonError);
}

TEST_F(VelmoraSignInEndpointsTest, TheReviewCodeIsTrimmedAndItsRefusalsWorded)
{
    // Blanks and a line break around the code are what pasting easily adds. The check on the
    // request body shows that the bare code is sent.
    const auto session = await(client->reviewSignIn("review@tarvik.local", "  " + backend->reviewCode() + "\n"));
    EXPECT_EQ(session.email, "review@tarvik.local");
    EXPECT_EQ(backend->requestsTo("POST", QStringLiteral("v1/mobile-auth/review")).at(0).json()["code"], backend->reviewCode());
    EXPECT_EQ(syncErrorOf(client->reviewSignIn("review@tarvik.local", "000"))->description(),
              "That review code didn\u2019t work. Check it and try again.");
    // Each status has its own wording, and 403 falls back to the general access refusal.
    const std::pair<int, const char*> cases[] = {
        {404, "Review sign-in isn\u2019t available right now."},
        {503, "Couldn\u2019t sign in right now. Try again in a few minutes."},
        {429, "Too many attempts. Try again later."},
        {403, "tarvik denied access. Check that your email is verified and the account can access this activity."},
    };
    for (const auto& [status, text] : cases) {
        // Without this the fault of the previous row could still be in force.
        backend->clearFaults();
        backend->fail("POST", QStringLiteral("v1/mobile-auth/review"), LocalFault {.status = status});
        EXPECT_EQ(syncErrorOf(client->reviewSignIn("review@tarvik.local", backend->reviewCode()))->description(), text);
    }
}

// Six digits must not be counted through: after five wrong codes every try is refused, the right
// code too, until the backend's lock ends; the refusal reads as the rider's other sign-in errors do.
TEST_F(VelmoraSignInEndpointsTest, TheReviewCodeIsRefusedAfterFiveWrongTriesUntilTheLockEnds)
{
    // A fixed start time that the test moves by hand, so the lock can end without waiting.
    QDateTime now = QDateTime::fromSecsSinceEpoch(1800000000, Qt::UTC);
    // The clock reads `now` by reference: each later assignment to it is at once the backend's
    // time.
    backend->get<localbackend::LocalAccounts>().clock = [&now] { return now; };
    // What the rider is told, or whom the code signed in.
    const auto answer = [this](const std::string& email, const std::string& code) -> std::string {
        // Folds success and refusal into one string, so every try below is a single comparison.
        try {
            return "signed in as " + await(client->reviewSignIn(email, code)).email;
        } catch (const VelmoraSyncError& error) {
            return error.description();
        }
    };
    const std::string wrong = "That review code didn\u2019t work. Check it and try again.";
    const std::string tooMany = "Too many attempts. Try again later.";
    const std::string signedIn = "signed in as review@tarvik.local";
    const std::string code = backend->reviewCode();
    // Guarantees a code that is wrong yet well formed. If the real one happens to be 100000, the
    // test tries 100001.
    const std::string other = code == "100000" ? "100001" : "100000";
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(answer("review@tarvik.local", other), wrong) << i;
    // The right code is refused in the same words as a wrong one, so the answer does not give it
    // away while the lock lasts.
    EXPECT_EQ(answer("review@tarvik.local", code), tooMany);
    // A capital letter and a trailing blank name the same account, so another spelling does not
    // start a fresh count.
    EXPECT_EQ(answer("Review@tarvik.local ", other), tooMany);

    // 15 * 60 - 1 is 899 seconds, one short of the lock's end; the added second makes 900. The
    // refused tries in between do not push the end back, otherwise the try at 900 would fail as
    // well.
    now = now.addSecs(15 * 60 - 1);
    EXPECT_EQ(answer("review@tarvik.local", code), tooMany);
    now = now.addSecs(1);
    EXPECT_EQ(answer("review@tarvik.local", code), signedIn);

    // A right code clears the count: four more wrong ones are still only wrong.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(answer("review@tarvik.local", other), wrong) << i;
    // Four is one short of the limit, so the right code still signs in.
    EXPECT_EQ(answer("review@tarvik.local", code), signedIn);
}

TEST_F(VelmoraSignInEndpointsTest, SessionChecksAccessInvitesDeletionAndSignOut)
{
    auto session = sessionFor("wait@example.com");
    // A session reply without a token fails before the account check.
    backend->route("POST", QStringLiteral("v1/mobile-auth/exchange"), [](localbackend::LocalRequest&) {
        return localbackend::LocalResponse::of(Json {{"token", ""}, {"userID", "u"}, {"email", "e"}});
    });
    EXPECT_EQ(syncErrorOf(client->exchange("c", "v"))->kind(), Kind::unauthorized);
    // No account check was made, so the empty token was caught in the exchange reply itself.
    EXPECT_TRUE(backend->requestsTo("GET", QStringLiteral("v1/me")).empty());

    // The account check reports the id and e-mail the backend knows.
    auto stale = session;
    // Only the token stays valid, which shows that the backend finds the account by it and not by
    // the id or email the client remembers.
    stale.userID = "old";
    stale.email = "old@example.com";
    const auto checked = await(client->validateSession(stale));
    EXPECT_EQ(checked, (VelmoraSession {session.token, session.userID, session.email}));

    accounts().setInviteOnly("wait@example.com", true, false);
    const auto refused = syncErrorOf(client->validateSession(session));
    // The refusal carries the session along, so the rider can ask for access without signing in
    // again.
    EXPECT_EQ(*refused, VelmoraSyncError::inviteRequired("wait@example.com", false, session));
    auto anonymous = session;
    anonymous.userID.clear();
    // Without a user id the session is incomplete, and the error does not offer it.
    EXPECT_FALSE(syncErrorOf(client->validateSession(anonymous))->session());

    const auto access = await(client->requestAccess(session));
    EXPECT_EQ(access, (VelmoraAccessRequest {"waitlisted", "wait@example.com"}));
    accounts().setInviteOnly("wait@example.com", false);
    // Asking again once the account is admitted returns the new status, so the same call also
    // serves to look it up.
    EXPECT_EQ(await(client->requestAccess(session)).status, "approved");

    await(client->requestAccountDeletion(session));
    await(client->signOut(session));
    // Both paths expect a JSON body even though there is nothing to say, so the client posts an
    // empty object and names the rider through the bearer token alone.
    for (const auto* path : {"api/auth/delete-user", "api/auth/sign-out"}) {
        const auto sent = backend->requestsTo("POST", QString::fromLatin1(path)).at(0);
        EXPECT_EQ(sent.body, "{}");
        EXPECT_EQ(sent.header("content-type"), "application/json");
        EXPECT_EQ(sent.header("authorization"), "Bearer " + QByteArray::fromStdString(session.token));
    }
    EXPECT_EQ(syncErrorOf(client->validateSession(session))->kind(), Kind::unauthorized); // revoked
}

TEST_F(VelmoraSignInEndpointsTest, TheBrowserSignInReturnsTheCodeOfTheMatchingCallback)
{
    // The browser opens the start address: the backend's page names the account, and its button
    // sends the browser back to the app.
    testing_support::LocalBrowser browser(QSslCertificate::fromPath(QString::fromStdString(backend->caFile().string())));
    // From here on the test browser takes the addresses that would go to the desktop's browser.
    browser.install();
    auto& opened = browser.opened;
    const auto verifier = VelmoraWebSignIn::randomValue();
    QUrl start = backend->url(QStringLiteral("v1/mobile-auth/start"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("provider"), QStringLiteral("google"));
    query.addQueryItem(QStringLiteral("state"), QStringLiteral("S"));
    // Only the challenge appears in the address; the verifier is used in the exchange at the end.
    query.addQueryItem(QStringLiteral("challenge"), QString::fromStdString(VelmoraWebSignIn::challenge(verifier)));
    query.addQueryItem(QStringLiteral("scheme"), QStringLiteral("tarvik"));
    start.setQuery(query);
    VelmoraWebSignIn web;
    // The state must equal the one in the address, since the callback is matched against this
    // argument.
    const auto code = await(web.code(start, "S"));
    // Opened once and unchanged: an altered query would break the link between state, challenge
    // and callback.
    EXPECT_EQ(opened, std::vector<QUrl> {start});
    ASSERT_EQ(browser.pages.size(), 1u);
    EXPECT_TRUE(browser.pages[0].contains(QStringLiteral("<h1>Continue with Google</h1>")));
    EXPECT_TRUE(browser.pages[0].contains(QStringLiteral("Continue to tarvik</a>")));
    // Closes the circle: the code from the callback works with the verifier whose challenge was in
    // the start address.
    EXPECT_EQ(await(client->exchange(code, verifier)).email, "google-rider@tarvik.local");
    EXPECT_FALSE(BrowserCallback::isPending());
}

TEST_F(VelmoraSignInEndpointsTest, OnlyTheMatchingCallbackCompletesTheRoundTrip)
{
    std::vector<QUrl> opened;
    // Returning true means the address was opened. No browser is involved, so the test delivers
    // the callbacks itself.
    BrowserCallback::setOpener([&opened](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    // Plain http is never handed to the browser.
    EXPECT_EQ(syncErrorOf(BrowserCallback::open(QUrl("http://example.com/"), "tarvik", "auth", QStringLiteral("S")))->description(),
              "Could not open the browser. Try again.");
    // The refusal came before the opener was asked.
    EXPECT_TRUE(opened.empty());

    VelmoraWebSignIn web;
    CancelSource cancel;
    // The task runs up to its wait as soon as it is called, so the round trip is pending before
    // anything awaits it.
    auto signIn = web.code(QUrl("https://example.com/start"), "S", cancel.token());
    ASSERT_TRUE(BrowserCallback::isPending());
    EXPECT_FALSE(BrowserCallback::deliver(QUrl("tarvik://auth/callback?state=OTHER&code=x"))); // an e-mail link
    // The state is right but the host is that of a service connection, so the sign-in does not
    // take it.
    EXPECT_FALSE(BrowserCallback::deliver(QUrl("tarvik://integrations/callback?state=S")));
    // Scheme and host compare without regard to case, as URLs define them; `QUrl` lowercases both.
    // The 43 letters give the code its valid length.
    EXPECT_TRUE(BrowserCallback::deliver(QUrl("TARVIK://AUTH/callback?state=S&code=" + QString(43, u'k'))));
    EXPECT_EQ(await(std::move(signIn)), std::string(43, 'k'));

    // A service connection takes only the callback of its host that carries its state; a newer
    // round trip cancels it.
    PlatformBrowserAuthenticator authenticator;
    auto connecting = authenticator.authenticate(QUrl("https://example.com/connect"), "tarvik", "C");
    // Starting this takes over the single slot, which is why the connection above ends with a
    // CancellationError.
    auto replacing = web.code(QUrl("https://example.com/start"), "S2", cancel.token());
    EXPECT_THROW(await(std::move(connecting)), CancellationError);
    cancel.cancel(); // the rider gives up: the slot empties and a late callback is not taken
    EXPECT_THROW(await(std::move(replacing)), CancellationError);
    // State and code are valid, but nobody waits for them any more.
    EXPECT_FALSE(BrowserCallback::deliver(QUrl("tarvik://auth/callback?state=S2&code=" + QString(43, u'k'))));

    // A connection given up by the app ends its wait, and its callback coming later is not taken.
    CancelSource left;
    // Same rule for a service connection, here with a token of its own because the first source is
    // already cancelled.
    auto leaving = authenticator.authenticate(QUrl("https://example.com/connect"), "tarvik", "L", left.token());
    ASSERT_TRUE(BrowserCallback::isPending());
    left.cancel();
    EXPECT_THROW(await(std::move(leaving)), CancellationError);
    EXPECT_FALSE(BrowserCallback::isPending());
    EXPECT_FALSE(BrowserCallback::deliver(QUrl("tarvik://integrations/strava?state=L&code=1")));

    auto again = authenticator.authenticate(QUrl("https://example.com/connect"), "tarvik", "C2");
    // First no state, then the state of the earlier connection `C`: both are refused, and the wait
    // for `C2` stays open for the right callback.
    EXPECT_FALSE(BrowserCallback::deliver(QUrl("Tarvik://Integrations/strava?code=1")));
    EXPECT_FALSE(BrowserCallback::deliver(QUrl("tarvik://integrations/strava?state=C&code=1")));
    EXPECT_TRUE(BrowserCallback::isPending());
    EXPECT_TRUE(BrowserCallback::deliver(QUrl("Tarvik://Integrations/strava?state=C2&code=1")));
    // The callback came in with a capital letter; `QUrl` reports the host in lower case.
    EXPECT_EQ(await(std::move(again)).host(), QStringLiteral("integrations"));

    // Without a browser the address waits in the window to be copied, and the callback still
    // completes the round trip; closing the address gives up.
    BrowserCallback::setOpener([](const QUrl&) { return false; });
    // A failed opening is no error here: the task keeps waiting while the address is on offer.
    auto unopened = web.code(QUrl("https://example.com/start"), "S3");
    EXPECT_TRUE(BrowserCallback::isPending());
    EXPECT_EQ(DesktopLinkOpener::shared().unopened(), "https://example.com/start");
    EXPECT_TRUE(BrowserCallback::deliver(QUrl("tarvik://auth/callback?state=S3&code=" + QString(43, u'q'))));
    EXPECT_EQ(await(std::move(unopened)), std::string(43, 'q'));
    // The address goes away with the round trip it belonged to, so the rider is not left with a
    // link that no longer leads anywhere.
    EXPECT_EQ(DesktopLinkOpener::shared().unopened(), "");
    auto closed = web.code(QUrl("https://example.com/start"), "S4");
    // Dismissing the address is the rider's only sign of giving up here, so it must cancel the
    // wait and free the slot.
    DesktopLinkOpener::shared().dismiss();
    EXPECT_THROW(await(std::move(closed)), CancellationError);
    EXPECT_FALSE(BrowserCallback::isPending());
    BrowserCallback::resetOpener();
}

} // namespace
} // namespace tarvik
