/*
 * Takes a ride through upload, metadata and Strava export, and reads rides back from the backend.
 * An upload runs in order: `begin` checks what the backend can do and returns a receipt, `put`
 * sends the file to an upload URL, and `complete` reports the activity as finished; the caller
 * keeps this order, as nothing here enforces it. `begin` and `supportsActivityStatus` both fill
 * the shared capability cache, which decides the path that `activity` asks. Strava refusals are
 * turned into readable messages by `stravaExportOf` and its helpers.
 */
#include "account/client/VelmoraClient.h"

#include "account/VelmoraRefusal.h"
#include "foundation/FailureNote.h"

#include <QTextBoundaryFinder>

namespace tarvik {

namespace {

// The first `count` user-perceived characters.
std::string cut(const std::string& text, int count)
{
    // Counting by grapheme keeps an emoji built from several code points whole and counts it as
    // one. The limit is thus one of characters, and the result may hold many more bytes than
    // `count`.
    const QString q = QString::fromStdString(text);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, q);
    int seen = 0;
    qsizetype end = 0;
    while (seen < count) {
        const qsizetype next = finder.toNextBoundary();
        // A negative boundary means that the text ended before the limit, so the original is
        // returned: "Tempo" stays whole at 120, while a count of 3 stops at "Tem".
        if (next < 0)
            return text;
        end = next;
        ++seen;
    }
    return q.left(end).toStdString();
}

// The two upload flags are read as required members. The status flag may be missing, and both
// users of this type then count it as false.
struct UploadCapabilities {
    bool fitSessionTotals = false;
    bool deletedUploadGuard = false;
    std::optional<bool> activityStatus;

    static UploadCapabilities of(const VelmoraClient::Reply& reply)
    {
        const Json& j = reply.json();
        return {json::get<bool>(j, "fitSessionTotals"), json::get<bool>(j, "deletedUploadGuard"),
                json::getOptional<bool>(j, "activityStatus")};
    }
};

} // namespace

QCoro::Task<VelmoraUploadReceipt> VelmoraClient::begin(Uuid clientID, std::string filename, VelmoraSession session)
{
    // Asked afresh for each upload even when the cache is filled, so the cache also picks up a
    // backend that has changed since.
    Reply answer;
    try {
        auto call = send(QStringLiteral("v1/activities/upload-capabilities"), "GET", session);
        answer = co_await call;
        validate(answer);
    } catch (const VelmoraSyncError& error) {
        using Kind = VelmoraSyncError::Kind;
        // These three kinds pass unchanged so that callers can still tell them apart. Other sync
        // errors become one message with the cause appended, and exceptions of other types are not
        // caught here.
        if (error.is(Kind::temporarilyUnavailable) || error.is(Kind::unauthorized) || error.is(Kind::inviteRequired))
            throw;
        throw VelmoraSyncError::message("tarvik sync is not available yet. The server may need an update, or your "
                                        "session may have expired. " +
                                        error.description());
    }
    const auto capabilities = UploadCapabilities::of(answer);
    // Stored before the check below, so the answer is kept even when the upload is then refused.
    caps->setActivityStatus(capabilities.activityStatus.value_or(false));
    // Both flags are needed, and the check comes before "upload-init", so a backend lacking either
    // one is never asked to start an upload.
    if (!capabilities.fitSessionTotals || !capabilities.deletedUploadGuard)
        throw VelmoraSyncError::message(
            "tarvik needs a server update before trainer rides can sync correctly. Your ride remains saved locally.");
    Json body = Json::object();
    body["clientActivityId"] = clientID.toString();
    body["filename"] = filename;
    body["contentType"] = "application/octet-stream";
    body["sportType"] = "ride";
    body["origin"] = "velmora";
    body["reimportDeleted"] = false;
    auto init = send(QStringLiteral("v1/activities/upload-init"), "POST", session, body);
    const Reply reply = co_await init;
    validate(reply);
    co_return VelmoraUploadReceipt::fromJson(reply.json());
}

QCoro::Task<bool> VelmoraClient::supportsActivityStatus(VelmoraSession session) const
{
    // Tests whether an answer is known, not whether it is yes: a cached `false` saves the request
    // too. The lock is not held while asking, so two calls that find the cache empty both ask.
    if (const auto known = caps->activityStatus())
        co_return *known;
    try {
        auto call = send(QStringLiteral("v1/activities/upload-capabilities"), "GET", session);
        const Reply answer = co_await call;
        validate(answer);
        const bool supported = UploadCapabilities::of(answer).activityStatus.value_or(false);
        caps->setActivityStatus(supported);
        co_return supported;
    } catch (const std::exception&) {
        // The failure is not cached. This call falls back to `false`, and the next one asks again.
        FailureNote::caught("read activity status capability");
        co_return false;
    }
}

