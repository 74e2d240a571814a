/*
 * Checks the local backend from the outside, first through real HTTPS requests made with Qt's
 * network stack, then by calling LocalBackend::respond or a helper directly, without a socket. In
 * the fixture, request() sends one call, runs the event loop until the reply is done and hands
 * back its status, body, error and Location for the test to compare. Client and server live in one
 * process and on one thread, so the server answers only while events are being processed. For the
 * same reason a test can change accounts, published files or faults through the backend object and
 * see the effect on its next request.
 */
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalFriends.h"
#include "localbackend/LocalLibrary.h"
#include "localbackend/LocalServiceStandIns.h"
#include "localbackend/LocalSupport.h"
#include "localbackend/LocalUpdateFeed.h"

#include "foundation/Json.h"
#include "foundation/qt/testing/TestApplication.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace tarvik::localbackend {
namespace {

// Plain Qt requests against the backend, trusting only its CA.
class LocalBackendTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The application object has to exist before the backend and the network manager, whose
        // sockets depend on Qt's event handling.
        testApplication();
        backend = std::make_unique<LocalBackend>();
        manager = std::make_unique<QNetworkAccessManager>();
    }

    // What is kept of a reply after it is destroyed. The status is 0 when no HTTP answer came, as
    // after a dropped connection or a failed handshake. The error is also set for HTTP refusals: a
    // 401 shows up as AuthenticationRequiredError, so tests look at both to tell a refusal from a
    // lost connection.
    struct Answer {
        int status = 0;
        QByteArray body;
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        QByteArray location;
    };

    // Sends one request and returns when it has finished or 20 seconds have passed. An empty body
    // goes out without a content type, and an empty token without an Authorization header, which
    // is how tests act as a client that is not signed in.
    Answer request(const QByteArray& method, const QString& path, const QByteArray& body = {},
                   const QByteArray& token = {})
    {
        QNetworkRequest req(backend->url(path));
        auto tls = QSslConfiguration::defaultConfiguration();
        // Replaces the system's CAs rather than adding to them. The file is read on each call, so
        // a test that swaps the backend follows the new one's CA, unless it has set `trusted` to
        // hold on to an earlier one.
        tls.setCaCertificates(trusted ? *trusted : QSslCertificate::fromPath(QString::fromStdString(backend->caFile().string())));
        req.setSslConfiguration(tls);
        // Redirects are not followed, so that tests can read the 302 or 307 itself and its
        // Location.
        req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        if (!body.isEmpty())
            req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        if (!token.isEmpty())
            req.setRawHeader("Authorization", "Bearer " + token);
        std::unique_ptr<QNetworkReply> reply(manager->sendCustomRequest(req, method, body));
        QElapsedTimer guard;
        guard.start();
        // Blocking here would also stop the server, which runs on this thread. Each pass is
        // limited to 50 ms so that the 20 second guard is looked at again; when it runs out, the
        // error may still be NoError, and the status is what tells that no answer came.
        while (!reply->isFinished() && guard.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(), reply->error(),
                reply->rawHeader("Location")};
    }

    // Declared before the manager and so destroyed after it: the client's connections go away
    // while the server still exists.
    std::unique_ptr<LocalBackend> backend;
    std::unique_ptr<QNetworkAccessManager> manager;
    // The CAs a client read once at its start; the backend's current file when none.
    std::optional<QList<QSslCertificate>> trusted;
};

TEST_F(LocalBackendTest, AnswersOverTlsTrustedThroughItsOwnCA)
{
    const auto answer = request("POST", QStringLiteral("v1/mobile-auth/review"),
                                R"({"email":"review@tarvik.local","code":")" + QByteArray::fromStdString(backend->reviewCode()) + R"("})");
    // Checked apart from the status because it covers the handshake too: it can be NoError only if
    // the server's certificate was accepted with the backend's CA as the sole one.
    EXPECT_EQ(answer.error, QNetworkReply::NoError);
    EXPECT_EQ(answer.status, 200);
    const Json session = json::decode(answer.body.toStdString());
    EXPECT_EQ(session["email"], "review@tarvik.local");
    EXPECT_FALSE(session["token"].get<std::string>().empty());
}

