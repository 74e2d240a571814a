/*
 * Keeps friendships, open requests, current and last rides, riders met and friend codes as JSON in
 * the backend's friends section, while names and sharing flags stay with the accounts. The writing
 * methods change that shared JSON in place, mostly through userState. friendRecord turns it into
 * what another rider sees: preferences gives the flags, heldRides brings in rides from the
 * activities section, and sharedRide strips what the flags withhold. seedAround fills in sample
 * riders through the same methods and is the one place here that calls persist, after its last
 * change.
 */
#include "localbackend/LocalFriends.h"

#include "foundation/Data.h"
#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"

#include <QDateTime>

#include <openssl/rand.h>

#include <memory>

namespace tarvik::localbackend {

namespace {

// Removes each element equal to the value, duplicates included; anything but an array is left as
// it is.
void eraseValue(Json& array, const std::string& value)
{
    if (!array.is_array())
        return;
    for (auto it = array.begin(); it != array.end();) {
        if (*it == value)
            it = array.erase(it);
        else
            ++it;
    }
}

} // namespace

// Eight random characters from an alphabet without I, O, 0 and 1, which are easily misread. It
// holds 32 characters and 256 is a multiple of 32, so the remainder favours none of them: byte 37
// gives index 5, an F.
std::string LocalFriends::newCode()
{
    static constexpr char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    Data raw(8);
    RAND_bytes(raw.data(), 8);
    std::string code;
    for (const auto byte : raw)
        code += alphabet[byte % 32];
    return code;
}

Json& LocalFriends::friends()
{
    return backend.section("friends");
}

// The rider's stored state itself, not a copy, so callers write through the reference. A missing
// entry is created with its three lists, which means that even a question such as areFriends adds
// one for an id not seen before.
Json& LocalFriends::userState(const std::string& userID)
{
    Json& users = friends()["users"];
    if (!users.is_object())
        users = Json::object();
    Json& u = users[userID];
    if (!u.is_object())
        u = Json {{"friends", Json::array()}, {"met", Json::array()}, {"rides", Json::array()}};
    return u;
}

// Looks at one side only. That is enough because befriend and unfriend change both riders' lists
// together; a one-sided write would make the answer depend on the order of the arguments.
bool LocalFriends::areFriends(const std::string& a, const std::string& b)
{
    for (const auto& id : userState(a)["friends"])
        if (id == b)
            return true;
    return false;
}

// Does nothing for a rider paired with themselves or for two who are friends already, so neither
// list gets an id twice.
void LocalFriends::befriend(const std::string& a, const std::string& b)
{
    if (a == b || areFriends(a, b))
        return;
    userState(a)["friends"].push_back(b);
    userState(b)["friends"].push_back(a);
    // Either rider may have asked, or both, and the friendship answers both requests.
    dropRequest(a, b);
    dropRequest(b, a);
}

void LocalFriends::unfriend(const std::string& a, const std::string& b)
{
    eraseValue(userState(a)["friends"], b);
    eraseValue(userState(b)["friends"], a);
}

// A request has a direction: one from a to b is not found when asked for from b to a. Before the
// first request the list is null rather than an array, which counts as none.
bool LocalFriends::hasRequest(const std::string& from, const std::string& to)
{
    const Json& list = friends()["requests"];
    if (!list.is_array())
        return false;
    for (const auto& r : list)
        if (r["from"] == from && r["to"] == to)
            return true;
    return false;
}

// Asking twice keeps one entry. Only the same direction is checked, so two riders can have a
// request open to each other until befriend drops both.
void LocalFriends::request(const std::string& from, const std::string& to)
{
    if (hasRequest(from, to))
        return;
    Json& list = friends()["requests"];
    if (!list.is_array())
        list = Json::array();
    list.push_back(Json {{"from", from}, {"to", to}});
}

void LocalFriends::dropRequest(const std::string& from, const std::string& to)
{
    Json& list = friends()["requests"];
    if (!list.is_array())
        return;
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)["from"] == from && (*it)["to"] == to)
            it = list.erase(it);
        else
            ++it;
    }
}

