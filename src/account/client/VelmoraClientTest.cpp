/*
 * Checks the client's shared ground: how statuses become errors, which identifiers and headers are
 * let through, and how requests are addressed and sent. The first two groups call static functions
 * and need no backend. The others talk to a local HTTPS backend that records each request and can
 * be told to fail, so they check what was sent as well as what came back. Several of them count
 * the recorded requests to show that something was not sent at all.
 */
#include "account/VelmoraDisplay.h"
#include "account/client/testing/VelmoraBackendFixture.h"
#include "account/client/VelmoraTransportError.h"
#include "foundation/Bundle.h"
#include "foundation/JsonError.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing_support::await;
using testing_support::syncErrorOf;
using Kind = VelmoraSyncError::Kind;
using localbackend::LocalFault;
using localbackend::LocalResponse;

class VelmoraClientTest : public testing_support::VelmoraBackendTest {
protected:
    // The latest display is shared by the whole process, so without this a later test would send
    // the header of an earlier one.
    void TearDown() override { VelmoraDisplay::setLatest(std::nullopt); }
    VelmoraSession anna() { return sessionFor("anna@example.com"); }
};

// The status alone decides in most cases; for 403 the body is read as well. An invite refusal gets
// its own kind, and any other body, even one that is not JSON, gives the general text about denied
// access.
TEST(VelmoraClientStatus, EachStatusMapsToItsError)
{
    struct Case {
        int status;
        const char* body;
        std::optional<Kind> kind; // none: passes
        // Null where only the kind is checked and the wording is left open.
        const char* text;
    };
    const Case cases[] = {
        {200, "", std::nullopt, ""},
        {204, "", std::nullopt, ""},
        {401, "", Kind::unauthorized, "Your tarvik session expired or the sign-in details are incorrect. Sign in again."},
        {403, R"({"error":"invite_required","email":"a@b.c","waitlisted":true})", Kind::inviteRequired,
         "tarvik is invite-only for now. You\u2019re signed in as a@b.c."},
        {403, R"({"error":"invite_required"})", Kind::inviteRequired, "tarvik is invite-only for now. You\u2019re signed in as ."},
        {403, R"({"error":"other"})", Kind::message,
         "tarvik denied access. Check that your email is verified and the account can access this activity."},
        {403, "not json", Kind::message,
         "tarvik denied access. Check that your email is verified and the account can access this activity."},
        {404, "", Kind::activityNotFound, "This ride was deleted from your tarvik account and will not be uploaded again."},
        {408, "", Kind::temporarilyUnavailable, nullptr},
        {429, "", Kind::temporarilyUnavailable, nullptr},
        {500, "", Kind::temporarilyUnavailable, nullptr},
        {599, "", Kind::temporarilyUnavailable, nullptr},
        {409, "", Kind::message,
         "The tarvik activity is missing, deleted, or conflicts with an earlier upload. It was not recreated."},
        {413, "", Kind::message, "This ride file is too large to sync."},
        {400, "", Kind::message, "tarvik could not finish the request (400). Try again later."},
        {410, "", Kind::message, "tarvik could not finish the request (410). Try again later."},
        {302, "", Kind::message, "tarvik could not finish the request (302). Try again later."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        const QByteArray body(c.body);
        if (!c.kind) {
            EXPECT_NO_THROW(VelmoraClient::validate(c.status, &body));
            continue;
        }
        try {
            VelmoraClient::validate(c.status, &body);
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the other statuses are still tried.
            ADD_FAILURE() << "passed";
        } catch (const VelmoraSyncError& error) {
            EXPECT_EQ(error.kind(), *c.kind);
            if (c.text) {
                EXPECT_EQ(error.description(), c.text);
            }
        }
    }
    // An invite refusal says whether the account waits, and carries no session here.
    const QByteArray waiting(R"({"error":"invite_required","email":"a@b.c","waitlisted":true})");
    EXPECT_EQ(*VelmoraClient::inviteRequired(waiting), VelmoraSyncError::inviteRequired("a@b.c", true));
    // Valid JSON that is not an object is no invite refusal and gives an empty result.
    EXPECT_FALSE(VelmoraClient::inviteRequired("[]"));
}

TEST(VelmoraClientValues, IdentifiersClientHeaderAndDisplayHeader)
{
    // Letters outside ASCII are accepted, as is a combining accent, which is the second character
    // of the last id.
    for (const char* good : {"abc-DEF_123", "\u00e9t\u00e9-1", "\u0161\u0301x"})
        EXPECT_EQ(VelmoraClient::safeID(good), good);
    // Each of these is empty or could change the shape of a path or its query. The one with %2F is
    // refused although it is encoded already, since decoding would bring the slash back.
    for (const char* bad : {"", "a/b", "a b", "a%2Fb", "..", "a?b"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(VelmoraClient::safeID(bad), VelmoraSyncError);
    }
    // The letter is two bytes in UTF-8, C3 and A9, and each byte is encoded on its own.
    EXPECT_EQ(VelmoraClient::pathID("\u00e9-1"), QStringLiteral("%C3%A9-1"));

    // Characters that do not belong in the version are dropped, not replaced: the blank and the
    // brackets go and "1.4.2beta" is left.
    EXPECT_EQ(VelmoraClient::clientHeader("linux", "1.4.2 (beta)"), "linux/1.4.2beta");
    EXPECT_EQ(VelmoraClient::clientHeader("linux", std::nullopt), "linux/unknown");
    // Dropping both brackets leaves nothing, which reads the same as having no version.
    EXPECT_EQ(VelmoraClient::clientHeader("linux", "()"), "linux/unknown");
    // A version of 40 characters is cut to 32.
    EXPECT_EQ(VelmoraClient::clientHeader("linux", std::string(40, '7')), "linux/" + std::string(32, '7'));

    using D = VelmoraDisplay;
    EXPECT_EQ((D {{1512, 982}, 2.0, {1200, 800}, D::WindowState::normal}.header()),
              "screen=1512x982; scale=2; window=1200x800; state=normal");
    // Sizes are rounded to whole numbers, so 1512.5 becomes 1513 and 982.4 becomes 982.
    EXPECT_EQ((D {{1512.5, 982.4}, 1.25, {1200, 800}, D::WindowState::fullscreen}.header()),
              "screen=1513x982; scale=1.25; window=1200x800; state=fullscreen");
    // The scale keeps at most two decimals and no trailing zeros: 1.333 gives 1.33, 0.999 rounds
    // up to 1, and 1.5 stays 1.5.
    EXPECT_EQ((D {{1, 1}, 1.333, {100000, 1}, D::WindowState::maximized}.header()),
              "screen=1x1; scale=1.33; window=100000x1; state=maximized");
    EXPECT_EQ((D {{10, 10}, 0.999, {10, 10}, D::WindowState::normal}.header()), "screen=10x10; scale=1; window=10x10; state=normal");
    EXPECT_EQ((D {{10, 10}, 1.5, {10, 10}, D::WindowState::normal}.header()), "screen=10x10; scale=1.5; window=10x10; state=normal");
    // A window narrower than one unit gives no header at all, and neither does a scale as small as
    // 0.05 or as large as 150.
    EXPECT_FALSE((D {{10, 10}, 1, {0.5, 10}, D::WindowState::normal}.header()));
    EXPECT_FALSE((D {{10, 10}, 0.05, {10, 10}, D::WindowState::normal}.header()));
    EXPECT_FALSE((D {{10, 10}, 150, {10, 10}, D::WindowState::normal}.header()));
}

// Sends one request without a body and one with, both signed in, and then one without a session.
// The first two must carry the same common headers; the third must lack the authorization.
TEST_F(VelmoraClientTest, RequestsCarryTheirHeadersAndTheBearerOnlyWithASession)
{
    VelmoraDisplay::setLatest("screen=1512x982; scale=2; window=1200x800; state=normal");
    const auto session = anna();
    const auto checked = await(client->validateSession(session));
    EXPECT_EQ(checked.userID, session.userID);
    await(client->updateProfile(Json {{"firstName", "Anna"}}, session));
    const auto requests = backend->requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const auto& r : requests) {
        EXPECT_EQ(r.header("accept"), "application/json");
        EXPECT_TRUE(r.header("x-velmora-client").startsWith("linux/"));
        EXPECT_EQ(r.header("x-velmora-display"), "screen=1512x982; scale=2; window=1200x800; state=normal");
        EXPECT_EQ(r.header("authorization"), "Bearer " + QByteArray::fromStdString(session.token));
    }
    EXPECT_EQ(requests[1].header("content-type"), "application/json");
    // Decoded before comparing, so the check does not depend on how the JSON is laid out.
    EXPECT_EQ(json::decode(requests[1].body.toStdString()), (Json {{"firstName", "Anna"}}));

    // With no display known the header is left out, which the last request shows along with the
    // absent token.
    VelmoraDisplay::setLatest(std::nullopt);
    backend->clearRequests();
    await(client->endRidePresence("install-1", std::nullopt));
    ASSERT_EQ(backend->requests().size(), 1u);
    EXPECT_TRUE(backend->requests()[0].header("authorization").isEmpty());
    EXPECT_TRUE(backend->requests()[0].header("x-velmora-display").isEmpty());
    EXPECT_EQ(backend->requests()[0].method, "DELETE");
}

// A plain HTTP address, the placeholder host and an address without a host are all refused with
// the same message. The check comes before any request, so no token leaves the device.
TEST_F(VelmoraClientTest, AnUnconfiguredOrPlainHttpBackendIsNeverContacted)
{
    // The first address has the backend's own port, so the scheme is what makes it unusable.
    for (const QString& base : {QStringLiteral("http://127.0.0.1:%1/").arg(backend->baseURL().port()),
                                QStringLiteral("https://") + VelmoraClient::placeholderHost + QStringLiteral("/"),
                                QStringLiteral("https:///nohost")}) {
        SCOPED_TRACE(base.toStdString());
        VelmoraClient unconfigured(QUrl(base), loader);
        const auto error = syncErrorOf(unconfigured.validateSession(anna()));
        ASSERT_TRUE(error);
        EXPECT_EQ(error->description(), "tarvik sync is not configured in this build.");
    }
    EXPECT_TRUE(backend->requests().empty());
    // A bundle without the key gives the same client.
    const auto live = VelmoraClient::live(Bundle {});
    EXPECT_EQ(live->baseURL().host(), QLatin1String(VelmoraClient::placeholderHost));
}

// Covers three parts of an address: the base path, the query and the identifiers inside a path.
TEST_F(VelmoraClientTest, PathsGoUnderTheBasePathAndQueryItemsKeepTheirOrder)
{
    // With or without the closing slash the result is the same: nothing is doubled and the last
    // part of the base is not replaced.
    for (const QString& basePath : {QStringLiteral("api"), QStringLiteral("api/")}) {
        backend->clearRequests();
        VelmoraClient under(backend->url(basePath), loader);
        syncErrorOf(under.validateSession(anna())); // nothing is served there
        ASSERT_EQ(backend->requests().size(), 1u);
        EXPECT_EQ(backend->requests()[0].rawPath, QStringLiteral("api/v1/me"));
    }
    backend->clearRequests();
    await(client->activities(std::nullopt, anna()));
    await(client->activities(std::string("20"), anna()));
    const auto lists = backend->requestsTo("GET", QStringLiteral("v1/activities"));
    ASSERT_EQ(lists.size(), 2u);
    using Items = QList<QPair<QByteArray, QByteArray>>;
    EXPECT_EQ(lists[0].queryItems, (Items {{"limit", "20"}, {"ride", "1"}}));
    // The cursor is added after the fixed items, and only when there is one. Its value of 20
    // merely looks like the limit.
    EXPECT_EQ(lists[1].queryItems, (Items {{"limit", "20"}, {"ride", "1"}, {"cursor", "20"}}));

    // Ids from the backend are percent-encoded in paths, unsafe ones never sent.
    backend->clearRequests();
    syncErrorOf(client->activityDetail("\u00e9-1", anna()));
    ASSERT_EQ(backend->requests().size(), 1u);
    EXPECT_EQ(backend->requests()[0].rawPath, QStringLiteral("v1/activities/%C3%A9-1"));
    const auto unsafe = syncErrorOf(client->activityDetail("../me", anna()));
    ASSERT_TRUE(unsafe);
    EXPECT_EQ(unsafe->description(), "tarvik returned an invalid activity identifier.");
    // Still the one request from before: the id that would have climbed out of its path was
    // refused before anything was sent.
    EXPECT_EQ(backend->requests().size(), 1u);
}

// Tries a redirect to another host and then one to the same address over plain HTTP. Following
// either would carry the bearer token to a place it was not meant for, so the 307 is reported as
// an ordinary failed request.
TEST_F(VelmoraClientTest, ARedirectIsNeverFollowedSoTheTokenStaysWithTheBackend)
{
    backend->fail("GET", QStringLiteral("v1/me"), LocalFault {.redirectTo = QStringLiteral("https://127.0.0.2:1/steal")});
    const auto error = syncErrorOf(client->validateSession(anna()));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->description(), "tarvik could not finish the request (307). Try again later.");
    backend->clearFaults();
    backend->fail("GET", QStringLiteral("v1/me"),
                  LocalFault {.redirectTo = backend->url(QStringLiteral("v1/me")).toString().replace("https", "http")});
    EXPECT_TRUE(syncErrorOf(client->validateSession(anna())));
    // One request for each attempt; a followed redirect back to the backend would have added to
    // the count.
    EXPECT_EQ(backend->requestsTo("GET", QStringLiteral("v1/me")).size(), 2u);
}