// A second computer joining a running backend names its own review account in the backend's
// folder: the review code then signs that address in, and no other.
TEST_F(LocalBackendTest, TheReviewCodeSignsInTheAddressesNamedBesideTheBackend)
{
    const QByteArray code = QByteArray::fromStdString(backend->reviewCode());
    const auto signIn = [&](const char* email) {
        return request("POST", QStringLiteral("v1/mobile-auth/review"), QByteArray(R"({"email":")") + email + R"(","code":")" + code + R"("})");
    };
    // Asks whether the backend treats the address as a review address. An answer without the
    // "review" member counts as no.
    const auto magicLink = [&](const char* email) {
        const auto answer = request("POST", QStringLiteral("v1/mobile-auth/magic-link"),
                                    QByteArray(R"({"email":")") + email + R"(","state":"s","challenge":"c"})");
        return json::decode(answer.body.toStdString()).value("review", false);
    };
    // The code is right here, so the refusal comes from the address alone. This is the state
    // before the file names it.
    EXPECT_EQ(signIn("second@example.com").status, 401);
    EXPECT_FALSE(magicLink("second@example.com"));

    std::ofstream(backend->caFile().parent_path() / LocalAccounts::reviewEmailsFile) << "third@example.com\n Second@Example.com \n";
    EXPECT_TRUE(magicLink("second@example.com"));
    const auto answer = signIn("second@example.com");
    ASSERT_EQ(answer.status, 200);
    EXPECT_EQ(json::decode(answer.body.toStdString())["email"], "second@example.com");
    // Naming addresses adds to the built-in review account and does not replace it.
    EXPECT_EQ(signIn("review@tarvik.local").status, 200);
    EXPECT_EQ(signIn("other@example.com").status, 401);
    EXPECT_FALSE(magicLink("other@example.com"));
    // Being named is not enough: the same address with a wrong code is still refused.
    EXPECT_EQ(request("POST", QStringLiteral("v1/mobile-auth/review"), R"({"email":"second@example.com","code":"000000"})").status, 401);
}

// The review code, with its count of wrong ones, is the only way in for a review address: neither
// the browser sign-in's page nor the phone's QR page signs one in, whatever its case or blanks.
TEST_F(LocalBackendTest, AReviewAddressSignsInOnlyWithTheReviewCode)
{
    std::ofstream(backend->caFile().parent_path() / LocalAccounts::reviewEmailsFile) << "second@example.com\n";
    const QByteArray verifier = "verifier-of-the-test";
    // The challenge is the SHA-256 of the verifier in unpadded base64url: 32 bytes become 43
    // characters. A sign-in starts with the challenge and is finished with the verifier, so both
    // helpers below can use the same pair.
    const QByteArray challenge = QCryptographicHash::hash(verifier, QCryptographicHash::Sha256)
                                     .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    // The browser sign-in's confirmed page: the session its code is exchanged for, if any.
    const auto browserSession = [&](const QString& email) -> std::optional<Json> {
        const auto answer = request("GET", QStringLiteral("v1/mobile-auth/start?provider=google&scheme=tarvik&state=s&challenge=") +
                                               QString::fromLatin1(challenge) + QStringLiteral("&confirm=1&email=") +
                                               QString::fromLatin1(QUrl::toPercentEncoding(email)));
        // The code comes back in the query of the redirect target. Without a Location the URL is
        // empty and has no code, so a refusal ends in nullopt, as does a redirect that carries no
        // code.
        const QUrlQuery callback(QUrl(QString::fromLatin1(answer.location)));
        if (answer.status != 302 || !callback.hasQueryItem(QStringLiteral("code")))
            return std::nullopt;
        const auto exchanged = request("POST", QStringLiteral("v1/mobile-auth/exchange"),
                                       R"({"code":")" + callback.queryItemValue(QStringLiteral("code")).toUtf8() + R"(","verifier":")" + verifier + R"("})");
        if (exchanged.status != 200)
            return std::nullopt;
        return json::decode(exchanged.body.toStdString());
    };
    // The phone's page with the address typed into it: the session the waiting app's poll gets.
    const auto phoneSession = [&](const QString& email) -> std::optional<Json> {
        // Only the challenge is sent at the start; the returned id then links the phone's page to
        // the poll.
        const auto started = request("POST", QStringLiteral("v1/mobile-auth/qr"), R"({"challenge":")" + challenge + R"("})");
        const std::string id = json::decode(started.body.toStdString())["id"].get<std::string>();
        const auto page = request("GET", QStringLiteral("phone/") + QString::fromStdString(id) + QStringLiteral("?email=") +
                                             QString::fromLatin1(QUrl::toPercentEncoding(email)));
        // Compares two conditions with each other: the page must answer 403 exactly when it
        // mentions the review code. A refusal that does not explain itself fails, and so does an
        // explanation that comes with another status.
        EXPECT_EQ(page.status == 403, page.body.contains("review code")) << email.toStdString();
        const auto polled = request("POST", QStringLiteral("v1/mobile-auth/qr/poll"),
                                    R"({"id":")" + QByteArray::fromStdString(id) + R"(","verifier":")" + verifier + R"("})");
        if (polled.status != 200)
            return std::nullopt;
        return json::decode(polled.body.toStdString());
    };
    // The built-in address, the same one with other case and blanks, and one named in the file.
    // Each has to be refused on both ways in.
    for (const QString& review : {QStringLiteral("review@tarvik.local"), QStringLiteral(" Review@TARVIK.local "), QStringLiteral("second@example.com")}) {
        EXPECT_FALSE(browserSession(review)) << review.toStdString();
        EXPECT_FALSE(phoneSession(review)) << review.toStdString();
    }
    // An ordinary address gets through both ways with the same helpers, which shows that the
    // nullopt results above come from the address and not from a broken request.
    const auto browser = browserSession(QStringLiteral("rider@example.com"));
    ASSERT_TRUE(browser);
    EXPECT_EQ((*browser)["email"], "rider@example.com");
    const auto phone = phoneSession(QStringLiteral("rider@example.com"));
    ASSERT_TRUE(phone);
    EXPECT_EQ((*phone)["email"], "rider@example.com");
}

TEST_F(LocalBackendTest, RefusesAClientThatDoesNotTrustItsCA)
{
    // Built without request(), so it keeps Qt's default CAs, among which the backend's own is not
    // found. The handshake fails before any HTTP is exchanged.
    QNetworkRequest req(backend->url(QStringLiteral("v1/me")));
    std::unique_ptr<QNetworkReply> reply(manager->get(req));
    while (!reply->isFinished())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(reply->error(), QNetworkReply::SslHandshakeFailedError);
}

TEST_F(LocalBackendTest, FaultsSpoilTheNamedEndpointForTheGivenNumberOfAnswers)
{
    // With times = 1 the fault is used up by the first answer. The second request reaches the real
    // endpoint, which answers 401 because no token was sent.
    backend->fail("GET", QStringLiteral("v1/me"), LocalFault {.status = 503, .times = 1});
    EXPECT_EQ(request("GET", QStringLiteral("v1/me")).status, 503);
    EXPECT_EQ(request("GET", QStringLiteral("v1/me")).status, 401); // behaves again

    // Qt sends a request again once when the connection closes early, so the drop stays on.
    backend->fail("GET", QStringLiteral("v1/me"), LocalFault {.drop = true});
    const auto dropped = request("GET", QStringLiteral("v1/me"));
    EXPECT_NE(dropped.error, QNetworkReply::NoError);
    EXPECT_EQ(dropped.status, 0);
    // The drop has no count, so it is removed here, before v1/me gets another fault below.
    backend->clearFaults();

    // The fault is named by the endpoint's pattern, and the request for "a-1" falls under "{id}".
    // The status stays 200, so a client notices the damage only when it parses the body.
    backend->fail("GET", QStringLiteral("v1/activities/{id}"), LocalFault {.malformed = true, .times = 1});
    const auto malformed = request("GET", QStringLiteral("v1/activities/a-1"));
    EXPECT_EQ(malformed.status, 200);
    EXPECT_THROW(json::decode(malformed.body.toStdString()), std::exception);

    backend->fail("GET", QStringLiteral("v1/me"), LocalFault {.redirectTo = QStringLiteral("https://elsewhere.invalid/"), .times = 1});
    const auto redirected = request("GET", QStringLiteral("v1/me"));
    EXPECT_EQ(redirected.status, 307);
    EXPECT_EQ(redirected.location, "https://elsewhere.invalid/");
}

TEST_F(LocalBackendTest, TheDiscordStatusSinkKeepsWhatAConnectedRiderPosts)
{
    auto& accounts = backend->get<LocalAccounts>();
    // Makes the account directly, without a sign-in: "t" is then the bearer token of user "anna".
    accounts.adopt("t", "anna", "anna@example.com");
    const QString path = QStringLiteral("v1/integrations/discord/status");
    EXPECT_EQ(request("POST", path, R"({"riding":true})").status, 401);
    EXPECT_EQ(request("POST", path, R"({"riding":true})", "t").status, 404); // not connected
    // Changes the account in place, so the same post that was just answered with 404 is accepted
    // next.
    accounts.user("anna")["integrations"]["discord"] = Json {{"state", "connected"}};
    EXPECT_EQ(request("POST", path, R"({"riding":true,"course":"Alpe"})", "t").status, 204);
    EXPECT_EQ(request("POST", path, "[1]", "t").status, 400);
    LocalFault outage;
    outage.status = 503;
    outage.times = 1;
    backend->fail("POST", path, outage);
    EXPECT_EQ(request("POST", path, R"({"riding":false})", "t").status, 503);
    // Of the five posts only the one answered with 204 is kept; those answered with 401, 404, 400
    // and 503 leave nothing behind.
    EXPECT_EQ(backend->get<LocalServiceStandIns>().discordStatuses("anna"),
              (Json::array({Json {{"riding", true}, {"course", "Alpe"}}})));
}

TEST_F(LocalBackendTest, StateSurvivesARestartInItsStateFile)
{
    const auto folder = std::filesystem::path(testing::TempDir()) / "local-backend-state";
    // A folder left by an earlier run would bring its old state into this one.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    LocalBackend::Options options;
    options.stateFile = folder / "state.sqlite";
    options.folder = folder;
    backend = std::make_unique<LocalBackend>(options);
    const std::string code = backend->reviewCode();
    const auto signedIn = request("POST", QStringLiteral("v1/mobile-auth/review"),
                                  R"({"email":"review@tarvik.local","code":")" + QByteArray::fromStdString(code) + R"("})");
    const auto token = QByteArray::fromStdString(json::decode(signedIn.body.toStdString())["token"].get<std::string>());

    // The new backend is built before the assignment destroys the old one, so it loads the file
    // while the old one still exists. The test therefore relies on the state being written after
    // each request, not at destruction. Port 0 in the options keeps the two from competing for one
    // port.
    backend = std::make_unique<LocalBackend>(options);
    EXPECT_EQ(backend->reviewCode(), code);
    EXPECT_EQ(request("GET", QStringLiteral("v1/me"), {}, token).status, 200);
}

// A second computer reads the CA once, at its start: the backend it trusts must stay trusted when
// the first computer restarts it, while its key stays the user's alone; a key others could read
// is not kept.
TEST_F(LocalBackendTest, ARestartKeepsTheCAAClientAlreadyTrustsAndItsKeyPrivate)
{
    const auto folder = std::filesystem::path(testing::TempDir()) / "local-backend-ca";
    // Removed so that the first backend has to make a new CA and key.
    std::filesystem::remove_all(folder);
    LocalBackend::Options options;
    options.folder = folder;
    backend = std::make_unique<LocalBackend>(options);
    const auto firstCA = QSslCertificate::fromPath(QString::fromStdString(backend->caFile().string()));
    ASSERT_EQ(firstCA.size(), 1);
    const auto key = folder / TestAuthority::keyFileName;
    using std::filesystem::perms;
    // Masking with perms::all leaves the nine permission bits, which must be exactly 0600.
    EXPECT_EQ(std::filesystem::status(key).permissions() & perms::all, perms::owner_read | perms::owner_write);
    // From here on request() uses this list and no longer reads the file, like a client that
    // loaded the CA once at its start.
    trusted = firstCA;
    // Destroyed first, so that the next backend finds only what was left in the folder.
    backend.reset();

    backend = std::make_unique<LocalBackend>(options);
    const auto restarted = request("GET", QStringLiteral("v1/me"));
    // This error is Qt's name for a 401, so an HTTP answer arrived and the handshake passed with
    // the CA from before the restart.
    EXPECT_EQ(restarted.error, QNetworkReply::AuthenticationRequiredError) << "reached, and only asks for a sign-in";
    EXPECT_EQ(restarted.status, 401);
    EXPECT_EQ(QSslCertificate::fromPath(QString::fromStdString(backend->caFile().string())), firstCA);

    backend.reset();
    // Opens the key from 0600 to 0644 while no backend is running. The next start must then refuse
    // to reuse it and make a new CA.
    std::filesystem::permissions(key, perms::group_read | perms::others_read, std::filesystem::perm_options::add);
    backend = std::make_unique<LocalBackend>(options);
    EXPECT_NE(QSslCertificate::fromPath(QString::fromStdString(backend->caFile().string())), firstCA);
    EXPECT_EQ(std::filesystem::status(key).permissions() & perms::all, perms::owner_read | perms::owner_write);
    // `trusted` still holds the first CA, so this client is shut out until it reads the new file.
    EXPECT_EQ(request("GET", QStringLiteral("v1/me")).error, QNetworkReply::SslHandshakeFailedError);
}

TEST_F(LocalBackendTest, UnknownPathsAnswerNotFound)
{
    EXPECT_EQ(request("GET", QStringLiteral("v1/nothing-here")).status, 404);
}

} // namespace
} // namespace tarvik::localbackend