// No ride means the rider has stopped: the paused flag goes with the ride, so it cannot carry over
// to the next one. friendRecord reads the presence of "current" as riding or paused.
void LocalFriends::setCurrent(const std::string& userID, std::optional<Json> ride, bool paused)
{
    Json& u = userState(userID);
    if (!ride) {
        u.erase("current");
        u.erase("paused");
        return;
    }
    u["current"] = *ride;
    u["paused"] = paused;
}

void LocalFriends::setLastRide(const std::string& userID, Json ride)
{
    userState(userID)["lastRide"] = std::move(ride);
}

void LocalFriends::met(const std::string& userID, const std::string& other, const std::string& metAt)
{
    // Meeting again moves the date; a rider is suggested once.
    Json& met = userState(userID)["met"];
    for (Json& entry : met) {
        if (entry["id"] == other) {
            entry["metAt"] = metAt;
            return;
        }
    }
    met.push_back(Json {{"id", other}, {"metAt", metAt}});
}

void LocalFriends::addRide(const std::string& userID, Json ride)
{
    userState(userID)["rides"].push_back(std::move(ride));
}

// Made on first request and stored, so later calls give the same code until setCode replaces it.
std::string LocalFriends::code(const std::string& userID)
{
    Json& u = userState(userID);
    if (!u.contains("code"))
        u["code"] = newCode();
    return u["code"].get<std::string>();
}

void LocalFriends::setName(const std::string& userID, const std::string& name)
{
    backend.get<LocalAccounts>().user(userID)["profile"]["name"] = name;
}

// Merges into the stored flags: one that is not passed keeps its stored value, or its default in
// preferences if it was never set.
void LocalFriends::setPreferences(const std::string& userID, const Json& flags)
{
    Json& stored = backend.get<LocalAccounts>().user(userID)["rideSocialPreferences"];
    if (!stored.is_object())
        stored = Json::object();
    for (const auto& [key, value] : flags.items())
        stored[key] = value;
}

void LocalFriends::setCode(const std::string& userID, const std::string& code)
{
    userState(userID)["code"] = code;
}

