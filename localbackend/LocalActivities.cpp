/*
 * Keeps uploaded rides as JSON items in the backend's state and serves the endpoints that create,
 * fill, process, list and export them. Through these endpoints an item is made by upload-init,
 * gets its bytes from the PUT, turns "processing" at complete and becomes "ready" on a later
 * status or detail read, since nothing runs in the background. The Strava export moves on by reads
 * in the same way. The handlers share one object and change the same JSON tree in place, so the
 * references and pointers they pass around point into live state. Handlers settle who is asking
 * before they touch an item, except the file PUT, which goes by the item's own key.
 */
#include "localbackend/LocalActivities.h"

#include "foundation/Base64.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalFitTotals.h"

#include <QDateTime>

#include <openssl/rand.h>

#include <memory>

namespace tarvik::localbackend {

namespace {

// Each random byte becomes two hex characters, high half first, so the result is twice `bytes`
// long: a byte 0xA7 gives "a7", and hexToken(8) gives 16 characters.
std::string hexToken(int bytes)
{
    Data raw(static_cast<std::size_t>(bytes));
    RAND_bytes(raw.data(), bytes);
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (const auto b : raw) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// A missing key and a member of another type, such as a number, both read as the empty string, so
// callers need one `empty()` check for all three cases.
std::string text(const Json& j, const char* key)
{
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// An activity as the app reads it: its state, the ride it records and what processing gave.
Json activityDetail(const Json& item)
{
    // `item` is const, so `[]` cannot add a missing member: the four read that way must exist, and
    // upload-init sets them all. "startedAt" may be missing until the file is processed, and the
    // creation time stands in for it.
    Json j {{"id", item["id"]}, {"status", item["status"]}, {"clientActivityId", item["clientActivityId"]}, {"createdAt", item["createdAt"]}, {"startedAt", item.value("startedAt", item["createdAt"])}};
    // The metadata is the body of the last PATCH. Before the first one it is absent, and the empty
    // object makes the checks below skip their fields.
    const Json metadata = item.value("metadata", Json::object());
    if (metadata.contains("name"))
        j["name"] = metadata["name"];
    if (metadata.contains("ftpWatts"))
        j["ftpWatts"] = metadata["ftpWatts"];
    if (metadata.contains("ride")) {
        Json ride = Json::object();
        for (const char* key : {"workoutId", "eventId", "banded"}) {
            if (metadata["ride"].contains(key))
                ride[key] = metadata["ride"][key];
        }
        j["ride"] = ride;
        // The targets leave the ride here and go out under "card", which is why the key list above
        // does not have them.
        if (metadata["ride"].contains("targets"))
            j["card"] = Json {{"targets", metadata["ride"]["targets"]}};
    }
    if (item.contains("failureReason"))
        j["failureReason"] = item["failureReason"];
    // What processing the file gave (seeded by tests, which stand in for the processing).
    for (const char* key : {"distanceM", "elapsedTimeS", "movingTimeS", "avgHr", "avgPower", "tss", "streams"}) {
        // A figure the item lacks is left out of the answer, not sent as null.
        if (item.contains(key))
            j[key] = item[key];
    }
    return j;
}

} // namespace

// Every access goes through here and fills in what is missing, so the other methods can index
// these members without checks. Values already there are kept, which lets limits and capabilities
// from a loaded state survive; "items" and "order" are also replaced when they have the wrong
// type.
Json& LocalActivities::activities()
{
    Json& a = backend.section("activities");
    if (!a.contains("items") || !a["items"].is_object())
        a["items"] = Json::object();
    if (!a.contains("order") || !a["order"].is_array())
        a["order"] = Json::array();
    if (!a.contains("capabilities"))
        a["capabilities"] = Json {{"fitSessionTotals", true}, {"deletedUploadGuard", true}, {"activityStatus", true}};
    if (!a.contains("maxBytes"))
        a["maxBytes"] = 16 * 1024 * 1024;
    return a;
}

// Only the owner is compared, so items of any status count, "deleted" ones too, although the list
// endpoint leaves those out.
int LocalActivities::count(const std::string& userID)
{
    int n = 0;
    for (const auto& [id, item] : activities()["items"].items()) {
        if (item["owner"] == userID)
            ++n;
    }
    return n;
}

// The reference points into the state, so a write through it changes what the endpoints answer.
// Pass an existing id: `[]` adds a null item for an unknown one, without an entry in "order".
Json& LocalActivities::activity(const std::string& id)
{
    return activities()["items"][id];
}

// The number is copied into an item at complete, so a change reaches only activities completed
// afterwards. With 2, two reads answer "processing" and the third "ready".
void LocalActivities::setProcessingReads(int reads)
{
    activities()["processingReads"] = reads;
}

// Copied into the export record when an export is asked for. Automatic exports ignore it and start
// at 0.
void LocalActivities::setStravaReads(int reads)
{
    activities()["stravaReads"] = reads;
}

void LocalActivities::setCapabilities(Json capabilities)
{
    activities()["capabilities"] = std::move(capabilities);
}

// Read afresh by upload-init and by the PUT, so a new limit also holds for uploads already begun.
void LocalActivities::setMaxBytes(std::int64_t bytes)
{
    activities()["maxBytes"] = bytes;
}

// The work lives in memory, not in the saved state, so it has to be registered again for each
// backend object. It runs in the order of registration.
void LocalActivities::afterProcessing(std::function<void(const std::string& userID, const Json& activity)> work)
{
    processed.push_back(std::move(work));
}

// The route handlers hold the shared pointer, which keeps the object alive as long as they exist.
void LocalActivities::install(LocalBackend& backend)
{
    auto shared = std::make_shared<LocalActivities>(backend);
    backend.provide(shared);
    // Called for its effect: the defaults are in the state before the first request.
    shared->activities();
    routeUploads(backend, shared);
    routeActivities(backend, shared);
    routeStravaExport(backend, shared);
}

void LocalActivities::routeUploads(LocalBackend& backend, const std::shared_ptr<LocalActivities>& shared)
{
    backend.route("GET", "v1/activities/upload-capabilities", [shared, &backend](LocalRequest& r) {
        std::string user;
        if (auto refused = owner(backend, r, &user))
            return *refused;
        return LocalResponse::of(shared->activities()["capabilities"]);
    });

    // Repeating the call is harmless: the same user and client id find the same item, and while
    // that still waits for its file the answer has the same id and upload key. A deleted item is
    // reported as deleted and not made anew.
    backend.route("POST", "v1/activities/upload-init", [shared, &backend](LocalRequest& r) {
        std::string user;
        if (auto refused = owner(backend, r, &user))
            return *refused;
        const Json body = r.json();
        const std::string clientID = text(body, "clientActivityId");
        // Members that are not strings are refused like missing ones, because `text` reads them as
        // empty. The answer names the first that fails.
        for (const char* key : {"clientActivityId", "filename", "contentType", "sportType", "origin"}) {
            if (text(body, key).empty())
                return LocalResponse::error(400, std::string(key) + " is required");
        }
        Json& a = shared->activities();
        Json* found = nullptr;
        for (auto& [id, item] : a["items"].items()) {
            if (item["owner"] == user && item["clientActivityId"] == clientID)
                found = &item;
        }
        std::string status;
        if (!found) {
            const std::string id = "a-" + hexToken(8);
            a["items"][id] = Json {{"id", id}, {"owner", user}, {"clientActivityId", clientID}, {"filename", text(body, "filename")}, {"status", "upload_required"}, {"uploadKey", hexToken(16)}, {"createdAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString()}};
            // Newest first: the list endpoint walks "order" from the front.
            a["order"].insert(a["order"].begin(), id);
            found = &a["items"][id];
            status = "upload_required";
        } else if ((*found)["status"] == "deleted") {
            status = "deleted";
        } else if ((*found)["status"] == "upload_required") {
            status = "upload_required";
        } else {
            // Stands for every other status, so a ride that is already "ready" gets this word too.
            status = "already_processing";
        }
        const std::string id = (*found)["id"].get<std::string>();
        // The key travels in the address because the PUT has no session to check: whoever has this
        // URL can send the file.
        const QString upload = QStringLiteral("uploads/%1?key=%2")
                                   .arg(QString::fromStdString(id), QString::fromStdString((*found)["uploadKey"].get<std::string>()));
        return LocalResponse::of(Json {{"activityId", id}, {"status", status}, {"uploadUrl", backend.url(upload).toString().toStdString()}, {"maxBytes", a["maxBytes"]}});
    });

    // The file goes to its own address with a key of its own; the bearer token never comes here.
    backend.route("PUT", "uploads/{id}", [shared](LocalRequest& r) {
        Json& items = shared->activities()["items"];
        const auto it = items.find(r.param("id"));
        // An unknown id and a wrong key get the same answer. The end check has to come first, as
        // it guards the dereference.
        if (it == items.end() || (*it)["uploadKey"].get<std::string>() != r.query["key"].toStdString())
            return LocalResponse::error(403, "upload refused");
        if (r.bearer())
            return LocalResponse::error(400, "no credentials belong here");
        // A file of exactly "maxBytes" passes. Requests from a socket are also held to
        // `maxRequestBytes` in LocalBackend, which cuts the connection instead of answering 413.
        if (r.body.size() > shared->activities()["maxBytes"].get<std::int64_t>())
            return LocalResponse::error(413, "too large");
        (*it)["file"] = base64::encode(Data(r.body.begin(), r.body.end()));
        (*it)["fileBytes"] = r.body.size();
        (*it)["puts"] = it->value("puts", 0) + 1;
        // The status is left alone: the item waits for complete, and another PUT before that
        // replaces the file and raises "puts".
        return LocalResponse::empty(200);
    });

    backend.route("POST", "v1/activities/{id}/complete", [shared](LocalRequest& r) {
        std::string user;
        // `item` is null whenever `refused` is set, so the refusal must be returned before `item`
        // is used.
        auto [item, refused] = shared->owned(r, &user);
        if (refused)
            return *refused;
        // Complete needs an earlier PUT. After it, the item takes its own copy of the read count,
        // which `statusOf` then counts down.
        if (!item->contains("file"))
            return LocalResponse::error(409, "no file uploaded");
        (*item)["status"] = "processing";
        (*item)["processingReads"] = shared->activities().value("processingReads", 0);
        (*item)["completions"] = item->value("completions", 0) + 1;
        return LocalResponse::empty(204);
    });
}

void LocalActivities::routeActivities(LocalBackend& backend, const std::shared_ptr<LocalActivities>& shared)
{
    backend.route("PATCH", "v1/activities/{id}", [shared](LocalRequest& r) {
        std::string user;
        auto [item, refused] = shared->owned(r, &user);
        if (refused)
            return *refused;
        const Json body = r.json();
        // The body replaces the stored metadata as a whole and is not merged, so each PATCH must
        // carry all three members.
        if (body.value("visibility", "") != "private" || !body.contains("name") || !body.contains("ride"))
            return LocalResponse::error(400, "visibility, name and ride are required");
        (*item)["metadata"] = body;
        return LocalResponse::empty(204);
    });

    backend.route("GET", "v1/activities/{id}/status", [shared](LocalRequest& r) {
        std::string user;
        auto [item, refused] = shared->owned(r, &user);
        if (refused)
            return *refused;
        Json j {{"id", (*item)["id"]}, {"status", shared->statusOf(*item)}};
        if (item->contains("failureReason"))
            j["failureReason"] = (*item)["failureReason"];
        return LocalResponse::of(j);
    });

    backend.route("GET", "v1/activities/{id}", [shared](LocalRequest& r) {
        std::string user;
        auto [item, refused] = shared->owned(r, &user);
        if (refused)
            return *refused;
        // The returned word is not needed, but the call is: a detail read counts as a status read,
        // and may turn the item "ready" and add its totals before they are copied below. Without
        // it, a client that reads only details would see "processing" forever.
        shared->statusOf(*item);
        return LocalResponse::of(activityDetail(*item));
    });

    backend.route("GET", "v1/activities", [shared, &backend](LocalRequest& r) {
        std::string user;
        if (auto refused = owner(backend, r, &user))
            return *refused;
        // A missing or non-numeric limit reads as 0 and becomes 1; 500 becomes 100.
        const int limit = std::clamp(r.query[QStringLiteral("limit")].toInt(), 1, 100);
        Json& a = shared->activities();
        // Filtered before paging, so the cursor counts only rides this user can see.
        std::vector<std::string> mine;
        for (const auto& id : a["order"]) {
            const Json& item = a["items"][id.get<std::string>()];
            if (item["owner"] == user && item["status"] != "deleted")
                mine.push_back(id.get<std::string>());
        }
        // The cursor is an offset into `mine`. With 5 rides and a limit of 2 the pages start at 0,
        // 2 and 4; the last has one ride, 4 + 1 is not below 5, and no "nextCursor" is sent. An
        // offset past the end gives an empty last page.
        std::size_t start = 0;
        if (r.query.contains(QStringLiteral("cursor")))
            start = static_cast<std::size_t>(r.query[QStringLiteral("cursor")].toULongLong());
        Json items = Json::array();
        // Listing does not call `statusOf`, so it never moves processing on.
        for (std::size_t i = start; i < mine.size() && items.size() < std::size_t(limit); ++i)
            items.push_back(activityDetail(a["items"][mine[i]]));
        Json page {{"items", items}};
        if (start + items.size() < mine.size())
            page["nextCursor"] = std::to_string(start + items.size());
        return LocalResponse::of(page);
    });
}

void LocalActivities::routeStravaExport(LocalBackend& backend, const std::shared_ptr<LocalActivities>& shared)
{
    backend.route("POST", "v1/integrations/strava/activities/{id}/upload", [shared, &backend](LocalRequest& r) {
        std::string user;
        auto [item, refused] = shared->owned(r, &user);
        if (refused)
            return *refused;
        if (!stravaConnected(backend, user))
            return LocalResponse::error(409, "Strava is not connected", "strava_not_connected");
        // The stored word is compared without `statusOf`, so a status or detail read must have
        // turned the ride "ready" before it can be exported.
        if ((*item)["status"] != "ready")
            return LocalResponse::error(409, "activity is not ready to upload", "activity_not_ready");
        (*item)["strava"] = Json {{"status", "queued"}, {"reads", shared->activities().value("stravaReads", 0)}};
        return LocalResponse::of(Json {{"status", "queued"}});
    });

    backend.route("GET", "v1/integrations/strava/activities/{id}/upload", [shared, &backend](LocalRequest& r) {
        std::string user;
        auto [item, refused] = shared->owned(r, &user);
        if (refused)
            return *refused;
        // The automatic export is made up at the first read that asks for it. With no reads left
        // to wait, the code below turns it to "uploaded" in the same request.
        if (!item->contains("strava") && (*item)["status"] == "ready" && stravaAutoExports(backend, user))
            (*item)["strava"] = Json {{"status", "queued"}, {"reads", 0}, {"automatic", true}};
        if (!item->contains("strava"))
            return LocalResponse::of(Json {{"status", "not_uploaded"}});
        Json& strava = (*item)["strava"];
        if (strava["status"] == "queued") {
            const int left = strava.value("reads", 0);
            // With "reads" at 2, two reads answer "queued" and the third "uploaded".
            if (left <= 0) {
                strava["status"] = "uploaded";
                strava["providerActivityId"] = "s-" + (*item)["id"].get<std::string>();
                strava["uploadedAt"] = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
            } else {
                strava["reads"] = left - 1;
            }
        }
        // A copy, so that erasing the bookkeeping members changes the answer and not the stored
        // record.
        Json j = strava;
        j.erase("reads");
        j.erase("automatic");
        return LocalResponse::of(j);
    });
}

// A returned value is the refusal to send; nullopt means go on, and only then is `*userID` set.
std::optional<LocalResponse> LocalActivities::owner(LocalBackend& backend, LocalRequest& r, std::string* userID)
{
    const auto id = backend.get<LocalAccounts>().userOf(r);
    if (!id)
        return LocalResponse::error(401, "unauthorized");
    *userID = *id;
    return std::nullopt;
}

// Another user's activity gets the same 404 as an unknown id. On success the pointer leads into
// the state, so handlers change the item through it.
std::pair<Json*, std::optional<LocalResponse>> LocalActivities::owned(LocalRequest& r, std::string* userID)
{
    if (auto refused = owner(backend, r, userID))
        return {nullptr, refused};
    Json& items = activities()["items"];
    const auto it = items.find(r.param("id"));
    if (it == items.end() || (*it)["owner"] != *userID)
        return {nullptr, LocalResponse::error(404, "no such activity")};
    return {&*it, std::nullopt};
}

// More than a getter: this is where processing ends. The read that finds no reads left sets
// "ready", adds the file's totals and then runs the registered work, so the work sees the finished
// item. Later reads skip all this because the status has changed.
std::string LocalActivities::statusOf(Json& item)
{
    if (item["status"] == "processing") {
        const int left = item.value("processingReads", 0);
        if (left <= 0) {
            item["status"] = "ready";
            // What processing reads off the file; figures a test put there stand for it.
            if (item.contains("file") && item["file"].is_string())
                if (const auto totals = LocalFitTotals::read(QByteArray::fromBase64(QByteArray::fromStdString(item["file"].get<std::string>()))))
                    for (const auto& [key, value] : totals->items())
                        if (!item.contains(key))
                            item[key] = value;
            const std::string user = text(item, "owner");
            for (const auto& work : processed)
                work(user, item);
        } else {
            item["processingReads"] = left - 1;
        }
    }
    return item["status"].get<std::string>();
}

// The mere presence of the record counts, whatever its "state" says; `stravaAutoExports` is
// stricter.
bool LocalActivities::stravaConnected(LocalBackend& backend, const std::string& user)
{
    const Json& u = backend.get<LocalAccounts>().user(user);
    return u.contains("integrations") && u["integrations"].contains("strava");
}

bool LocalActivities::stravaAutoExports(LocalBackend& backend, const std::string& user)
{
    const Json& u = backend.get<LocalAccounts>().user(user);
    if (!u.contains("integrations") || !u["integrations"].contains("strava"))
        return false;
    const Json& strava = u["integrations"]["strava"];
    // A record without "state" counts as connected, but one without settings or "autoUpload" gives
    // false.
    return strava.value("state", "connected") == "connected" &&
           strava.value("settings", Json::object()).value("autoUpload", false);
}

} // namespace tarvik::localbackend
