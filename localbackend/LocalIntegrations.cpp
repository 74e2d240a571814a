/*
 * Plays the outside services a rider can connect to and keeps both sides of each connection. The
 * services' side (pending sign-ins, Intervals.icu athletes with their plans and uploads) lives in
 * the "services" section, the rider's side in the account's "integrations" member. Connecting runs
 * through authorize, the browser page and complete, or for Intervals.icu through an API key;
 * either way ends in a record with the state "connected". The Intervals.icu routes then go from
 * that record to the athlete it names. Handlers change the stored Json in place through
 * references, so a write is kept without a separate save step here.
 */
#include "localbackend/LocalIntegrations.h"

#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>

namespace tarvik::localbackend {

namespace {

// A missing key and a value that is no string both read as empty, so callers can compare or test
// for empty without checking the type. A numeric id therefore counts as no id.
std::string text(const Json& j, const char* key)
{
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The URL-safe alphabet has "-" and "_" for "+" and "/", and the "=" padding is left off, so the
// result can stand in a query or a path without escaping.
QByteArray base64url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// 32 random bytes as unpadded base64url: 43 characters, the alphabet the app checks codes by.
std::string randomCode()
{
    QByteArray bytes(32, Qt::Uninitialized);
    // fillRange counts 32-bit words, not bytes: 8 words of 4 bytes fill the 32 bytes. The buffer
    // starts uninitialised, so its size and this count have to change together.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), 8);
    return base64url(bytes).toStdString();
}

// The base64url text of the raw SHA-256 digest, not of its hex form: 32 bytes, so 43 characters.
// The app has to derive its challenge in the same way, because complete compares the two as
// strings.
std::string challengeOf(const std::string& verifier)
{
    return base64url(QCryptographicHash::hash(QByteArray::fromStdString(verifier), QCryptographicHash::Sha256))
        .toStdString();
}

QString html(const std::string& value)
{
    return QString::fromStdString(value).toHtmlEscaped();
}

// The ids authorize accepts, each with the title its page shows. A provider that is not listed
// here is refused with 404 at the first step.
const char* const serviceTitles[][2] = {{"strava", "Strava"}, {"intervals", "Intervals.icu"}, {"trainingpeaks", "TrainingPeaks"}, {"discord", "Discord"}};

std::optional<std::string> titleOf(const std::string& provider)
{
    for (const auto& [id, title] : serviceTitles)
        if (provider == id)
            return title;
    return std::nullopt;
}

// The first ten characters of the local start, so "2024-05-01T18:00:00" gives "2024-05-01". Year,
// month and day have fixed widths, so comparing two such strings compares the dates. An event
// without a start gives an empty string.
std::string dayOf(const Json& event)
{
    return text(event, "startDateLocal").substr(0, 10);
}

} // namespace

// Turns the section into an object on first use, which lets callers index into it straight away.
// It returns the live section: assigning through it changes the state, and indexing a missing key
// creates it.
Json& LocalIntegrations::services()
{
    Json& s = backend.section("services");
    if (!s.is_object())
        s = Json::object();
    return s;
}

// Leaves the same pending entry that authorize would, so a sign-in can be completed without the
// browser page. The code works once, for this user and provider, together with the verifier whose
// challenge was passed in. The entry's own key is random and not returned, since complete searches
// by code.
std::string LocalIntegrations::issueCode(const std::string& userID, const std::string& provider,
                                         const std::string& challenge)
{
    const std::string code = randomCode();
    services()["authorizations"][randomCode()] = Json {{"user", userID}, {"provider", provider}, {"returnTo", "tarvik://integrations/" + provider + "/callback"}, {"challenge", challenge}, {"code", code}};
    return code;
}

void LocalIntegrations::setStravaFull(bool full)
{
    services()["stravaFull"] = full;
}

// Adding an athlete again replaces the key and lifts a revocation, but keeps the events, workouts
// and uploads held so far.
void LocalIntegrations::addIntervalsAthlete(const std::string& athleteID, const std::string& key)
{
    Json& athlete = services()["intervals"]["athletes"][athleteID];
    athlete["key"] = key;
    athlete["revoked"] = false;
    if (!athlete.contains("events"))
        athlete["events"] = Json::array();
}

// Marks the athlete and leaves its data in place. From then on athleteOf answers 409, the API key
// route refuses the key and the service's own API answers 401.
void LocalIntegrations::revokeIntervalsKey(const std::string& athleteID)
{
    services()["intervals"]["athletes"][athleteID]["revoked"] = true;
}

void LocalIntegrations::planIntervalsEvent(const std::string& athleteID, Json event, std::optional<std::string> zwo)
{
    Json& athlete = services()["intervals"]["athletes"][athleteID];
    // The id is read here, before the event is moved away below. The workout file is kept apart
    // from the event, under the event's id, where the workout route looks it up. Planning the same
    // id twice lists two events that share the later file.
    if (zwo)
        athlete["workouts"][text(event, "id")] = *zwo;
    athlete["events"].push_back(std::move(event));
}

// Gives the uploads by activity id, with the "count" of upload calls that the routes strip from
// their replies. The athlete has to exist already, because value() needs an object.
Json LocalIntegrations::intervalsUploads(const std::string& athleteID)
{
    const Json& athlete = services()["intervals"]["athletes"][athleteID];
    return athlete.value("uploads", Json::object());
}

void LocalIntegrations::seedDemo(const std::string& key)
{
    // Set first, because planDemo does nothing without it. It also stays on, so athletes connected
    // later through the browser or an API key get the sample plans too.
    services()["intervals"]["demoPlans"] = true;
    // The integrations pane lists TrainingPeaks once the account offers it.
    offer("trainingpeaks");
    // The athlete has to be added before planDemo, which reads its events from an existing object.
    addIntervalsAthlete("i-demo", key);
    planDemo("i-demo");
}

void LocalIntegrations::offer(const std::string& provider)
{
    Json& offered = services()["offered"];
    if (!offered.is_array())
        offered = Json::array();
    // A provider already in the list is not added again, so seeding the same state repeatedly
    // leaves one entry.
    for (const Json& known : offered)
        if (known == provider)
            return;
    offered.push_back(provider);
}

void LocalIntegrations::planDemo(const std::string& athleteID)
{
    Json& athlete = services()["intervals"]["athletes"][athleteID];
    // An athlete with any event is left alone, so connecting again neither doubles the plans nor
    // overwrites events planned by other means. It also means that the dates of sample plans stay
    // those of the day they were made.
    if (!services()["intervals"].value("demoPlans", false) || !athlete.value("events", Json::array()).empty())
        return;
    // Builds a workout file with a warm-up, one steady block and a fixed 300 s cool-down;
    // durations are in seconds, power is a fraction of threshold power. The event's "durationS"
    // has to match the sum: 600 + 1800 + 300 = 2700 for the tempo ride, 600 + 2700 + 300 = 3600
    // for the endurance ride.
    const auto zwo = [](const char* name, int warm, int work, double power) {
        return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<workout_file>\n  <author>Intervals.icu</author>\n"
                           "  <name>") +
               name + "</name>\n  <description></description>\n  <sportType>bike</sportType>\n"
                      "  <workout>\n    <Warmup Duration=\"" +
               std::to_string(warm) + "\" PowerLow=\"0.5\" PowerHigh=\"0.75\"/>\n"
                                      "    <SteadyState Duration=\"" +
               std::to_string(work) + "\" Power=\"" + std::to_string(power) + "\"/>\n"
                                                                              "    <Cooldown Duration=\"300\" PowerLow=\"0.7\" PowerHigh=\"0.5\"/>\n  </workout>\n</workout_file>\n";
    };
    const QDate today = QDate::currentDate();
    // Local wall-clock time with no offset, the form dayOf cuts the day from.
    const auto at = [](QDate day, int hour) {
        return QDateTime(day, QTime(hour, 0)).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
    };
    // The athlete's id is part of the event id, as in "i-demo-tempo", which keeps the sample
    // events of different athletes apart.
    planIntervalsEvent(athleteID,
                       Json {{"id", athleteID + "-tempo"}, {"startDateLocal", at(today, 18)}, {"name", "Tempo Builder"}, {"durationS", 2700}, {"tss", 48}},
                       zwo("Tempo Builder", 600, 1800, 0.85));
    planIntervalsEvent(athleteID,
                       Json {{"id", athleteID + "-endurance"}, {"startDateLocal", at(today.addDays(1), 7)}, {"name", "Endurance Spin"}, {"durationS", 3600}, {"tss", 45}},
                       zwo("Endurance Spin", 600, 2700, 0.65));
}

// Looks only for an athlete id in the rider's record, not at its state, so it still answers for a
// connection that is marked "reconnect_required".
std::optional<std::string> LocalIntegrations::intervalsAthleteOf(const std::string& userID)
{
    const Json& u = backend.get<LocalAccounts>().user(userID);
    const Json integrations = u.value("integrations", Json::object());
    const auto found = integrations.find("intervals");
    if (found == integrations.end() || text(*found, "athlete").empty())
        return std::nullopt;
    return text(*found, "athlete");
}

// One instance is shared by the route groups and handed to the backend, so state set through its
// methods, such as setStravaFull, is what the handlers see. The handlers also keep a plain pointer
// to the backend, which has to outlive them.
void LocalIntegrations::install(LocalBackend& backend)
{
    auto shared = std::make_shared<LocalIntegrations>(backend);
    routeConnecting(backend, shared);
    routeSettings(backend, shared);
    routeIntervals(backend, shared);
    routeIntervalsApi(backend, shared);
    backend.provide(shared);
}

// Works the other way round from a usual check: a value is the refusal to send back, none means go
// on. `user` is written only when none is returned.
std::optional<LocalResponse> LocalIntegrations::signedIn(LocalBackend& at, const LocalRequest& r, std::string* user)
{
    const auto id = at.get<LocalAccounts>().userOf(r);
    if (!id)
        return LocalResponse::error(401, "unauthorized");
    *user = *id;
    return std::nullopt;
}

// Tests with contains before indexing, because indexing would create an empty record and make the
// provider look connected. The pointer leads into the account itself, so changes made through it
// are kept; null means there is no record, whatever its state would be.
Json* LocalIntegrations::connection(LocalBackend& at, const std::string& user, const std::string& provider)
{
    Json& u = at.get<LocalAccounts>().user(user);
    if (!u.contains("integrations") || !u["integrations"].contains(provider))
        return nullptr;
    return &u["integrations"][provider];
}

// Follows the rider's record to the athlete at the service, and sets `*athlete` only when it
// returns none. No record, or one that is not "connected", answers 404.
std::optional<LocalResponse> LocalIntegrations::athleteOf(const std::string& user, Json** athlete)
{
    Json* c = connection(backend, user, "intervals");
    if (!c || text(*c, "state") != "connected")
        return LocalResponse::error(404, "Intervals.icu is not connected");
    Json& athletes = services()["intervals"]["athletes"];
    const std::string id = text(*c, "athlete");
    // The service no longer takes the key. The record is marked first, so the 409 tells the rider
    // once and later calls stop at the state check above with 404, as long as the state stays that
    // way.
    if (!athletes.contains(id) || athletes[id].value("revoked", false)) {
        (*c)["state"] = "reconnect_required";
        return LocalResponse::error(409, "Intervals.icu no longer accepts this connection. Reconnect Intervals.icu.");
    }
    *athlete = &athletes[id];
    return std::nullopt;
}

// Null stands alike for an unknown id, another rider's activity and a deleted one, so the routes
// give the same 404 for the three. contains comes first because indexing would add an empty
// activity.
Json* LocalIntegrations::owned(LocalBackend& at, const std::string& user, const std::string& id)
{
    Json& items = at.section("activities")["items"];
    if (!items.contains(id) || text(items[id], "owner") != user || text(items[id], "status") == "deleted")
        return nullptr;
    return &items[id];
}

// Two random values tie the three steps together. The request id takes the browser from authorize
// to the right page; the code, which first appears in that page's link, takes the app from the
// page to complete. The entry holding both is made by authorize and removed by complete.
void LocalIntegrations::routeConnecting(LocalBackend& backend, const std::shared_ptr<LocalIntegrations>& shared)
{
    LocalBackend* at = &backend;
    // The authorise step: a page of the service that the browser shows; its button returns to the
    // app with a fresh code and the challenge as state.
    backend.route("GET", "v1/integrations/{provider}/authorize", [shared, at](LocalRequest& r) {
        std::string user;
        if (auto refused = signedIn(*at, r, &user))
            return *refused;
        const std::string provider = r.param("provider");
        // Only providers with a title get an entry from here, which the page relies on when it
        // takes the title without a check.
        if (!titleOf(provider))
            return LocalResponse::error(404, "unknown provider");
        const std::string returnTo = r.query[QStringLiteral("returnTo")].toStdString();
        const std::string challenge = r.query[QStringLiteral("challenge")].toStdString();
        if (returnTo.empty() || challenge.empty())
            return LocalResponse::error(400, "returnTo and challenge are required");
        const std::string request = randomCode();
        // The code is drawn now and kept with the entry, so loading the page again shows the same
        // link. User, provider and challenge are stored for complete to compare against.
        shared->services()["authorizations"][request] = Json {{"user", user}, {"provider", provider}, {"returnTo", returnTo}, {"challenge", challenge}, {"code", randomCode()}};
        QUrl page = at->url(QStringLiteral("connect/") + QString::fromStdString(provider));
        page.setQuery(QStringLiteral("request=") + QString::fromStdString(request));
        return LocalResponse::of(Json {{"authorizationURL", page.toString().toStdString()}});
    });

    backend.route("GET", "connect/{provider}", [shared](LocalRequest& r) {
        Json& pending = shared->services()["authorizations"];
        const std::string request = r.query[QStringLiteral("request")].toStdString();
        // Covers an id that was never given out, one whose code has been used, and a page opened
        // under another provider's name. No token is asked for, as the page is opened by the
        // browser and not by the app.
        if (!pending.contains(request) || text(pending[request], "provider") != r.param("provider"))
            return LocalResponse {404, "<html><body><p>This sign-in has expired. Start again in tarvik.</p></body></html>", "text/html; charset=utf-8", {}};
        const Json& ask = pending[request];
        const std::string title = *titleOf(text(ask, "provider"));
        QUrl allow(QString::fromStdString(text(ask, "returnTo")));
        QUrlQuery allowQuery;
        allowQuery.addQueryItem(QStringLiteral("code"), QString::fromStdString(text(ask, "code")));
        allowQuery.addQueryItem(QStringLiteral("state"), QString::fromStdString(text(ask, "challenge")));
        allow.setQuery(allowQuery);
        QUrl deny(QString::fromStdString(text(ask, "returnTo")));
        QUrlQuery denyQuery;
        denyQuery.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
        // The state goes back on a refusal too, so the app can tell which sign-in was cancelled.
        // The pending entry is left as it is.
        denyQuery.addQueryItem(QStringLiteral("state"), QString::fromStdString(text(ask, "challenge")));
        deny.setQuery(denyQuery);
        // The three values go into one arg() call, which fills the places in a single pass.
        // Chained calls would search the inserted text again and could take an encoded "%2F" in a
        // link for the place %2. Escaping the links turns the "&" between their parameters into
        // "&amp;", which the browser undoes.
        const QString page =
            QStringLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>%1</title></head>"
                           "<body style=\"font-family:sans-serif;max-width:28em;margin:4em auto\">"
                           "<h1>%1 (local stand-in)</h1><p>tarvik wants to connect to your %1 account.</p>"
                           "<p><a id=\"authorize\" href=\"%2\">Authorize tarvik</a> &nbsp; "
                           "<a id=\"deny\" href=\"%3\">Cancel</a></p></body></html>")
                .arg(html(title), allow.toString(QUrl::FullyEncoded).toHtmlEscaped(),
                     deny.toString(QUrl::FullyEncoded).toHtmlEscaped());
        return LocalResponse {200, page.toUtf8(), "text/html; charset=utf-8", {}};
    });