// Surrounds the rider with sample friends, requests and met riders, once per rider, and returns
// the name and code of a sample rider who is not befriended here, so that her code can be
// redeemed.
std::pair<std::string, std::string> LocalFriends::seedAround(const std::string& userID)
{
    LocalAccounts& accounts = backend.get<LocalAccounts>();
    const auto rider = [&](const char* email, const char* name) {
        const std::string id = accounts.userFor(email);
        setName(id, name);
        return id;
    };
    // Comes before the check for an earlier seeding because a repeated call returns her name and
    // code too.
    const std::string helen = rider("helen@riders.local", "Helen Kuusk");
    const std::pair<std::string, std::string> redeemable {"Helen Kuusk", code(helen)};
    Json& seeded = friends()["seeded"];
    if (seeded.is_array())
        for (const auto& id : seeded)
            if (id == userID)
                return redeemable;
    if (!seeded.is_array())
        seeded = Json::array();
    // Noted before the rest is added; the next call for this rider finds the id and returns above
    // instead of adding the rides again.
    seeded.push_back(userID);

    const QDateTime now = QDateTime::currentDateTimeUtc();
    const auto at = [&now](qint64 secondsAgo) { return now.addSecs(-secondsAgo).toString(Qt::ISODate).toStdString(); };
    const char* course = "Možjanca";
    // Builds a ride from a few numbers. With 31.4 km, 62 minutes, 214 W and 148 bpm it gets 31400
    // m, 3720 s moving, 3810 s elapsed, 282.6 m climbed, 225 W for npPower and a highest heart
    // rate of 172. A null workout leaves that key out.
    const auto ride = [&](const char* id, const char* name, qint64 ago, const char* workout, double km, qint64 minutes,
                          int watts, double tss, int hr) {
        Json r {{"id", id}, {"name", name}, {"startedAt", at(ago)}, {"distanceM", km * 1000.0}, {"movingTimeS", minutes * 60}, {"elapsedTimeS", minutes * 60 + 90}, {"elevationGainM", km * 9.0}, {"avgCadence", 88}, {"avgPower", watts}, {"npPower", watts + 11}, {"tss", tss}, {"avgHr", hr}, {"maxHr", hr + 24}};
        r["ride"] = Json {{"course", course}};
        if (workout)
            r["ride"]["workout"] = workout;
        return r;
    };

    // Mara rides now and shares everything.
    const std::string mara = rider("mara@riders.local", "Mara Kask");
    befriend(userID, mara);
    setPreferences(mara, Json {{"shareHistory", true}, {"sharePower", true}, {"shareHr", true}});
    setCurrent(mara, Json {{"startedAt", at(20 * 60)}, {"course", course}, {"workout", "Tempo 2x20"}});
    // The end is counted back from now as well: 93600 - 3720 - 90 = 89790 seconds ago, 3810 s
    // after the start, which matches the elapsed time of the first ride added below.
    setLastRide(mara, Json {{"startedAt", at(26 * 3600)}, {"endedAt", at(26 * 3600 - 62 * 60 - 90)}, {"course", course}});
    addRide(mara, ride("seed-mara-1", "Tempo 2x20", 26 * 3600, "Tempo 2x20", 31.4, 62, 214, 71.6, 148));
    addRide(mara, ride("seed-mara-2", "Evening spin", 3 * 86400, nullptr, 22.8, 45, 176, 38.2, 131));
    addRide(mara, ride("seed-mara-3", "Sweet spot 3x10", 6 * 86400, "Sweet spot 3x10", 27.1, 55, 198, 58.4, 142));
    // Jonas shares his rides without power or heart rate, and only the day he rode.
    const std::string jonas = rider("jonas@riders.local", "Jonas Tamm");
    befriend(userID, jonas);
    setPreferences(jonas, Json {{"shareHistory", true}, {"shareTime", false}});
    setLastRide(jonas, Json {{"startedAt", at(2 * 86400)}, {"course", course}, {"workout", "Endurance hour"}});
    addRide(jonas, ride("seed-jonas-1", "Endurance hour", 2 * 86400, "Endurance hour", 33.0, 60, 165, 48.0, 128));
    addRide(jonas, ride("seed-jonas-2", "Recovery spin", 5 * 86400, nullptr, 15.2, 35, 120, 14.9, 112));
    // Liis keeps her status and rides to herself.
    const std::string liis = rider("liis@riders.local", "Liis Org");
    befriend(userID, liis);
    setPreferences(liis, Json {{"shareStatus", false}, {"shareLastRide", false}});
    // Requests both ways.
    request(rider("priit@riders.local", "Priit Saar"), userID);
    request(rider("kadri@riders.local", "Kadri Mets"), userID);
    request(userID, rider("oskar@riders.local", "Oskar Lepp"));
    // Riders met on the last ride; Helen is one of them and can be added by her code too.
    met(userID, helen, at(26 * 3600));
    met(userID, rider("ants@riders.local", "Ants Vaher"), at(26 * 3600));
    backend.persist();
    return redeemable;
}

std::optional<Json> LocalFriends::presence(const std::string& install)
{
    const Json& reports = friends()["presence"];
    if (!reports.is_object() || !reports.contains(install))
        return std::nullopt;
    return reports[install];
}