QCoro::Task<VelmoraActivityStatus> VelmoraClient::activity(std::string id, VelmoraSession session)
{
    auto asking = supportsActivityStatus(session);
    const bool separate = co_await asking;
    // For the ID "abc" this is "v1/activities/abc/status" where the backend has that endpoint,
    // else "v1/activities/abc". Both replies are read as the same type.
    const QString path = QStringLiteral("v1/activities/") + pathID(id) + (separate ? QStringLiteral("/status") : QString());
    auto call = send(path, "GET", session);
    const Reply reply = co_await call;
    validate(reply);
    co_return VelmoraActivityStatus::fromJson(reply.json());
}

QCoro::Task<VelmoraActivityPage> VelmoraClient::activities(std::optional<std::string> cursor, VelmoraSession session)
{
    QueryItems items {{QStringLiteral("limit"), QStringLiteral("20")}, {QStringLiteral("ride"), QStringLiteral("1")}};
    // Without a cursor the request carries no position, which asks for the first page.
    if (cursor)
        items.push_back({QStringLiteral("cursor"), QString::fromStdString(*cursor)});
    auto call = send(QStringLiteral("v1/activities"), "GET", session, std::nullopt, std::nullopt, items);
    const Reply reply = co_await call;
    validate(reply);
    co_return VelmoraActivityPage::fromJson(reply.json());
}

QCoro::Task<VelmoraActivity> VelmoraClient::activityDetail(std::string id, VelmoraSession session)
{
    auto call = send(QStringLiteral("v1/activities/") + pathID(id), "GET", session);
    const Reply reply = co_await call;
    validate(reply);
    co_return VelmoraActivity::fromJson(reply.json());
}

Json VelmoraClient::rideMetadata(const VelmoraRideMetadata& m)
{
    Json ride = Json::object();
    // The name is sent twice with different limits: one of 150 characters is cut to 120 here but
    // goes out whole as the outer "name", which allows 200.
    ride["workout"] = cut(m.name, 120);
    if (m.course && !m.course->empty())
        ride["course"] = cut(*m.course, 120);
    if (m.courseID && !m.courseID->empty())
        ride["courseId"] = cut(*m.courseID, 120);
    if (m.workoutID) {
        // Matches only at the very start: "event:42" gives an "eventId" of "42", while
        // "my-event:42" is an ordinary "workoutId". One ride never carries both.
        if (m.workoutID->rfind("event:", 0) == 0)
            ride["eventId"] = m.workoutID->substr(6);
        else if (!m.workoutID->empty())
            ride["workoutId"] = cut(*m.workoutID, 120);
    }
    if (m.banded)
        ride["banded"] = true;
    if (m.targets && !m.targets->empty()) {
        // Each row is [seconds, from, to], read by position, so a missing target is written as
        // null and not left out: 300 seconds from 150 to 200 watts is [300,150,200], and a block
        // without targets is [60,null,null].
        Json rows = Json::array();
        for (const auto& block : *m.targets) {
            Json row = Json::array();
            row.push_back(block.seconds);
            row.push_back(block.fromWatts ? Json(*block.fromWatts) : Json(nullptr));
            row.push_back(block.toWatts ? Json(*block.toWatts) : Json(nullptr));
            rows.push_back(row);
        }
        ride["targets"] = rows;
    }
    Json outer = Json::object();
    // Part of every metadata body, so sending a changed name also sets the ride private.
    outer["visibility"] = "private";
    outer["name"] = cut(m.name, 200);
    outer["ride"] = ride;
    // An FTP outside 20 to 700 is left out without an error and the rest is still sent: 20 and 700
    // pass, 19 and 701 do not.
    if (m.ftp && *m.ftp >= 20 && *m.ftp <= 700)
        outer["ftpWatts"] = *m.ftp;
    if (m.devices)
        outer["devices"] = RideDevice::payload(*m.devices);
    if (m.render) {
        const Json render = m.render->payload();
        if (!render.empty())
            outer["render"] = render;
    }
    return outer;
}

QCoro::Task<> VelmoraClient::makePrivate(std::string id, VelmoraRideMetadata metadata, VelmoraSession session)
{
    const QString path = QStringLiteral("v1/activities/") + pathID(id);
    auto call = send(path, "PATCH", session, rideMetadata(metadata));
    const Reply reply = co_await call;
    validate(reply);
}

