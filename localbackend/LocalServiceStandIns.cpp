#include "localbackend/LocalServiceStandIns.h"

#include "localbackend/LocalAccountData.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalActivities.h"
#include "localbackend/LocalBackend.h"

#include <QDateTime>

#include <memory>
#include <optional>

namespace tarvik::localbackend {

namespace {

// Absent members and members of another type both read as empty, so callers can compare the result
// without checking first.
std::string text(const Json& j, const char* key)
{
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The member `key` of `parent` as an object, made empty when it is none.
Json& objectAt(Json& parent, const std::string& key)
{
    // `[]` inserts a missing member, so even a lookup through here leaves an empty object in the
    // state. The result refers into `parent` and must not be kept across changes that move its
    // members.
    Json& member = parent[key];
    if (!member.is_object())
        member = Json::object();
    return member;
}

} // namespace

Json& LocalServiceStandIns::standIns()
{
    Json& s = backend.section("standIns");
    if (!s.is_object())
        s = Json::object();
    return s;
}

// The ride needs an "id", by which the backfill tells which rides were handed over. Rides are
// appended without a check for duplicates, so the same id added twice counts as two available
// rides until it is handed over.
void LocalServiceStandIns::addEarlierRide(const std::string& userID, Json ride)
{
    Json& list = objectAt(objectAt(standIns(), "strava"), userID)["earlier"];
    if (!list.is_array())
        list = Json::array();
    list.push_back(std::move(ride));
}

// Returns a copy of the ids in the order they were handed over, empty when there are none.
Json LocalServiceStandIns::backfilled(const std::string& userID)
{
    return objectAt(objectAt(standIns(), "strava"), userID).value("backfilled", Json::array());
}

// The sync reads "id", "date" and "zwo" from the workout. The date has to be written year first,
// as in "2030-04-09", because it is compared as text.
void LocalServiceStandIns::planTrainingPeaks(const std::string& userID, Json workout)
{
    Json& list = objectAt(objectAt(standIns(), "trainingpeaks"), userID)["calendar"];
    if (!list.is_array())
        list = Json::array();
    list.push_back(std::move(workout));
}

// The refusal stays until this is called with none, and applies to requested and automatic uploads
// alike. Outcomes already recorded are not changed by it.
void LocalServiceStandIns::refuseTrainingPeaksUploads(const std::string& userID, std::optional<std::string> message)
{
    Json& user = objectAt(objectAt(standIns(), "trainingpeaks"), userID);
    if (message)
        user["refusal"] = *message;
    else
        user.erase("refusal");
}

// Affects only uploads sent afterwards, since each outcome stores the address it was given. None
// brings back the default one.
void LocalServiceStandIns::answerTrainingPeaksCalendar(const std::string& userID, std::optional<std::string> address)
{
    Json& user = objectAt(objectAt(standIns(), "trainingpeaks"), userID);
    if (address)
        user["calendarAddress"] = *address;
    else
        user.erase("calendarAddress");
}

// Decides and records the outcome in one step, so there is no pending state to poll. It checks
// neither the connection nor the ride; the callers do that first.
Json LocalServiceStandIns::sendToTrainingPeaks(const std::string& userID, const std::string& activityID)
{
    Json& account = objectAt(objectAt(standIns(), "trainingpeaks"), userID);
    Json& uploads = objectAt(account, "uploads");
    Json state;
    if (account.contains("refusal")) {
        state = Json {{"status", "failed"}, {"error", account["refusal"]}};
    } else {
        state = Json {{"status", "uploaded"},
                      {"uploadedAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()},
                      {"providerActivityId", "tp" + std::to_string(uploads.size() + 501)},
                      {"calendarURL", account.value("calendarAddress", std::string("https://app.trainingpeaks.com/#calendar"))}};
    }
    // Replaces an earlier outcome of the same activity, so a failed upload turns into "uploaded"
    // when it is sent again after the refusal is lifted.
    uploads[activityID] = state;
    return state;
}

Json LocalServiceStandIns::trainingPeaksUploads(const std::string& userID)
{
    return objectAt(objectAt(standIns(), "trainingpeaks"), userID).value("uploads", Json::object());
}

// Returns a copy, oldest status first, as the status route appends them.
Json LocalServiceStandIns::discordStatuses(const std::string& userID)
{
    return objectAt(objectAt(standIns(), "discord"), userID).value("statuses", Json::array());
}

void LocalServiceStandIns::install(LocalBackend& backend)
{
    auto shared = std::make_shared<LocalServiceStandIns>(backend);
    // The section exists from the start: made later, from inside another section's work (the
    // forward after processing), it would move the state that work holds.
    shared->standIns();
    routeStravaSettings(backend, shared);
    routeBackfill(backend, shared);
    routeTrainingPeaks(backend, shared);
    routeDiscord(backend, shared);
    backend.provide(shared);
}

// The result is the refusal, so none means the request may go on. `user` is written only in that
// case.
std::optional<LocalResponse> LocalServiceStandIns::signedIn(LocalBackend& at, const LocalRequest& r, std::string* user)
{
    const auto id = at.get<LocalAccounts>().userOf(r);
    if (!id)
        return LocalResponse::error(401, "unauthorized");
    *user = *id;
    return std::nullopt;
}

// Finds a connection whatever its state, including one that needs a reconnect; use `connected`
// where the service has to accept it. The pointer refers into the user's record, so changes made
// through it are kept.
Json* LocalServiceStandIns::connection(LocalBackend& at, const std::string& user, const std::string& provider)
{
    Json& u = at.get<LocalAccounts>().user(user);
    if (!u.contains("integrations") || !u["integrations"].contains(provider))
        return nullptr;
    return &u["integrations"][provider];
}

bool LocalServiceStandIns::connected(LocalBackend& at, const std::string& user, const std::string& provider)
{
    const Json* c = connection(at, user, provider);
    // Only "reconnect_required" rules a connection out; one without a state counts as connected.
    return c && text(*c, "state") != "reconnect_required";
}

// Works the figures out from the two lists on each call instead of storing them. With earlier
// rides 1, 2 and 3 and ride 2 handed over, "available" is 2 and "waiting" is 1.
Json LocalServiceStandIns::backfillState(const std::string& user)
{
    Json& mine = objectAt(objectAt(standIns(), "strava"), user);
    const Json earlier = mine.value("earlier", Json::array());
    const Json sent = mine.value("backfilled", Json::array());
    std::int64_t available = 0;
    for (const Json& ride : earlier) {
        // Ids are compared as JSON values, so the number 7 and the text "7" are different rides.
        bool handed = false;
        for (const Json& id : sent)
            handed = handed || id == ride["id"];
        available += handed ? 0 : 1;
    }
    return Json {{"available", available}, {"waiting", static_cast<std::int64_t>(sent.size())}, {"prompted", mine.value("prompted", false)}};
}

// A missing ride, a deleted one and one of another user all give null, so the routes answer the
// same 404 and do not reveal that someone else's ride exists.
Json* LocalServiceStandIns::owned(LocalBackend& at, const std::string& user, const std::string& id)
{
    Json& items = at.section("activities")["items"];
    if (!items.is_object() || !items.contains(id) || text(items[id], "owner") != user || text(items[id], "status") == "deleted")
        return nullptr;
    return &items[id];
}

void LocalServiceStandIns::routeStravaSettings(LocalBackend& backend, const std::shared_ptr<LocalServiceStandIns>& shared)
{
    // The handlers copy this pointer and run long after this method returns, so the backend has to
    // stay at the same address while its routes are in use.
    LocalBackend* at = &backend;
    // Strava settings with the connection: automatic export as connecting set it (off for a
    // connection made without settings) and no description choice yet.
    backend.route("GET", "v1/integrations/strava/settings", [at](LocalRequest& r) {
        std::string user;
        if (auto refused = signedIn(*at, r, &user))
            return *refused;
        // Uses `connection` and not `connected`, so the settings can still be read while a
        // reconnect is due.
        Json* c = connection(*at, user, "strava");
        if (!c)
            return LocalResponse::error(404, "Strava is not connected");
        Json settings = c->value("settings", Json {{"autoUpload", false}});
        return LocalResponse::of(settings);
    });
    backend.route("PUT", "v1/integrations/strava/settings", [at](LocalRequest& r) {
        std::string user;
        if (auto refused = signedIn(*at, r, &user))
            return *refused;
        Json* c = connection(*at, user, "strava");
        if (!c)
            return LocalResponse::error(409, "Strava is not connected", "strava_not_connected");
        const Json body = r.json();
        // Starts from the stored settings so that a body with one key keeps the other. On a
        // connection without settings, {"description": true} gives that plus "autoUpload" false.
        Json settings = c->value("settings", Json {{"autoUpload", false}});
        for (const char* key : {"autoUpload", "description"})
            if (body.contains(key) && body[key].is_boolean())
                settings[key] = body[key];
        (*c)["settings"] = settings;
        return LocalResponse::of(settings);
    });
    backend.route("PUT", "v1/integrations/strava/activities/{id}/description", [at](LocalRequest& r) {
        std::string user;
        if (auto refused = signedIn(*at, r, &user))
            return *refused;
        if (!connected(*at, user, "strava"))
            return LocalResponse::error(409, "Strava is not connected", "strava_not_connected");
        Json& items = at->section("activities")["items"];
        const std::string id = r.param("id");
        if (!items.contains(id) || text(items[id], "owner") != user)
            return LocalResponse::error(404, "activity not found");
        Json& item = items[id];
        // The description belongs to the copy at Strava, so there is nothing to change until the
        // upload has succeeded.
        if (!item.contains("strava") || text(item["strava"], "status") != "uploaded")
            return LocalResponse::error(409, "activity is not ready to upload", "activity_not_ready");
        // A body without "enabled" counts as false and removes the description.
        const bool enabled = r.json().value("enabled", false);
        Json& strava = item["strava"];
        if (enabled)
            strava["description"] = "\xF0\x9F\x9A\xB4 " + text(item.value("metadata", Json::object()), "name") +
                                    "\n\xE2\x9C\xA8 A highlight from this ride";
        else
            strava.erase("description");
        // A copy, so that leaving "reads" out of the answer does not remove it from the stored
        // ride.
        Json reply = strava;
        reply.erase("reads");
        return LocalResponse::of(reply);
    });
}

void LocalServiceStandIns::routeBackfill(LocalBackend& backend, const std::shared_ptr<LocalServiceStandIns>& shared)
{
    LocalBackend* at = &backend;
    backend.route("GET", "v1/integrations/strava/backfill", [at, shared](LocalRequest& r) {
        std::string user;
        if (auto refused = signedIn(*at, r, &user))
            return *refused;
        if (!connected(*at, user, "strava"))
            return LocalResponse::error(404, "Strava is not connected");
        return LocalResponse::of(shared->backfillState(user));
    });
    backend.route("GET", "v1/integrations/strava/backfill/rides", [shared, at](LocalRequest& r) {
        std::string user;
        if (auto refused = signedIn(*at, r, &user))
            return *refused;
        if (!connected(*at, user, "strava"))
            return LocalResponse::error(404, "Strava is not connected");
        Json& mine = objectAt(objectAt(shared->standIns(), "strava"), user);
        const Json sent = mine.value("backfilled", Json::array());
        Json rides = Json::array();
        // Filters as `backfillState` does, so the number of rides listed equals its "available".
        for (const Json& ride : mine.value("earlier", Json::array())) {
            bool handed = false;
            for (const Json& id : sent)
                handed = handed || id == ride["id"];
            if (!handed)
                rides.push_back(ride);
        }
        return LocalResponse::of(Json {{"rides", rides}});
    });
    backend.route("POST", "v1/integrations/strava/backfill", [shared, at](LocalRequest& r) {
        std::string user;
        if (auto refused = signedIn(*at, r, &user))
            return *refused;
        if (!connected(*at, user, "strava"))
            return LocalResponse::error(404, "Strava is not connected");
        Json& mine = objectAt(objectAt(shared->standIns(), "strava"), user);
        // Copied before "backfilled" is looked up, because adding that member to `mine` could move
        // the list if this were a reference.
        const Json earlier = mine.value("earlier", Json::array());
        Json& sent = mine["backfilled"];
        if (!sent.is_array())
            sent = Json::array();
        const Json body = r.json();
        // Without a list every earlier ride goes.
        Json chosen = Json::array();
        // An empty list is still a choice: it hands over no ride, yet marks the rider as prompted.
        // A value that is not an array is treated like a missing one.
        if (body.contains("activityIds") && body["activityIds"].is_array())
            chosen = body["activityIds"];
        else
            for (const Json& ride : earlier)
                chosen.push_back(ride["id"]);
        // Ids that match no earlier ride are ignored. As `sent` grows during the loop, a repeated
        // id is added once: with earlier rides 1 and 2, the list [2, 2, 9] leaves just 2 in
        // `sent`.
        for (const Json& id : chosen) {
            bool known = false;
            for (const Json& ride : earlier)
                known = known || ride["id"] == id;
            bool already = false;
            for (const Json& s : sent)
                already = already || s == id;
            if (known && !already)
                sent.push_back(id);
        }
        // Done after the last use of `sent`, since a new member in `mine` may move the others.
        // Handing rides over also counts as having answered the prompt.
        mine["prompted"] = true;
        return LocalResponse::of(shared->backfillState(user));
    });
    backend.route("POST", "v1/integrations/strava/backfill/prompted", [shared, at](LocalRequest& r) {
        std::string user;
        if (auto refused = signedIn(*at, r, &user))
            return *refused;
        if (!connected(*at, user, "strava"))
            return LocalResponse::error(404, "Strava is not connected");
        // Records that the rider was asked without handing over a ride, so "available" and
        // "waiting" stay as they were.
        objectAt(objectAt(shared->standIns(), "strava"), user)["prompted"] = true;
        return LocalResponse::of(shared->backfillState(user));
    });
}

void LocalServiceStandIns::routeTrainingPeaks(LocalBackend& backend, const std::shared_ptr<LocalServiceStandIns>& shared)
{
    LocalBackend* at = &backend;
    // TrainingPeaks: the sync copies the calendar from `today` on into the account's scheduled
    // workouts as "trainingpeaks-" rows; 409 with the service's text once the connection needs a
    // reconnect.
    backend.route("POST", "v1/integrations/trainingpeaks/sync", [shared, at](LocalRequest& r) {
        std::string user;
        if (auto refused = signedIn(*at, r, &user))
            return *refused;
        // Looks the connection up directly, because a missing one (404) and one that needs a
        // reconnect (409) get different answers, which `connected` cannot tell apart.
        Json* c = connection(*at, user, "trainingpeaks");
        if (!c)
            return LocalResponse::error(404, "TrainingPeaks is not connected");
        if (text(*c, "state") == "reconnect_required")
            return LocalResponse::error(409, "TrainingPeaks no longer accepts this connection. Reconnect TrainingPeaks.");
        const std::string today = text(r.json(), "today");
        // Only the length is checked. The date comes from the client, so the rider's own day
        // decides what is still ahead.
        if (today.size() != 10)
            return LocalResponse::error(400, "today is required");
        std::int64_t planned = 0;
        auto& data = at->get<LocalAccountData>();
        // `value` returns a copy of the calendar, so writing rows to the account during the loop
        // cannot disturb it.
        for (const Json& workout : objectAt(objectAt(shared->standIns(), "trainingpeaks"), user).value("calendar", Json::array())) {
            // Dates written year first sort as text: "2030-04-09" is before "2030-04-10". A
            // workout planned for `today` is kept, while one without a date reads as empty and is
            // skipped.
            if (text(workout, "date") < today)
                continue;
            // The row id is derived from the workout's id, so a repeated sync addresses the same
            // row and does not invent a new one.
            data.putRow(user, "scheduled-workouts", "trainingpeaks-" + text(workout, "id"),
                        Json {{"date", text(workout, "date")}, {"workoutId", "trainingpeaks:" + text(workout, "id")}, {"author", "TrainingPeaks"}, {"content", text(workout, "zwo")}},
                        data.clock());
            // Counts every workout passed on, including those that an earlier sync already
            // covered.
            ++planned;
        }
        return LocalResponse::of(Json {{"planned", planned}});
    });

    // TrainingPeaks uploads: a ride the account holds, ready, goes to the calendar at once (or
    // fails with the refusal set for the user); its state is kept per activity.
    backend.route("POST", "v1/integrations/trainingpeaks/activities/{id}/upload", [shared, at](LocalRequest& r) {
        std::string user;
        if (auto refused = signedIn(*at, r, &user))
            return *refused;
        if (!connected(*at, user, "trainingpeaks"))
            return LocalResponse::error(404, "TrainingPeaks is not connected");
        // Ownership is checked before the status, so a 409 is given only for a ride of this user.
        Json* item = owned(*at, user, r.param("id"));
        if (!item)
            return LocalResponse::error(404, "activity not found");
        if (text(*item, "status") != "ready")
            return LocalResponse::error(409, "activity is not ready to upload");
        return LocalResponse::of(shared->sendToTrainingPeaks(user, r.param("id")));
    });
    // With "Upload new rides automatically" on, every ride goes to TrainingPeaks once its
    // processing ends, as it goes to Strava, without the rider asking.
    at->get<LocalActivities>().afterProcessing([shared, at](const std::string& user, const Json& activity) {
        const Json* c = connection(*at, user, "trainingpeaks");
        // Stricter than `connected`: the state must be exactly "connected", and a connection
        // without settings sends nothing.
        if (!c || text(*c, "state") != "connected" || !c->value("settings", Json::object()).value("autoUpload", false))
            return;
        const std::string id = text(activity, "id");
        // Any recorded outcome, a failed one too, stops the automatic upload. Another attempt then
        // takes a request to the upload route, which does not look at earlier outcomes.
        if (!objectAt(objectAt(objectAt(shared->standIns(), "trainingpeaks"), user), "uploads").contains(id))
            shared->sendToTrainingPeaks(user, id);
    });
    backend.route("GET", "v1/integrations/trainingpeaks/activities/{id}/upload", [shared, at](LocalRequest& r) {
        std::string user;
        if (auto refused = signedIn(*at, r, &user))
            return *refused;
        if (!connected(*at, user, "trainingpeaks"))
            return LocalResponse::error(404, "TrainingPeaks is not connected");
        if (!owned(*at, user, r.param("id")))
            return LocalResponse::error(404, "activity not found");
        const Json uploads = objectAt(objectAt(shared->standIns(), "trainingpeaks"), user).value("uploads", Json::object());
        const auto found = uploads.find(r.param("id"));
        // A ride that was never sent is a normal answer with its own status, unlike the 404 for a
        // ride the user does not have.
        return LocalResponse::of(found == uploads.end() ? Json {{"status", "not_uploaded"}} : *found);
    });
}

void LocalServiceStandIns::routeDiscord(LocalBackend& backend, const std::shared_ptr<LocalServiceStandIns>& shared)
{
    LocalBackend* at = &backend;
    // Discord: the status sink the backend posts the rider's ride status to.
    backend.route("POST", "v1/integrations/discord/status", [shared, at](LocalRequest& r) {
        std::string user;
        if (auto refused = signedIn(*at, r, &user))
            return *refused;
        // A connection that needs a reconnect is accepted too, as only its presence is checked.
        if (!connection(*at, user, "discord"))
            return LocalResponse::error(404, "Discord is not connected");
        Json status;
        try {
            status = json::decode(std::string_view(r.body.constData(), static_cast<std::size_t>(r.body.size())));
        } catch (const std::exception&) {
            // fallback: a body that is not JSON is refused below.
        }
        // When decoding fails, `status` is still null and is refused here together with arrays and
        // plain values. A body of 4096 bytes passes and one of 4097 does not.
        if (!status.is_object() || r.body.size() > 4096)
            return LocalResponse::error(400, "a status is a small object");
        Json& list = objectAt(objectAt(shared->standIns(), "discord"), user)["statuses"];
        if (!list.is_array())
            list = Json::array();
        // Statuses are appended and not replaced, so the whole sequence of a ride can be read back
        // through `discordStatuses`.
        list.push_back(std::move(status));
        return LocalResponse::empty(204);
    });
}

} // namespace tarvik::localbackend