namespace tarvik::localbackend {
namespace {

// One rule for what a friend gets of a ride, in the friend record and in the list of rides.
TEST(LocalFriendsTest, AFriendGetsOfARideOnlyWhatTheRiderShares)
{
    // The name equals the workout's, and the nested "ride" repeats course and workout. Both
    // therefore have to disappear with shareCourse, or they would give away what it hides.
    const Json ride = Json {{"id", "r1"}, {"name", "Tempo"}, {"startedAt", "2026-03-01T18:30:00Z"}, {"course", "harbour"}, {"workout", "Tempo"}, {"ride", Json {{"course", "harbour"}, {"workout", "Tempo"}}}, {"avgPower", 210}, {"npPower", 220}, {"tss", 62.4}, {"avgHr", 150}, {"maxHr", 171}, {"movingTimeS", 3600}};
    const Json all = Json {{"shareCourse", true}, {"shareTime", true}, {"sharePower", true}, {"shareHr", true}};
    // `off` holds the flags that differ from sharing everything, `gone` the members that must then
    // be missing, and `timeHidden` whether the time of day is withheld.
    struct Case {
        const char* name;
        Json off;
        std::vector<std::string> gone;
        bool timeHidden;
    };
    const Case cases[] = {
        {"everything shared", Json::object(), {}, false},
        {"no course", Json {{"shareCourse", false}}, {"name", "course", "workout", "ride"}, false},
        {"no power", Json {{"sharePower", false}}, {"avgPower", "npPower", "tss"}, false},
        {"no heart rate", Json {{"shareHr", false}}, {"avgHr", "maxHr"}, false},
        {"no time of day", Json {{"shareTime", false}}, {}, true},
        {"nothing", Json {{"shareCourse", false}, {"sharePower", false}, {"shareHr", false}, {"shareTime", false}}, {"name", "course", "workout", "ride", "avgPower", "npPower", "tss", "avgHr", "maxHr"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from all flags on and overwrites only those the case names, so each case shows
        // the effect of its own flags.
        Json flags = all;
        for (const auto& [key, value] : c.off.items())
            flags[key] = value;
        const Json shown = LocalFriends::sharedRide(ride, flags);
        // Goes through every member of the ride, not just the missing ones, so a flag that hides
        // too much fails as well as one that hides too little.
        for (const auto& [key, value] : ride.items()) {
            const bool gone = std::find(c.gone.begin(), c.gone.end(), key) != c.gone.end();
            EXPECT_EQ(shown.contains(key), !gone) << key;
        }
        EXPECT_EQ(shown.value("timeHidden", false), c.timeHidden);
        // A hidden time keeps the day and drops the clock: 18:30 becomes midnight, and the
        // "timeHidden" mark tells the reader not to take that midnight for a real start.
        EXPECT_EQ(shown["startedAt"], c.timeHidden ? "2026-03-01T00:00:00Z" : "2026-03-01T18:30:00Z");
        // A duration is no time of day, so it stays even when nothing else is shared.
        EXPECT_EQ(shown["movingTimeS"], 3600);
    }
}

TEST(LocalUpdateFeedTest, ArchivesAnswerRangesOnlyForTheirOwnTag)
{
    testApplication();
    LocalBackend backend;
    const QString path = backend.get<LocalUpdateFeed>().publishArchive("app.zip", "0123456789", "\"v1\"");
    // The published path has no leading "/", so one is added for the request target. The result
    // can be dereferenced because respond returns none only when a fault drops the request, and
    // this test sets no faults.
    const auto get = [&](std::map<QByteArray, QByteArray> headers) {
        return *backend.respond(LocalBackend::request("GET", "/" + path.toUtf8(), std::move(headers), {}));
    };
    // Looks for the exact spelling, so "ETag" and "etag" are different names here. Gives an empty
    // value when the header is absent.
    const auto header = [](const LocalResponse& response, const QByteArray& name) {
        for (const auto& [key, value] : response.headers)
            if (key == name)
                return value;
        return QByteArray();
    };

    const auto whole = get({});
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.body, "0123456789");
    EXPECT_EQ(header(whole, "ETag"), "\"v1\"");

    // The archive has 10 bytes, so starting at offset 4 leaves 6, "456789". Content-Range counts
    // from 0 and includes the last byte, hence 4-9 of 10.
    const auto rest = get({{"range", "bytes=4-"}, {"if-range", "\"v1\""}});
    EXPECT_EQ(rest.status, 206);
    EXPECT_EQ(rest.body, "456789");
    EXPECT_EQ(header(rest, "Content-Range"), "bytes 4-9/10");

    // A tag that no longer matches gets the whole archive with 200, so a resumed download never
    // joins parts of two different archives.
    EXPECT_EQ(get({{"range", "bytes=4-"}, {"if-range", "\"v0\""}}).status, 200);
    // The last byte is at offset 9, so a range starting at 10 has nothing to send.
    EXPECT_EQ(get({{"range", "bytes=10-"}}).status, 416);
    EXPECT_EQ(backend.respond(LocalBackend::request("GET", "/updates/archives/none.zip", {}, {}))->status, 404);

    backend.get<LocalUpdateFeed>().publishDocument("stable", "keyset.json", "{\"k\":1}");
    EXPECT_EQ(backend.respond(LocalBackend::request("GET", "/updates/stable/keyset.json", {}, {}))->body, "{\"k\":1}");
}

// The two reports the app makes as a rider rides: a start of a shared-library workout, signed by
// the installation, and a batch of usage events with the project key.
TEST(LocalReportsTest, AWorkoutStartNeedsTheInstallAndAKnownWorkoutAndCountsOnce)
{
    testApplication();
    LocalBackend backend;
    backend.get<LocalLibrary>().add(Json {{"id", "w-1"}, {"content", "<workout_file/>"}});
    struct Case {
        const char* name;
        QByteArray path;
        std::map<QByteArray, QByteArray> headers;
        int status;
    };
    // The cases share one backend. The first names a listed workout and lacks only the
    // installation header, the second has the header but an unlisted workout, so each refusal has
    // a single cause.
    for (const Case& c : {Case {"without the installation", "/library/workouts/w-1/start", {}, 401},
                          Case {"of an unknown workout", "/library/workouts/w-2/start", {{"x-velmora-install", "i-1"}}, 404},
                          Case {"of a listed workout", "/library/workouts/w-1/start", {{"x-velmora-install", "i-1"}}, 204}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(backend.respond(LocalBackend::request("POST", c.path, c.headers, {}))->status, c.status);
    }
    // Only the accepted request is counted; the refused one for the same workout added nothing.
    EXPECT_EQ(backend.get<LocalLibrary>().workouts()["w-1"]["starts"], 1);
}

TEST(LocalReportsTest, UsageEventsAreKeptWithTheirProjectKeyAndABadBatchIsRefusedWhole)
{
    testApplication();
    LocalBackend backend;
    const auto post = [&backend](const Json& body) {
        return backend.respond(LocalBackend::request("POST", "/analytics/batch", {{"content-type", "application/json"}},
                                                     QByteArray::fromStdString(body.dump())))
            ->status;
    };
    EXPECT_EQ(post(Json {{"batch", Json::array({Json {{"event", "ui_tap"}}})}}), 401);
    // The first event is valid and the second has no "event" name. The check below shows that the
    // valid one was not kept either.
    EXPECT_EQ(post(Json {{"api_key", "phc_1"}, {"batch", Json::array({Json {{"event", "ui_tap"}}, Json {{"no", "name"}}})}}), 400);
    EXPECT_TRUE(backend.get<LocalSupport>().events().empty());
    EXPECT_EQ(post(Json {{"api_key", "phc_1"}, {"batch", Json::array({Json {{"event", "ui_tap"}, {"properties", {{"id", "x"}}}}})}}),
              200);
    ASSERT_EQ(backend.get<LocalSupport>().events().size(), 1u);
    // The key is sent once for the batch but stored with the event itself, so it can be read from
    // the event without the batch.
    EXPECT_EQ(backend.get<LocalSupport>().events()[0]["api_key"], "phc_1");
    EXPECT_EQ(backend.get<LocalSupport>().events()[0]["properties"]["id"], "x");
}

} // namespace
} // namespace tarvik::localbackend