QCoro::Task<> VelmoraClient::put(QByteArray file, std::string url)
{
    // Strict parsing rejects a malformed URL where the tolerant mode would try to correct it. All
    // these checks come before any byte of the ride is sent.
    const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
    // Compared as written: the parsed form would lower-case "HTTPS".
    if (url.rfind("https:", 0) != 0 || !address.isValid() || address.host().isEmpty() || !address.userName().isEmpty() ||
        !address.password().isEmpty())
        throw VelmoraSyncError::message("tarvik returned an invalid upload URL.");
    // Built by hand because the target is a complete URL, not a path under the base. Only the
    // content type is set as a header, so the session's bearer token does not go to the upload
    // host.
    HttpRequest request;
    request.url = address;
    request.method = "PUT";
    request.timeoutSeconds = 60;
    request.deadlineSeconds = uploadDeadlineSeconds;
    request.maxBodyBytes = recordAnswerBytes;
    request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/octet-stream")));
    request.body = std::move(file);
    const auto chosen = fileLoader ? fileLoader : loader;
    auto call = chosen->data(std::move(request));
    const HttpReply reply = co_await call;
    // Has to precede `validate`, so that a refused or vanished upload address is reported as
    // temporary and not as whatever that status means for an account request.
    if (reply.status == 403 || reply.status == 404)
        throw VelmoraSyncError::of(VelmoraSyncError::Kind::temporarilyUnavailable);
    // The body is withheld, so the error is made from the status alone.
    validate(reply.status, nullptr);
}

QCoro::Task<> VelmoraClient::complete(std::string id, VelmoraSession session)
{
    auto call = send(QStringLiteral("v1/activities/") + pathID(id) + QStringLiteral("/complete"), "POST", session);
    const Reply reply = co_await call;
    validate(reply);
}

QCoro::Task<VelmoraStravaExport> VelmoraClient::stravaExport(std::string id, VelmoraSession session)
{
    // Only reads the export's state; its refusals go through plain `validate`, without the Strava
    // wording that `requestStravaExport` gets.
    auto call = send(QStringLiteral("v1/integrations/strava/activities/") + pathID(id) + QStringLiteral("/upload"), "GET",
                     session);
    const Reply reply = co_await call;
    validate(reply);
    co_return VelmoraStravaExport::fromJson(reply.json());
}

QCoro::Task<VelmoraStravaExport> VelmoraClient::requestStravaExport(std::string id, VelmoraSession session)
{
    auto call = send(QStringLiteral("v1/integrations/strava/activities/") + pathID(id) + QStringLiteral("/upload"),
                     "POST", session, Json::object());
    const Reply reply = co_await call;
    co_return stravaExportOf(reply, "Strava did not accept the upload.");
}

VelmoraStravaExport VelmoraClient::stravaExportOf(const Reply& reply, const std::string& fallback)
{
    // Handled ahead of `validate` so that the service's reason reaches the rider. If the body does
    // not read as a refusal, `reason` still holds `fallback` and `code` stays empty.
    if (reply.status == 409 || reply.status == 502) {
        std::string reason = fallback;
        std::optional<std::string> code;
        try {
            const auto refusal = VelmoraRefusal::fromJson(reply.json());
            reason = refusal.error;
            code = refusal.code;
        } catch (const std::exception&) {
            // fallback: no refusal body: the plain reason stands.
        }
        throw VelmoraSyncError::message(stravaRefusal(reason, code));
    }
    validate(reply);
    return VelmoraStravaExport::fromJson(reply.json());
}

std::string VelmoraClient::stravaRefusal(const std::string& reason, const std::optional<std::string>& code)
{
    // The code is tried before the text and wins over it. An absent code equals neither string, so
    // it falls through to the text, as an unknown code does.
    if (code == "strava_not_connected")
        return "Strava is not connected. Connect it in Settings → Integrations, then try again.";
    if (code == "activity_not_ready")
        return "tarvik is still processing this ride. Try again in a minute.";
    return stravaReason(reason);
}

std::string VelmoraClient::stravaReason(const std::string& reason)
{
    // Exact comparison, case included; any other wording is returned as it came. The two
    // replacements repeat those in `stravaRefusal`, so a change to one belongs in both.
    if (reason == "Strava is not connected")
        return "Strava is not connected. Connect it in Settings → Integrations, then try again.";
    if (reason == "activity is not ready to upload")
        return "tarvik is still processing this ride. Try again in a minute.";
    return reason;
}

} // namespace tarvik
