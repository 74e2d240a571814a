/*
 * Stores and serves a signed-in rider's FTP uploads, ride-social flags and three collections of
 * rows. Each handler first asks LocalAccounts whose session the request carries and answers 401
 * when there is none. The FTP history and the flags live on the user record that LocalAccounts
 * keeps, while the rows live in the "accountData" section, nested by user, collection and row id.
 * Every row carries the time of its last write, which the PUT and DELETE handlers compare with the
 * time a client sends.
 */
#include "localbackend/LocalAccountData.h"

#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"

#include <memory>

namespace tarvik::localbackend {

namespace {

// Times are turned to UTC first, so the stored text doesn't depend on the zone of the value: 10:00
// at +02:00 is written as 08:00:00.000Z.
std::string isoText(const QDateTime& at)
{
    return at.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

// Reads a time with or without milliseconds. Text that neither format accepts gives an invalid
// QDateTime, which the handlers turn into a 400 when a client sent it.
QDateTime parsed(const std::string& text)
{
    QDateTime at = QDateTime::fromString(QString::fromStdString(text), Qt::ISODateWithMs);
    if (!at.isValid())
        at = QDateTime::fromString(QString::fromStdString(text), Qt::ISODate);
    return at;
}

// The wire form of one collection's GET: the zone sets as an object keyed by kind, the workouts
// and the scheduled workouts as an array under their envelope's key.
Json listing(const std::string& collection, const Json& stored)
{
    if (collection == "training-zones") {
        Json out = Json::object();
        for (const auto& [id, row] : stored.items()) {
            Json body = row["body"];
            // Set after the body is copied, so the row's own stamp wins over a member of that name
            // in the body.
            body["updatedAt"] = row["updatedAt"];
            out[id] = body;
        }
        return out;
    }
    Json list = Json::array();
    for (const auto& [id, row] : stored.items()) {
        Json body = row["body"];
        body["id"] = id;
        body["updatedAt"] = row["updatedAt"];
        list.push_back(body);
    }
    // The envelope's key is not always the collection's name: "scheduled-workouts" is listed under
    // "scheduled".
    return Json {{collection == "workouts" ? "workouts" : "scheduled", list}};
}

} // namespace

// Returns a reference into the backend's state, so a change to the result is a change to the
// stored data. Missing levels are created on the way, also for a plain GET, and callers can
// therefore index the result at once.
Json& LocalAccountData::rows(const std::string& userID, const std::string& collection)
{
    Json& data = backend.section("accountData");
    Json& user = data[userID];
    if (!user.is_object())
        user = Json::object();
    Json& list = user[collection];
    if (!list.is_object())
        list = Json::object();
    return list;
}

void LocalAccountData::putRow(const std::string& userID, const std::string& collection, const std::string& id,
                              Json body, const QDateTime& at)
{
    // Replaces the whole row, body and stamp together, without looking at the stored stamp. The
    // check for a newer change belongs to the PUT handler and has to come before this call.
    rows(userID, collection)[id] = Json {{"body", std::move(body)}, {"updatedAt", isoText(at)}};
}

void LocalAccountData::enableFTPHistory(const std::string& userID)
{
    Json& u = backend.get<LocalAccounts>().user(userID);
    // A history that is already there keeps its entries. Until this member exists, both the GET
    // and the POST of the FTP history answer 404.
    if (!u.contains("ftpHistory"))
        u["ftpHistory"] = Json::array();
}

void LocalAccountData::install(LocalBackend& backend)
{
    // The row handlers hold this shared pointer, so the object lives as long as their routes do.
    // The other handlers keep a plain pointer to the backend, which must outlive them.
    auto shared = std::make_shared<LocalAccountData>(backend);
    LocalBackend* server = &backend;
    // LocalAccounts is looked up at each request, so it need not be there yet when the routes are
    // set up.
    const auto signedIn = [server](const LocalRequest& r) { return server->get<LocalAccounts>().userOf(r); };

    backend.route("POST", "v1/me/ftp-history", [server, signedIn](LocalRequest& r) {
        const auto id = signedIn(r);
        if (!id)
            return LocalResponse::error(401, "unauthorized");
        Json& u = server->get<LocalAccounts>().user(*id);
        if (!u.contains("ftpHistory"))
            return LocalResponse::error(404, "no FTP history");
        const Json body = r.json();
        const auto date = body.find("date");
        const auto watts = body.find("watts");
        const auto source = body.find("source");
        // The type tests stand before the reads, so get() is not reached on a missing member or
        // one of another type. A fractional number such as 250.5 is refused here too.
        if (date == body.end() || !date->is_string() || !parsed(date->get<std::string>()).isValid() ||
            watts == body.end() || !watts->is_number_integer() || source == body.end() || !source->is_string())
            return LocalResponse::error(400, "date, watts and source are required");
        const auto value = watts->get<std::int64_t>();
        // Both ends are allowed: 20 and 700 pass, 19 and 701 are refused.
        if (value < 20 || value > 700)
            return LocalResponse::error(400, "watts out of range");
        u["ftpHistory"].push_back(Json {{"date", *date}, {"watts", value}, {"source", *source}});
        return LocalResponse::empty(201);
    });

    backend.route("GET", "v1/me/ride-social-preferences", [server, signedIn](LocalRequest& r) {
        const auto id = signedIn(r);
        if (!id)
            return LocalResponse::error(401, "unauthorized");
        Json& u = server->get<LocalAccounts>().user(*id);
        // All ten flags: those never changed at their defaults.
        Json preferences = Json {{"shareStatus", true}, {"shareCourse", true}, {"shareLastRide", true}, {"shareTime", true}, {"shareHistory", false}, {"sharePower", false}, {"shareHr", false}, {"suggestMe", true}, {"nearbyRequests", true}, {"rideWithOthers", true}};
        const Json stored = u.value("rideSocialPreferences", Json::object());
        // Stored flags replace the defaults one by one: with {"sharePower": true} stored, that
        // flag is true and the other nine keep the values above.
        for (const auto& [key, value] : stored.items())
            preferences[key] = value;
        return LocalResponse::of(preferences);
    });

    backend.route("PATCH", "v1/me/ride-social-preferences", [server, signedIn](LocalRequest& r) {
        const auto id = signedIn(r);
        if (!id)
            return LocalResponse::error(401, "unauthorized");
        Json& u = server->get<LocalAccounts>().user(*id);
        // Holds just the flags that were sent at some time; the GET fills in the rest.
        Json& preferences = u["rideSocialPreferences"];
        if (!preferences.is_object())
            preferences = Json::object();
        const Json flags = r.json();
        for (const auto& [key, value] : flags.items()) {
            if (!value.is_boolean())
                return LocalResponse::error(400, "flags are Booleans");
            preferences[key] = value;
        }
        return LocalResponse::of(preferences);
    });

    // The handlers capture the collection's name by copy, because the loop variable is gone by the
    // time they run.
    for (const std::string collection : {"training-zones", "workouts", "scheduled-workouts"}) {
        const QString path = QStringLiteral("v1/me/") + QString::fromStdString(collection);
        backend.route("GET", path, [shared, signedIn, collection](LocalRequest& r) {
            const auto id = signedIn(r);
            if (!id)
                return LocalResponse::error(401, "unauthorized");
            return LocalResponse::of(listing(collection, shared->rows(*id, collection)));
        });
        backend.route("PUT", path + QStringLiteral("/{id}"), [shared, signedIn, collection](LocalRequest& r) {
            const auto id = signedIn(r);
            if (!id)
                return LocalResponse::error(401, "unauthorized");
            // Tested before decoding, so an oversized body is not parsed. Exactly 262144 bytes
            // still pass.
            if (r.body.size() > maxRowBytes)
                return LocalResponse::error(413, "row too large");
            Json body;
            try {
                body = json::decode(std::string_view(r.body.constData(), static_cast<std::size_t>(r.body.size())));
            } catch (const std::exception&) {
                // fallback: the refusal is the answer the client reads.
                return LocalResponse::error(400, "not JSON");
            }
            if (!body.is_object())
                return LocalResponse::error(400, "a row is an object");
            Json& stored = shared->rows(*id, collection);
            const std::string rowID = r.param("id");
            if (body.contains("updatedAt")) {
                const QDateTime sent = body["updatedAt"].is_string() ? parsed(body["updatedAt"].get<std::string>()) : QDateTime();
                if (!sent.isValid())
                    return LocalResponse::error(400, "updatedAt is not a date");
                // With a row stored at 10:00:05, a change sent with 10:00:00 gets 409, while one
                // with 10:00:05 is accepted because equal times are no conflict. A row that isn't
                // stored yet can't conflict.
                if (stored.contains(rowID) && parsed(stored[rowID]["updatedAt"].get<std::string>()) > sent)
                    return LocalResponse::error(409, "changed since");
                // The client's time serves the comparison alone; the row gets the backend's clock
                // as its new stamp.
                body.erase("updatedAt");
            }
            // The id in the path decides, and the listing adds it again from the row's key.
            body.erase("id");
            shared->putRow(*id, collection, rowID, body, shared->clock());
            return LocalResponse::empty(204);
        });
        backend.route("DELETE", path + QStringLiteral("/{id}"), [shared, signedIn, collection](LocalRequest& r) {
            const auto id = signedIn(r);
            if (!id)
                return LocalResponse::error(401, "unauthorized");
            Json& stored = shared->rows(*id, collection);
            const std::string rowID = r.param("id");
            const auto since = r.query.find(QStringLiteral("updatedAt"));
            // The time is looked at just when the row exists. Deleting a row that is already gone
            // answers 204, so a repeated DELETE succeeds whatever time it carries.
            if (since != r.query.end() && stored.contains(rowID)) {
                const QDateTime sent = parsed(since->second.toStdString());
                if (!sent.isValid())
                    return LocalResponse::error(400, "updatedAt is not a date");
                if (parsed(stored[rowID]["updatedAt"].get<std::string>()) > sent)
                    return LocalResponse::error(409, "changed since");
            }
            stored.erase(rowID);
            return LocalResponse::empty(204);
        });
    }

    backend.provide(shared);
}

} // namespace tarvik::localbackend