// Starts from a full set of defaults and lays the stored flags over them, so callers can read any
// of these keys without checking for it. Jonas, seeded with shareHistory on and shareTime off,
// still gets shareCourse on and sharePower off.
Json LocalFriends::preferences(const std::string& userID)
{
    const Json& u = backend.get<LocalAccounts>().user(userID);
    Json p = Json {{"shareStatus", true}, {"shareCourse", true}, {"shareLastRide", true}, {"shareTime", true}, {"shareHistory", false}, {"sharePower", false}, {"shareHr", false}, {"suggestMe", true}, {"nearbyRequests", true}, {"rideWithOthers", true}};
    if (u.contains("rideSocialPreferences") && u["rideSocialPreferences"].is_object())
        for (const auto& [key, value] : u["rideSocialPreferences"].items())
            p[key] = value;
    return p;
}

// Works on its own copy of the ride, so the stored one keeps what is removed here. A flag missing
// from the set counts as off, which hides rather than shows.
Json LocalFriends::sharedRide(Json ride, const Json& flags)
{
    if (!ride.is_object())
        return ride;
    const auto on = [&](const char* flag) { return flags.value(flag, false); };
    if (!on("shareCourse")) {
        // The name goes with the course and workout because it can repeat them: the seeded "Tempo
        // 2x20" is both a ride's name and its workout.
        for (const char* key : {"name", "course", "workout"})
            ride.erase(key);
        if (ride.contains("ride") && ride["ride"].is_object()) {
            ride["ride"].erase("course");
            ride["ride"].erase("workout");
            if (ride["ride"].empty())
                ride.erase("ride");
        }
    }
    if (!on("sharePower"))
        for (const char* key : {"avgPower", "npPower", "tss"})
            ride.erase(key);
    if (!on("shareHr"))
        for (const char* key : {"avgHr", "maxHr"})
            ride.erase(key);
    // Without the time of day only the UTC day of the start is told.
    if (!on("shareTime")) {
        // The end would give the time of day away, so it is dropped. The first ten characters of
        // the start are its date: 2023-11-14T22:13:21Z becomes 2023-11-14T00:00:00Z, and
        // timeHidden tells the reader that this midnight is not the real start.
        ride["timeHidden"] = true;
        ride.erase("endedAt");
        if (ride.contains("startedAt") && ride["startedAt"].is_string())
            ride["startedAt"] = ride["startedAt"].get<std::string>().substr(0, 10) + "T00:00:00Z";
    }
    return ride;
}

Json LocalFriends::person(const std::string& userID)
{
    return Json {{"id", userID}, {"name", LocalAccounts::riderName(backend.get<LocalAccounts>().user(userID))}};
}

// What a friend is told about the rider. The current and last rides both pass through sharedRide,
// so the course and time flags apply to them as well as to the history.
Json LocalFriends::friendRecord(const std::string& viewer, const std::string& userID)
{
    (void)viewer;
    Json record = person(userID);
    const Json flags = preferences(userID);
    Json& u = userState(userID);
    const auto shown = [&](Json ride) { return sharedRide(std::move(ride), flags); };
    if (!flags["shareStatus"].get<bool>())
        record["status"] = "hidden";
    else if (u.contains("current"))
        record["status"] = u.value("paused", false) ? "paused" : "riding";
    else
        record["status"] = "idle";
    if (flags["shareStatus"].get<bool>() && u.contains("current"))
        record["current"] = shown(u["current"]);
    // The latest ride: the one reported, or a later one the account holds.
    std::optional<Json> last;
    if (u.contains("lastRide"))
        last = u["lastRide"];
    const Json held = heldRides(userID);
    // Only the first held ride is compared. Starts are compared as text, which follows time order
    // for ISO dates written in the same UTC form. A reported ride without a start compares as
    // empty and gives way; on equal starts the reported one stays.
    if (!held.empty() && held[0].contains("startedAt") &&
        (!last || last->value("startedAt", std::string()) < held[0]["startedAt"].get<std::string>())) {
        Json ride {{"startedAt", held[0]["startedAt"]}};
        // Its end, from its start and how long it took.
        const QDateTime started = QDateTime::fromString(QString::fromStdString(held[0]["startedAt"].get<std::string>()), Qt::ISODateWithMs);
        // Moving time stands in when there is no elapsed time. With neither, this is null and the
        // ride gets no end. A start of 22:13:21 and 61 s give an end of 22:14:22.
        const auto elapsed = held[0].value("elapsedTimeS", held[0].value("movingTimeS", Json()));
        if (started.isValid() && elapsed.is_number())
            ride["endedAt"] = started.addSecs(static_cast<qint64>(elapsed.get<double>())).toUTC().toString(Qt::ISODate).toStdString();
        // heldRides nests these under "ride", while a last ride carries them at the top level, as
        // the seeded ones do. sharedRide removes them from either place.
        for (const char* key : {"course", "workout"})
            if (held[0].contains("ride") && held[0]["ride"].contains(key))
                ride[key] = held[0]["ride"][key];
        last = ride;
    }
    if (flags["shareLastRide"].get<bool>() && last)
        record["lastRide"] = shown(*last);
    // Tells only whether the history is shared; the rides themselves are not part of the record.
    record["sharesHistory"] = flags["shareHistory"].get<bool>();
    return record;
}