    backend.route("POST", "v1/integrations/{provider}/complete", [shared, at](LocalRequest& r) {
        std::string user;
        if (auto refused = signedIn(*at, r, &user))
            return *refused;
        const std::string provider = r.param("provider");
        const Json body = r.json();
        const std::string code = text(body, "code");
        if (code.empty())
            return LocalResponse::error(400, "code is required");
        // Answered before the code is looked up, so the code is not used up and can still be
        // redeemed once "stravaFull" is off again.
        if (provider == "strava" && shared->services().value("stravaFull", false))
            return LocalResponse::error(503, "strava_full");
        // A code this backend handed out is single-use and must come with the verifier of its
        // challenge, from the account that asked for it.
        Json& pending = shared->services()["authorizations"];
        std::optional<Json> asked;
        // Entries are keyed by request id, so the code has to be searched for. The entry is copied
        // before it is erased, and the loop ends there because the erased iterator must not be
        // advanced. Since this comes before the checks below, a failed attempt uses the code up as
        // well.
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (text(*it, "code") == code) {
                asked = *it;
                pending.erase(it);
                break;
            }
        }
        // User, provider and verifier all have to fit the entry; the one message for any mismatch
        // does not say which of them failed.
        if (!asked || text(*asked, "user") != user || text(*asked, "provider") != provider ||
            challengeOf(text(body, "verifier")) != text(*asked, "challenge"))
            return LocalResponse::error(400, "The sign-in could not be verified.");
        // Gathers only the keys this sign-in sets; they are merged into the stored record at the
        // end.
        Json connectionRecord {{"state", "connected"}};
        if (provider == "intervals") {
            // A browser connect picks the athlete that signed in at the stand-in: one per user.
            const std::string athlete = "i" + user;
            connectionRecord["athlete"] = athlete;
            Json& known = shared->services()["intervals"]["athletes"];
            // The athlete's id follows from the user's, so user "42" is always "i42" and signing
            // in again finds the same athlete with its key and events instead of drawing a new
            // key.
            if (!known.contains(athlete))
                shared->addIntervalsAthlete(athlete, randomCode());
            shared->planDemo(athlete);
        }
        if (provider == "trainingpeaks") {
            // The TrainingPeaks athlete signed in at the stand-in, named as the rider, with the
            // service's defaults.
            connectionRecord["providerAccountName"] = LocalAccounts::riderName(shared->backend.get<LocalAccounts>().user(user));
            // Defaults are added only when no settings are stored. The merge below replaces whole
            // keys, so adding them every time would undo the rider's choices on each reconnection.
            const Json& before = shared->backend.get<LocalAccounts>().user(user)["integrations"];
            if (!before.contains(provider) || !before[provider].contains("settings"))
                connectionRecord["settings"] =
                    Json {{"autoUpload", true}, {"showPlannedWorkouts", true}, {"profileSync", Json::array()}};
        }
        if (provider == "strava") {
            // A new Strava connection uploads every ride automatically, as the integrations list
            // tells the rider; a reconnection keeps the rider's own choice.
            const Json& before = shared->backend.get<LocalAccounts>().user(user)["integrations"];
            if (!before.contains(provider) || !before[provider].contains("settings"))
                connectionRecord["settings"] = Json {{"autoUpload", true}};
        }
        if (provider == "discord") {
            // The stand-in's Discord account is named after the rider's e-mail.
            const std::string email = text(shared->backend.get<LocalAccounts>().user(user), "email");
            // An e-mail without "@" is kept whole, because find then gives npos and substr takes
            // everything.
            connectionRecord["providerAccountName"] = email.substr(0, email.find('@'));
        }
        Json& record = shared->backend.get<LocalAccounts>().user(user)["integrations"][provider];
        // Merged key by key instead of assigning the record, so what this sign-in does not set
        // stays. A Strava record with autoUpload off and the state "reconnect_required" comes out
        // "connected" with autoUpload still off.
        for (const auto& [key, value] : connectionRecord.items())
            record[key] = value;
        return LocalResponse::empty(204);
    });
}

