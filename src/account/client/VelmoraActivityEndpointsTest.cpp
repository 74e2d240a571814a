/*
 * Runs the client's activity, Strava and account calls against a local backend and checks both
 * sides: what the client returns or throws, and which requests the backend recorded. Faults queued
 * on the backend stand in for refusals and broken answers. The fixture signs in one rider and
 * holds a fixed activity id, so repeated uploads refer to the same ride. The metadata rules are
 * tested separately, without a backend, because they are a plain conversion to JSON.
 */
#include "account/client/testing/VelmoraBackendFixture.h"
#include "foundation/JsonError.h"
#include "integrations/StravaError.h"
#include "account/client/VelmoraWebSignIn.h"
#include "localbackend/LocalIntegrations.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using testing_support::await;
using testing_support::syncErrorOf;
using Kind = VelmoraSyncError::Kind;
using localbackend::LocalFault;

class VelmoraActivityEndpointsTest : public testing_support::VelmoraBackendTest {
protected:
    void SetUp() override
    {
        VelmoraBackendTest::SetUp();
        session = sessionFor("anna@example.com");
    }
    VelmoraUploadReceipt begin() { return await(client->begin(clientID, filename, session)); }

    VelmoraSession session;
    // Written in lower case here, while the upload request is expected to carry it in upper case,
    // as the file name does.
    Uuid clientID = *Uuid::parse("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    std::string filename = "velmora-0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D.fit";
};

// The calls follow the order of a real upload: open it, make the activity private, send the bytes,
// complete it, read its status. The ride is made private before its file is sent.
TEST_F(VelmoraActivityEndpointsTest, ARideGoesUpInItsFiveCallsAndOnceOnly)
{
    const auto receipt = begin();
    EXPECT_EQ(receipt.status, std::optional<std::string>("upload_required"));
    ASSERT_TRUE(receipt.uploadUrl && receipt.maxBytes);
    const auto init = backend->requestsTo("POST", QStringLiteral("v1/activities/upload-init")).at(0).json();
    EXPECT_EQ(init, (Json {{"clientActivityId", "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D"}, {"filename", filename}, {"contentType", "application/octet-stream"}, {"sportType", "ride"}, {"origin", "velmora"}, {"reimportDeleted", false}}));
    VelmoraRideMetadata metadata;
    metadata.name = "Morning";
    await(client->makePrivate(receipt.activityId, metadata, session));
    await(client->put(QByteArray("FIT bytes"), *receipt.uploadUrl));
    const auto put = backend->requestsTo("PUT", QStringLiteral("uploads/{id}")).at(0);
    // The upload address carries its own key, so put takes no session and must not hand the
    // rider's token or the client header to the store.
    EXPECT_TRUE(put.header("authorization").isEmpty());
    EXPECT_TRUE(put.header("x-velmora-client").isEmpty());
    EXPECT_EQ(put.header("content-type"), "application/octet-stream");
    await(client->complete(receipt.activityId, session));
    EXPECT_EQ(await(client->activity(receipt.activityId, session)).status, "ready");
    // The capability answer said there is a status endpoint.
    EXPECT_EQ(backend->requestsTo("GET", QStringLiteral("v1/activities/{id}/status")).size(), 1u);

    // The same client id again is the same activity, not a second one.
    const auto again = begin();
    EXPECT_EQ(again.activityId, receipt.activityId);
    EXPECT_EQ(again.status, std::optional<std::string>("already_processing"));
    // Counted on the backend, so a duplicate would be noticed even if the client received the old
    // id.
    EXPECT_EQ(activities().count(session.userID), 1);
    const auto detail = await(client->activityDetail(receipt.activityId, session));
    EXPECT_EQ(detail.name, std::optional<std::string>("Morning"));
    // No cursor asks for the first page. One ride fits on it, so there is no cursor for a next
    // one.
    const auto page = await(client->activities(std::nullopt, session));
    ASSERT_EQ(page.items.size(), 1u);
    EXPECT_FALSE(page.nextCursor);
}

// A client asks for the capabilities before it opens an upload and keeps a successful answer. That
// is why the later steps use a fresh client: the first one would go on using what it has already
// learned.
TEST_F(VelmoraActivityEndpointsTest, UploadCapabilitiesDecideWhetherAnUploadOpens)
{
    activities().setCapabilities(Json {{"fitSessionTotals", true}, {"deletedUploadGuard", false}});
    EXPECT_EQ(syncErrorOf(client->begin(clientID, filename, session))->description(),
              "tarvik needs a server update before trainer rides can sync correctly. Your ride remains saved locally.");
    // The refusal comes before upload-init, so no half-open activity is left on the server.
    EXPECT_TRUE(backend->requestsTo("POST", QStringLiteral("v1/activities/upload-init")).empty());
    backend->clearRequests();
    EXPECT_FALSE(await(client->supportsActivityStatus(session))); // cached: no request
    EXPECT_TRUE(backend->requests().empty());

    // Here deletedUploadGuard is missing instead of false. That is a malformed answer and gives a
    // JsonError, not the message about a server update.
    activities().setCapabilities(Json {{"fitSessionTotals", true}});
    VelmoraClient fresh(backend->baseURL(), loader);
    EXPECT_THROW(await(fresh.begin(clientID, filename, session)), JsonError);
    EXPECT_FALSE(fresh.capabilities()->activityStatus());

    // This fault is reached only because the malformed answer before it was not kept; the fresh
    // client has to ask again.
    backend->fail("GET", QStringLiteral("v1/activities/upload-capabilities"), LocalFault {.status = 401, .times = 1});
    EXPECT_EQ(syncErrorOf(fresh.begin(clientID, filename, session))->kind(), Kind::unauthorized);
    backend->fail("GET", QStringLiteral("v1/activities/upload-capabilities"), LocalFault {.status = 404, .times = 1});
    EXPECT_EQ(syncErrorOf(fresh.begin(clientID, filename, session))->description(),
              "tarvik sync is not available yet. The server may need an update, or your session may have expired. This "
              "ride was deleted from your tarvik account and will not be uploaded again.");

    // Unreachable: not supported for this call, asked again next time.
    backend->fail("GET", QStringLiteral("v1/activities/upload-capabilities"), LocalFault {.status = 503, .times = 1});
    EXPECT_FALSE(await(fresh.supportsActivityStatus(session)));
    activities().setCapabilities(Json {{"fitSessionTotals", true}, {"deletedUploadGuard", true}, {"activityStatus", true}});
    EXPECT_TRUE(await(fresh.supportsActivityStatus(session)));
}

TEST_F(VelmoraActivityEndpointsTest, WithoutAStatusEndpointTheActivityItselfIsRead)
{
    // Leaving out activityStatus is allowed, unlike deletedUploadGuard: the upload still opens,
    // and the client reads the activity record instead of the status endpoint.
    activities().setCapabilities(Json {{"fitSessionTotals", true}, {"deletedUploadGuard", true}});
    const auto receipt = begin();
    EXPECT_EQ(await(client->activity(receipt.activityId, session)).status, "upload_required");
    EXPECT_TRUE(backend->requestsTo("GET", QStringLiteral("v1/activities/{id}/status")).empty());
    EXPECT_EQ(backend->requestsTo("GET", QStringLiteral("v1/activities/") + QString::fromStdString(receipt.activityId)).size(), 1u);
}

TEST_F(VelmoraActivityEndpointsTest, TheFileGoesOnlyToAnHttpsUploadAddress)
{
    // Refused in turn are plain http, a scheme in capitals, a user name with password, and a
    // missing host. The second is refused although schemes ignore case, so the address has to
    // start with "https" in lower case.
    for (const char* bad : {"http://127.0.0.1/uploads/x", "HTTPS://127.0.0.1/uploads/x", "https://user:pw@127.0.0.1/x",
                            "https:///nohost"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(syncErrorOf(client->put("x", bad))->description(), "tarvik returned an invalid upload URL.");
    }
    EXPECT_TRUE(backend->requests().empty());
    const auto receipt = begin();
    // Right host and right activity but a wrong key: the address passes the client's own check and
    // the store refuses it. For put a 403 counts as temporary, whereas validate reports it as
    // denied access.
    const std::string forged = backend->url(QStringLiteral("uploads/") + QString::fromStdString(receipt.activityId) + "?key=no")
                                   .toString()
                                   .toStdString();
    EXPECT_EQ(syncErrorOf(client->put("x", forged))->kind(), Kind::temporarilyUnavailable); // 403 from the store
    // Five bytes are sent against a limit of four.
    activities().setMaxBytes(4);
    EXPECT_EQ(syncErrorOf(client->put("12345", *receipt.uploadUrl))->description(), "This ride file is too large to sync.");
}

// The first half sets values that are cut, renamed or left out; the second half changes them to
// the opposite case to show where each rule stops.
TEST(VelmoraRideMetadataValues, TheMetadataObjectFollowsItsRules)
{
    VelmoraRideMetadata m;
    // One name feeds two fields with different limits: 250 characters become 200 in name and 120
    // in ride.workout.
    m.name = std::string(250, 'n');
    m.course = "";
    m.courseID = "course-1";
    // The "event:" prefix decides the field: the rest, "abc", goes to eventId and workoutId is
    // left out.
    m.workoutID = "event:abc";
    // An FTP of 19 is left out, while the 700 used further down is sent.
    m.ftp = 19;
    // An empty device list is still sent as [], which differs from no list at all; that one leaves
    // the key out.
    m.devices = std::vector<RideDevice> {};
    m.render = RideRender {};
    m.targets = std::vector<RidePlanBlock> {{60, std::nullopt, std::nullopt}, {30, 100, 200}};
    Json j = VelmoraClient::rideMetadata(m);
    EXPECT_EQ(j["visibility"], "private");
    EXPECT_EQ(j["name"].get<std::string>().size(), 200u);
    EXPECT_EQ(j["ride"]["workout"].get<std::string>().size(), 120u);
    EXPECT_FALSE(j["ride"].contains("course"));
    EXPECT_EQ(j["ride"]["courseId"], "course-1");
    EXPECT_EQ(j["ride"]["eventId"], "abc");
    EXPECT_FALSE(j["ride"].contains("workoutId"));
    EXPECT_FALSE(j["ride"].contains("banded"));
    // Each block becomes an array of three, and a missing bound is written as null so that the
    // positions stay fixed.
    EXPECT_EQ(j["ride"]["targets"], Json::parse("[[60.0,null,null],[30.0,100,200]]"));
    EXPECT_FALSE(j.contains("ftpWatts"));
    EXPECT_EQ(j["devices"], Json::array());
    EXPECT_FALSE(j.contains("render"));

    m.ftp = 700;
    // With nothing after the prefix it is still an event, with an empty eventId. A wholly empty
    // workoutID, at the end of this test, writes no workoutId.
    m.workoutID = "event:";
    m.banded = true;
    m.devices.reset();
    m.targets = std::vector<RidePlanBlock> {};
    m.name = "\U0001F6B4\u200D\u2640\uFE0F ride"; // one character of several code points
    j = VelmoraClient::rideMetadata(m);
    EXPECT_EQ(j["ftpWatts"], 700);
    EXPECT_EQ(j["ride"]["eventId"], "");
    EXPECT_EQ(j["ride"]["banded"], true);
    EXPECT_FALSE(j.contains("devices"));
    EXPECT_FALSE(j["ride"].contains("targets"));
    // The cut counts visible characters. The emoji is four code points but one character, so 119
    // letters fit beside it within 120; counting code points would leave 116.
    m.name = std::string("\U0001F6B4\u200D\u2640\uFE0F") + std::string(130, 'x');
    EXPECT_EQ(VelmoraClient::rideMetadata(m)["ride"]["workout"], std::string("\U0001F6B4\u200D\u2640\uFE0F") + std::string(119, 'x'));
    m.workoutID = "";
    EXPECT_FALSE(VelmoraClient::rideMetadata(m)["ride"].contains("workoutId"));
}

TEST_F(VelmoraActivityEndpointsTest, StravaExportsAndTheirRefusals)
{
    const auto receipt = begin();
    // The code decides the message here; the error text "whatever" must not reach the rider.
    backend->fail("POST", QStringLiteral("v1/integrations/strava/activities/{id}/upload"),
                  LocalFault {.status = 409, .body = Json {{"error", "whatever"}, {"code", "activity_not_ready"}}, .times = 1});
    EXPECT_EQ(syncErrorOf(client->requestStravaExport(receipt.activityId, session))->description(),
              "tarvik is still processing this ride. Try again in a minute.");
    // The fault was good for one call, so this answer comes from the backend itself, where the
    // rider has not connected Strava.
    EXPECT_EQ(syncErrorOf(client->requestStravaExport(receipt.activityId, session))->description(),
              "Strava is not connected. Connect it in Settings → Integrations, then try again.");
    // Both faults are queued before the calls and used up in order: first the unreadable answer,
    // then the 502.
    backend->fail("POST", QStringLiteral("v1/integrations/strava/activities/{id}/upload"),
                  LocalFault {.malformed = true, .times = 1});
    backend->fail("POST", QStringLiteral("v1/integrations/strava/activities/{id}/upload"),
                  LocalFault {.status = 502, .times = 1});
    EXPECT_THROW(await(client->requestStravaExport(receipt.activityId, session)), JsonError); // a 200 that is not JSON
    EXPECT_EQ(syncErrorOf(client->requestStravaExport(receipt.activityId, session))->description(), "Strava did not accept the upload.");
    // For a code the client does not know, the server's own error text is shown.
    backend->fail("POST", QStringLiteral("v1/integrations/strava/activities/{id}/upload"),
                  LocalFault {.status = 409, .body = Json {{"error", "Some other reason"}, {"code", "x"}}, .times = 1});
    EXPECT_EQ(syncErrorOf(client->requestStravaExport(receipt.activityId, session))->description(), "Some other reason");
    EXPECT_EQ(await(client->stravaExport(receipt.activityId, session)).status, VelmoraStravaExport::Status::notUploaded);
    // The same reason is also recognised by its wording, without a code.
    EXPECT_EQ(VelmoraClient::stravaReason("activity is not ready to upload"), "tarvik is still processing this ride. Try again in a minute.");
}

TEST_F(VelmoraActivityEndpointsTest, AccountEndpoints)
{
    // An empty set of changes has nothing to save, so no request is sent.
    await(client->updateProfile(Json::object(), session));
    EXPECT_TRUE(backend->requests().empty());
    await(client->updateProfile(Json {{"firstName", "Anna"}, {"heightCm", 170}}, session));
    const auto profile = await(client->profile(session));
    EXPECT_EQ(profile.firstName, std::optional<std::string>("Anna"));
    EXPECT_EQ(profile.heightCm, std::optional<std::int64_t>(170));
    await(client->reportOnboardingCompleted(session));
    EXPECT_EQ(accounts().user(session.userID)["onboardingCompleted"], true);

    EXPECT_FALSE(await(client->latestWeight(session)));
    await(client->saveWeight(70.5, "2024-03-01", session));
    await(client->saveWeight(71, "2024-03-02", session));
    EXPECT_EQ(await(client->latestWeight(session)), std::optional<double>(71));

    // The entries are out of order, and one has a date without a time. That one is dropped; the
    // rest are sorted from old to new. The two with the same time keep the order they came in, so
    // 250, 240, 241 is read as 240, 241, 250.
    accounts().user(session.userID)["ftpHistory"] =
        Json::parse(R"([{"date":"2024-03-01T06:30:00.000Z","watts":250},{"date":"2024-02-01T06:30:00Z","watts":240},
                        {"date":"2024-02-01","watts":1},{"date":"2024-02-01T06:30:00Z","watts":241}])");
    const auto history = await(client->ftpHistory(session));
    ASSERT_TRUE(history);
    ASSERT_EQ(history->entries.size(), 3u);
    EXPECT_EQ(history->entries[0].watts, 240);
    EXPECT_EQ(history->entries[1].watts, 241);
    EXPECT_EQ(history->entries[2].watts, 250);
    // An empty history is an answer with no entries, not a missing one.
    accounts().user(session.userID)["ftpHistory"] = Json::array();
    EXPECT_TRUE(await(client->ftpHistory(session))->entries.empty());

    // On a locked account the server keeps the setting off, and the call returns the value that
    // holds, not the one asked for.
    accounts().user(session.userID)["discordLocked"] = true;
    EXPECT_FALSE(await(client->setDiscordShareWkg(true, session)));
    EXPECT_EQ(await(client->discordShareWkg(session)), std::optional<bool>(false));

    // Not all integrations can be connected through the server: appleHealth ends in an error
    // instead of an address.
    EXPECT_EQ(syncErrorOf(client->integrationAuthorizationURL(RideIntegration::appleHealth, "r", "c", session))->description(),
              "tarvik returned an invalid activity identifier.");
    backend->clearRequests();
    // The challenge contains + and / on purpose. An unescaped + in a query can be read as a space,
    // so finding "ch+/" on the backend shows that it was encoded.
    const auto authorize = await(client->integrationAuthorizationURL(RideIntegration::strava, "tarvik://integrations/strava", "ch+/", session));
    EXPECT_EQ(authorize.scheme(), QStringLiteral("https"));
    const auto asked = backend->requests().at(0);
    EXPECT_EQ(asked.rawPath, QStringLiteral("v1/integrations/strava/authorize"));
    EXPECT_EQ(asked.queryItems.at(0).first, "returnTo");
    EXPECT_EQ(asked.query.at(QStringLiteral("returnTo")), QStringLiteral("tarvik://integrations/strava"));
    EXPECT_EQ(asked.query.at(QStringLiteral("challenge")), QStringLiteral("ch+/"));

    // Without a times value the fault serves both calls below. The same body is a StravaError for
    // Strava but an ordinary 503 for another provider, and clearFaults has to remove it before the
    // successful round trip.
    backend->fail("POST", QStringLiteral("v1/integrations/{provider}/complete"),
                  LocalFault {.status = 503, .body = Json {{"error", "strava_full"}}});
    EXPECT_THROW(await(client->completeIntegration(RideIntegration::strava, "code", "v", session)), StravaError);
    EXPECT_EQ(syncErrorOf(client->completeIntegration(RideIntegration::intervals, "code", "v", session))->kind(),
              Kind::temporarilyUnavailable);
    backend->clearFaults();
    // The code is issued for the challenge derived from "v", so completing the connection has to
    // present that same verifier.
    const std::string code = backend->get<localbackend::LocalIntegrations>().issueCode(
        session.userID, "strava", VelmoraWebSignIn::challenge("v"));
    await(client->completeIntegration(RideIntegration::strava, code, "v", session));
    const auto snapshot = await(client->integrationSnapshot(session));
    ASSERT_EQ(snapshot.connections.size(), 1u);
    EXPECT_EQ(snapshot.connections[0], (VelmoraIntegrationConnection {"strava", "connected", std::nullopt}));
    backend->clearRequests();
    await(client->disconnectIntegration(RideIntegration::trainingPeaks, session));
    EXPECT_EQ(backend->requests().at(0).rawPath, QStringLiteral("v1/integrations/trainingpeaks"));
    EXPECT_EQ(backend->requests().at(0).method, "DELETE");

    backend->clearRequests();
    // The umlauts show that the log is sent as UTF-8 text, matching the charset in the header, and
    // not wrapped in JSON.
    await(client->sendSupportLog("Grüße from the log", session));
    EXPECT_EQ(backend->requests().at(0).header("content-type"), "text/plain; charset=utf-8");
    EXPECT_EQ(backend->requests().at(0).body, QByteArray("Grüße from the log"));
}

} // namespace
} // namespace tarvik