// The rider's finished activities, in the order the section lists them, reshaped to the form of
// the seeded rides. The order matters: friendRecord takes the first one as the candidate for the
// last ride.
Json LocalFriends::heldRides(const std::string& userID)
{
    Json rides = Json::array();
    Json& activities = backend.section("activities");
    const Json order = activities.value("order", Json::array());
    const Json& items = activities["items"];
    for (const Json& id : order) {
        // The order list and the items are separate, so an id without an item is passed over.
        if (!id.is_string() || !items.is_object() || !items.contains(id.get<std::string>()))
            continue;
        const Json& item = items[id.get<std::string>()];
        if (item.value("owner", std::string()) != userID || item.value("status", std::string()) != "ready")
            continue;
        Json ride {{"id", id}};
        const Json metadata = item.value("metadata", Json::object());
        if (metadata.contains("name"))
            ride["name"] = metadata["name"];
        // The ride's start as its file gives it, else when it reached the backend.
        if (item.contains("startedAt"))
            ride["startedAt"] = item["startedAt"];
        else if (item.contains("createdAt"))
            ride["startedAt"] = item["createdAt"];
        // The upload's metadata says courseId where rides here say course. The nested object is
        // added only when it holds something.
        const Json what = metadata.value("ride", Json::object());
        Json social = Json::object();
        if (what.contains("courseId"))
            social["course"] = what["courseId"];
        if (what.contains("workout"))
            social["workout"] = what["workout"];
        if (!social.empty())
            ride["ride"] = social;
        // Copied only where the activity has them, so a missing reading stays absent instead of
        // turning into a zero.
        for (const char* key : {"distanceM", "movingTimeS", "elapsedTimeS", "elevationGainM", "avgCadence", "avgPower", "npPower", "tss", "avgHr", "maxHr"})
            if (item.contains(key))
                ride[key] = item[key];
        rides.push_back(std::move(ride));
    }
    return rides;
}

// Held rides come first, then those stored by addRide, with no sorting by date across the two. No
// sharing flags are applied here; sharedRide does that for one ride at a time.
Json LocalFriends::keptRides(const std::string& userID)
{
    Json rides = heldRides(userID);
    for (const Json& ride : userState(userID)["rides"])
        rides.push_back(ride);
    return rides;
}

std::optional<std::string> LocalFriends::signedIn(LocalBackend& server, const LocalRequest& r)
{
    return server.get<LocalAccounts>().userOf(r);
}

// Looks in the accounts' users directly, so asking about an unknown id adds no entry for it.
bool LocalFriends::known(LocalBackend& server, const std::string& id)
{
    const Json& users = server.section("accounts")["users"];
    return users.is_object() && users.contains(id);
}

} // namespace tarvik::localbackend