void LocalIntegrations::routeSettings(LocalBackend& backend, const std::shared_ptr<LocalIntegrations>& shared)
{
    LocalBackend* at = &backend;
    // A personal API key, checked at the service; the backend keeps it, the app never does.
    backend.route("POST", "v1/integrations/intervals/api-key", [shared, at](LocalRequest& r) {
        std::string user;
        if (auto refused = signedIn(*at, r, &user))
            return *refused;
        const Json body = r.json();
        const std::string key = text(body, "apiKey");
        if (key.empty())
            return LocalResponse::error(400, "Paste the API key from Intervals.icu.");
        std::optional<std::string> athlete;
        // The key alone decides which athlete is meant; the rider does not name one. A revoked key
        // is treated like an unknown one.
        for (const auto& [id, a] : shared->services()["intervals"]["athletes"].items())
            if (text(a, "key") == key && !a.value("revoked", false))
                athlete = id;
        if (!athlete)
            return LocalResponse::error(400, "Intervals.icu refused this API key (401).");
        // Indexing creates the record, so it waits until the key has been accepted; a refused key
        // leaves an existing connection as it was.
        Json& record = shared->backend.get<LocalAccounts>().user(user)["integrations"]["intervals"];
        record["state"] = "connected";
        record["athlete"] = *athlete;
        record["apiKey"] = key;
        shared->planDemo(*athlete);
        // Stored only when sent as a boolean. Otherwise the earlier choice stays, or the key stays
        // absent and the settings reply leaves it out.
        if (body.contains("importActivities") && body["importActivities"].is_boolean())
            record["importActivities"] = body["importActivities"];
        return LocalResponse::empty(204);
    });

    // Settings of Intervals.icu and TrainingPeaks, kept with the connection.
    for (const char* name : {"intervals", "trainingpeaks"}) {
        // The handlers run long after this loop has ended, so each captures its own copy of the
        // provider's name.
        const std::string provider = name;
        const QString path = QStringLiteral("v1/integrations/") + QString::fromStdString(provider) + QStringLiteral("/settings");
        backend.route("GET", path, [at, provider](LocalRequest& r) {
            std::string user;
            if (auto refused = signedIn(*at, r, &user))
                return *refused;
            Json* c = connection(*at, user, provider);
            // A connection alone is not enough. Connecting Intervals.icu stores no settings, so
            // this answers 404 until the first PUT has created them.
            if (!c || !c->contains("settings"))
                return LocalResponse::error(404, "no settings");
            Json reply = (*c)["settings"];
            // Kept beside the settings in the record, where the API key route puts it, and joined
            // to them in the reply copy only.
            if (c->contains("importActivities"))
                reply["importActivities"] = (*c)["importActivities"];
            return LocalResponse::of(reply);
        });
        backend.route("PUT", path, [at, provider](LocalRequest& r) {
            std::string user;
            if (auto refused = signedIn(*at, r, &user))
                return *refused;
            // The state is not looked at, so settings can still be changed while a connection
            // waits to be renewed.
            Json* c = connection(*at, user, provider);
            if (!c)
                return LocalResponse::error(404, "not connected");
            const Json body = r.json();
            Json& settings = (*c)["settings"];
            // A partial update: keys that are not sent keep their value, and keys outside this
            // list are ignored. The reply is the full set of settings after the change.
            for (const char* key : {"autoUpload", "showPlannedWorkouts", "profileSync"})
                if (body.contains(key))
                    settings[key] = body[key];
            return LocalResponse::of(settings);
        });
    }
}