// Goes through failures at different depths, each with its own error type: no HTTP answer gives a
// transport error, an unreadable body a JSON error, and an oversized one a sync error.
TEST_F(VelmoraClientTest, TransportFailuresAndBadAnswersFailWithoutACrash)
{
    backend->fail("GET", QStringLiteral("v1/me"), LocalFault {.drop = true});
    // There is no status to map here, so this is not a sync error, and callers have to catch it
    // separately.
    EXPECT_THROW(await(client->validateSession(anna())), VelmoraTransportError);
    backend->clearFaults();

    backend->fail("GET", QStringLiteral("v1/activities"), LocalFault {.malformed = true});
    EXPECT_THROW(await(client->activities(std::nullopt, anna())), JsonError);
    backend->clearFaults();

    // An answer over the loader's limit is an invalid response, not a huge allocation.
    backend->route("GET", QStringLiteral("v1/me/weight"), [](localbackend::LocalRequest&) {
        // The blanks make the answer longer than 64 KiB, yet it is still valid JSON, so only its
        // size can be the reason for the failure.
        return LocalResponse {200, QByteArray(64 * 1024, ' ') + "{}", "application/json", {}};
    });
    // This loader trusts the backend's certificate and differs in its limit of 4096 bytes.
    VelmoraClient small(backend->baseURL(), std::make_shared<NetworkDataLoader>(
                                                NetworkDataLoader::certificates(QString::fromStdString(backend->caFile().string())), 4096));
    const auto oversized = syncErrorOf(small.latestWeight(anna()));
    ASSERT_TRUE(oversized);
    EXPECT_EQ(oversized->description(), "tarvik returned an invalid response.");

    // A client that does not trust the backend's CA fails below HTTP.
    VelmoraClient untrusting(backend->baseURL(), std::make_shared<NetworkDataLoader>());
    // The handshake fails before a request can be answered, which is why the error is the same as
    // for a dropped connection.
    EXPECT_THROW(await(untrusting.validateSession(anna())), VelmoraTransportError);
}

// Callers may take an empty result as "no data yet". The forced 500 shows that a failing backend
// is still reported as an error and is not mistaken for that.
TEST_F(VelmoraClientTest, OptionalReadsTreatNotFoundAsNothing)
{
    const auto session = anna();
    EXPECT_FALSE(await(client->ftpHistory(session)));
    EXPECT_FALSE(await(client->discordShareWkg(session)));
    backend->fail("GET", QStringLiteral("v1/me/ftp-history"), LocalFault {.status = 500});
    const auto unavailable = syncErrorOf(client->ftpHistory(session));
    ASSERT_TRUE(unavailable);
    EXPECT_EQ(unavailable->kind(), Kind::temporarilyUnavailable);
}

} // namespace
} // namespace tarvik
