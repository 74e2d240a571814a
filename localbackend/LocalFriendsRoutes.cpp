// The friends routes of the local backend: the friends list, their rides, invites and presence.

#include "localbackend/LocalFriends.h"

#include "foundation/Data.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"

#include <QDateTime>

#include <openssl/rand.h>

#include <memory>

namespace tarvik::localbackend {

namespace {

// Tries the ISO form with milliseconds first, then the plain one. Text that fits neither comes
// back as an invalid QDateTime, not as an error, so a caller that needs to know must ask
// isValid().
QDateTime parsed(const std::string& text)
{
    QDateTime at = QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(QString::fromStdString(text), Qt::ISODate);
    return at;
}

} // namespace

// Builds one instance that the four groups of routes and the backend share. The handlers hold it
// through the shared pointer, so it lives as long as they do; the backend is held by plain pointer
// or reference and has to outlive them.
void LocalFriends::install(LocalBackend& backend)
{
    auto shared = std::make_shared<LocalFriends>(backend);
    routeFriends(backend, shared);
    routeFriendRides(backend, shared);
    routeInvites(backend, shared);
    routePresence(backend, shared);
    backend.provide(shared);
}

// The list, the requests and their answers work on one pair-wise state: a request has a direction
// (from, to), a friendship has none. Handlers take the signed-in rider from the token, and the
// path names only the other side, so a rider can change only pairs they belong to.
void LocalFriends::routeFriends(LocalBackend& backend, const std::shared_ptr<LocalFriends>& shared)
{
    LocalBackend* server = &backend;

    backend.route("GET", "v1/me/friends", [shared, server](LocalRequest& r) {
        const auto me = signedIn(*server, r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        Json list = Json::array();
        // A copy, so the loop does not depend on the stored list while friendRecord works on the
        // same state.
        const Json ids = shared->userState(*me)["friends"];
        for (const auto& id : ids)
            list.push_back(shared->friendRecord(*me, id.get<std::string>()));
        return LocalResponse::of(Json {{"friends", list}});
    });

    backend.route("GET", "v1/me/friend-requests", [shared, server](LocalRequest& r) {
        const auto me = signedIn(*server, r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        Json incoming = Json::array();
        Json outgoing = Json::array();
        const Json list = shared->friends().value("requests", Json::array());
        // A request that names the rider on neither side is skipped. The rider gets the other
        // person of each request: the sender for incoming ones, the addressee for outgoing ones.
        for (const auto& request : list) {
            if (request["to"] == *me)
                incoming.push_back(shared->person(request["from"].get<std::string>()));
            else if (request["from"] == *me)
                outgoing.push_back(shared->person(request["to"].get<std::string>()));
        }
        return LocalResponse::of(Json {{"incoming", incoming}, {"outgoing", outgoing}});
    });

    backend.route("POST", "v1/me/friend-requests/{id}", [shared, server](LocalRequest& r) {
        const auto me = signedIn(*server, r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        const std::string other = r.param("id");
        // These checks run from the cheapest refusal to the state change. Asking oneself is 400,
        // an id with no account 404, and an existing friendship answers "friends" without storing
        // a request, so no request is left between friends.
        if (other == *me)
            return LocalResponse::error(400, "that is you");
        if (!known(*server, other))
            return LocalResponse::error(404, "no such rider");
        if (shared->areFriends(*me, other))
            return LocalResponse::of(Json {{"state", "friends"}});
        // The other rider had asked already: the two are friends now.
        if (shared->hasRequest(other, *me)) {
            shared->befriend(*me, other);
            return LocalResponse::of(Json {{"state", "accepted"}});
        }
        // Reached when neither side is a friend and the other has not asked. If A asks B the
        // answer is "pending"; if B then asks A, hasRequest(A, B) holds in B's call and the answer
        // is "accepted".
        shared->request(*me, other);
        return LocalResponse::of(Json {{"state", "pending"}});
    });

    backend.route("POST", "v1/me/friend-requests/{id}/accept", [shared, server](LocalRequest& r) {
        const auto me = signedIn(*server, r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        const std::string other = r.param("id");
        // The direction matters: the request has to come from the other rider. A rider's own
        // outgoing request does not count, so nobody can accept on the other's behalf.
        if (!shared->hasRequest(other, *me))
            return LocalResponse::error(404, "no such request");
        shared->befriend(*me, other);
        return LocalResponse::empty(204);
    });

    backend.route("DELETE", "v1/me/friend-requests/{id}", [shared, server](LocalRequest& r) {
        const auto me = signedIn(*server, r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        // Both directions are dropped, so the one endpoint serves to decline an incoming request
        // and to withdraw an outgoing one. The answer is 204 whether or not there was a request.
        shared->dropRequest(*me, r.param("id"));
        shared->dropRequest(r.param("id"), *me);
        return LocalResponse::empty(204);
    });

    backend.route("DELETE", "v1/me/friends/{id}", [shared, server](LocalRequest& r) {
        const auto me = signedIn(*server, r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        // No check for a friendship comes first, so removing someone who is no friend also answers
        // 204 and a repeated call does no harm to the client.
        shared->unfriend(*me, r.param("id"));
        return LocalResponse::empty(204);
    });
}

void LocalFriends::routeFriendRides(LocalBackend& backend, const std::shared_ptr<LocalFriends>& shared)
{
    LocalBackend* server = &backend;

    backend.route("GET", "v1/me/friends/{id}/rides", [shared, server](LocalRequest& r) {
        const auto me = signedIn(*server, r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        const std::string other = r.param("id");
        // Friendship is checked before the sharing flags are read, so a rider who is no friend
        // gets 404 and learns nothing of the other's settings; 403 is kept for friends whose
        // history is switched off.
        if (!shared->areFriends(*me, other))
            return LocalResponse::error(404, "not a friend");
        const Json flags = shared->preferences(other);
        // get<bool>() throws on anything but a boolean, so preferences() has to give a full set of
        // flags, also for a rider who never set one.
        if (!flags["shareHistory"].get<bool>())
            return LocalResponse::error(403, "history not shared");
        Json rides = Json::array();
        // Each ride is taken by value because sharedRide strips fields from what it is given; the
        // kept ride stays whole.
        for (Json ride : shared->keptRides(other))
            rides.push_back(sharedRide(std::move(ride), flags));
        return LocalResponse::of(Json {{"rides", rides}});
    });

    backend.route("GET", "v1/me/friend-suggestions", [shared, server](LocalRequest& r) {
        const auto me = signedIn(*server, r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        // Stays invalid when the query has no "since", and that is what switches the date filter
        // off in the loop. A "since" that cannot be read is refused, so a typing error does not
        // silently return everybody.
        QDateTime since;
        if (const auto it = r.query.find(QStringLiteral("since")); it != r.query.end()) {
            since = QDateTime::fromString(it->second, Qt::ISODate);
            if (!since.isValid())
                return LocalResponse::error(400, "since is not a date");
        }
        Json list = Json::array();
        const Json met = shared->userState(*me)["met"];
        for (const auto& entry : met) {
            const std::string other = entry["id"].get<std::string>();
            if (shared->areFriends(*me, other) || !shared->preferences(other)["suggestMe"].get<bool>())
                continue;
            // The bound is inclusive: with since at 12:00, a meeting at 11:59 is left out and one
            // at 12:00 stays.
            if (since.isValid() && parsed(entry["metAt"].get<std::string>()) < since)
                continue;
            list.push_back(shared->person(other));
        }
        return LocalResponse::of(Json {{"suggestions", list}});
    });
}

void LocalFriends::routeInvites(LocalBackend& backend, const std::shared_ptr<LocalFriends>& shared)
{
    LocalBackend* server = &backend;

    backend.route("GET", "v1/me/friend-invite", [shared, server](LocalRequest& r) {
        const auto me = signedIn(*server, r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        return LocalResponse::of(Json {{"code", shared->code(*me)}});
    });

    backend.route("POST", "v1/me/friend-invite/reset", [shared, server](LocalRequest& r) {
        const auto me = signedIn(*server, r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        // Overwriting the stored code is all that retires the old one, since redeeming compares
        // against the stored codes. The reply then reads it back through code().
        shared->userState(*me)["code"] = newCode();
        return LocalResponse::of(Json {{"code", shared->code(*me)}});
    });

    backend.route("POST", "v1/me/friend-invites/{code}", [shared, server](LocalRequest& r) {
        const auto me = signedIn(*server, r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        Json& mine = shared->userState(*me);
        // Checked before the code is looked up, so a right code is refused too once the count is
        // reached. With codeTries at 5, the fifth wrong code still answers 404 and the next call
        // gets 429.
        if (mine.value("wrongCodes", 0) >= codeTries)
            return LocalResponse::error(429, "too many tries");
        const std::string code = r.param("code");
        std::optional<std::string> owner;
        // Codes are matched against the riders' stored values. A rider whose entry has no code yet
        // reads as an empty string.
        for (const auto& [id, u] : shared->friends()["users"].items())
            if (u.value("code", std::string()) == code)
                owner = id;
        if (!owner) {
            mine["wrongCodes"] = mine.value("wrongCodes", 0) + 1;
            return LocalResponse::error(404, "no such code");
        }
        // The rider's own code is refused without raising the count of wrong codes.
        if (*owner == *me)
            return LocalResponse::error(400, "own code");
        const Json user = shared->person(*owner);
        // A code leads to a friendship at once only if its owner had already asked, or the two are
        // friends; otherwise it becomes an ordinary request that the owner has to accept.
        if (shared->areFriends(*me, *owner) || shared->hasRequest(*owner, *me)) {
            shared->befriend(*me, *owner);
            return LocalResponse::of(Json {{"state", "accepted"}, {"user", user}});
        }
        shared->request(*me, *owner);
        return LocalResponse::of(Json {{"state", "pending"}, {"user", user}});
    });
}

void LocalFriends::routePresence(LocalBackend& backend, const std::shared_ptr<LocalFriends>& shared)
{
    LocalBackend* server = &backend;

    // Ride presence: an installation on a live ride; a signed-in rider's friends see them riding.
    backend.route("PUT", "v1/presence/ride/{install}", [shared, server](LocalRequest& r) {
        Json report = Json::object();
        Json query = Json::array();
        // Kept as a list of [name, value] pairs and not as an object, so order and repeated names
        // survive. Values are percent-decoded, names are stored as they came.
        for (const auto& [name, value] : r.queryItems)
            query.push_back(Json::array({name.toStdString(), QByteArray::fromPercentEncoding(value).toStdString()}));
        report["query"] = query;
        // Signing in is optional here. Without it the report is still stored, but with no "user"
        // or "body", and no rider is shown as riding.
        const auto me = signedIn(*server, r);
        if (me) {
            const Json body = r.json();
            report["user"] = *me;
            report["body"] = body;
            Json ride = Json::object();
            if (body.contains("course"))
                ride["course"] = body["course"];
            if (body.contains("workout"))
                ride["workout"] = body["workout"];
            // An empty ride still means riding: a body with neither course nor workout passes an
            // empty object, while none is what ends the ride.
            shared->setCurrent(*me, ride, body.value("paused", false));
        }
        shared->friends()["presence"][r.param("install")] = report;
        return LocalResponse::empty(204);
    });

    backend.route("DELETE", "v1/presence/ride/{install}", [shared](LocalRequest& r) {
        const std::string install = r.param("install");
        // Each end is noted, even for an installation with no report, and a repeated call adds it
        // again.
        Json& ended = shared->backend.section("accounts")["presenceEnded"];
        if (!ended.is_array())
            ended = Json::array();
        ended.push_back(install);
        Json& reports = shared->friends()["presence"];
        if (reports.is_object() && reports.contains(install)) {
            // The report is the only link from the installation to its rider, so the rider's
            // current ride has to be cleared before the report is erased.
            if (reports[install].contains("user"))
                shared->setCurrent(reports[install]["user"].get<std::string>(), std::nullopt);
            reports.erase(install);
        }
        return LocalResponse::empty(204);
    });
}

} // namespace tarvik::localbackend