void LocalIntegrations::routeIntervals(LocalBackend& backend, const std::shared_ptr<LocalIntegrations>& shared)
{
    LocalBackend* at = &backend;
    backend.route("GET", "v1/integrations/intervals/events", [at, shared](LocalRequest& r) {
        std::string user;
        if (auto refused = signedIn(*at, r, &user))
            return *refused;
        Json* athlete = nullptr;
        if (auto refused = shared->athleteOf(user, &athlete))
            return *refused;
        const std::string from = r.query[QStringLiteral("from")].toStdString();
        const std::string to = r.query[QStringLiteral("to")].toStdString();
        Json events = Json::array();
        for (const Json& event : (*athlete)["events"]) {
            const std::string day = dayOf(event);
            // Both bounds are inclusive whole days and an empty one is open: from and to both
            // "2024-05-01" include an event at 18:00 that day. An event without a start has an
            // empty day, which sorts before every date, so a "from" leaves it out.
            if ((from.empty() || day >= from) && (to.empty() || day <= to))
                events.push_back(event);
        }
        return LocalResponse::of(Json {{"events", events}});
    });

    backend.route("GET", "v1/integrations/intervals/events/{id}/workout.zwo", [at, shared](LocalRequest& r) {
        std::string user;
        if (auto refused = signedIn(*at, r, &user))
            return *refused;
        Json* athlete = nullptr;
        if (auto refused = shared->athleteOf(user, &athlete))
            return *refused;
        // value() returns a copy, so it is kept in a variable: `found` points into it, and find
        // and end have to come from the same object.
        const Json workouts = athlete->value("workouts", Json::object());
        const auto found = workouts.find(r.param("id"));
        // Events planned without a workout file end here too, although the events route lists
        // them.
        if (found == workouts.end())
            return LocalResponse::error(404, "no structured workout");
        return LocalResponse {200, QByteArray::fromStdString(found->get<std::string>()), "application/xml", {}};
    });

    backend.route("POST", "v1/integrations/intervals/activities/{id}/upload", [at, shared](LocalRequest& r) {
        std::string user;
        if (auto refused = signedIn(*at, r, &user))
            return *refused;
        // The activity is checked before the connection, so an unknown activity answers 404 and
        // does not touch the connection's state.
        Json* item = owned(*at, user, r.param("id"));
        if (!item)
            return LocalResponse::error(404, "activity not found");
        Json* athlete = nullptr;
        if (auto refused = shared->athleteOf(user, &athlete))
            return *refused;
        if (text(*item, "status") != "ready")
            return LocalResponse::error(409, "activity is not ready to upload");
        Json& uploads = (*athlete)["uploads"];
        // Uploading again does not create a second activity at the service: the first id and time
        // stay, and only the count goes up.
        if (!uploads.contains(r.param("id"))) {
            // The right side of an assignment is evaluated first (C++17), so size() does not yet
            // count the new entry: the first upload gets "i1001", the second "i1002".
            uploads[r.param("id")] = Json {
                {"status", "uploaded"},
                {"providerActivityId", "i" + std::to_string(uploads.size() + 1001)},
                {"uploadedAt", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString()},
                {"count", 0}};
        }
        Json& upload = uploads[r.param("id")];
        // Counts the calls, the first included (0 + 1 = 1). The number is for intervalsUploads, so
        // it is removed from the reply copy below and stays in the record.
        upload["count"] = upload.value("count", 0) + 1;
        Json reply = upload;
        reply.erase("count");
        return LocalResponse::of(reply);
    });
    backend.route("GET", "v1/integrations/intervals/activities/{id}/upload", [at, shared](LocalRequest& r) {
        std::string user;
        if (auto refused = signedIn(*at, r, &user))
            return *refused;
        if (!owned(*at, user, r.param("id")))
            return LocalResponse::error(404, "activity not found");
        Json* athlete = nullptr;
        if (auto refused = shared->athleteOf(user, &athlete))
            return *refused;
        const Json uploads = athlete->value("uploads", Json::object());
        const auto found = uploads.find(r.param("id"));
        // Not having been uploaded is a normal answer with a status of its own; 404 is kept for an
        // unknown activity or a missing connection.
        if (found == uploads.end())
            return LocalResponse::of(Json {{"status", "not_uploaded"}});
        Json reply = *found;
        reply.erase("count");
        return LocalResponse::of(reply);
    });
}

void LocalIntegrations::routeIntervalsApi(LocalBackend& backend, const std::shared_ptr<LocalIntegrations>& shared)
{
    LocalBackend* at = &backend;
    // The Intervals.icu API itself, for a look from outside the app: HTTP basic auth with the user
    // "API_KEY" and the athlete's key, as the service has it.
    backend.route("GET", "intervals/api/v1/athlete/0/events", [shared](LocalRequest& r) {
        const QByteArray auth = r.header("authorization");
        if (!auth.startsWith("Basic "))
            return LocalResponse::error(401, "Access denied");
        // "Basic " is 6 characters long. What follows decodes to "user:password", with the key as
        // the password.
        const QByteArray pair = QByteArray::fromBase64(auth.mid(6));
        if (!pair.startsWith("API_KEY:"))
            return LocalResponse::error(401, "Access denied");
        // Skips the 8 characters of "API_KEY:" and takes the rest whole, so a colon within the key
        // does no harm.
        const std::string key = pair.mid(8).toStdString();
        // The key picks the athlete, as the path names none but 0. The events come back
        // unfiltered, without the from and to bounds of the app's own route, and a revoked key
        // falls through to 401.
        for (const auto& [id, athlete] : shared->services()["intervals"]["athletes"].items())
            if (text(athlete, "key") == key && !athlete.value("revoked", false))
                return LocalResponse::of(athlete.value("events", Json::array()));
        return LocalResponse::error(401, "Access denied");
    });
}

} // namespace tarvik::localbackend
