#include "localbackend/LocalEvents.h"

#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"
#include "localbackend/LocalClubs.h"

#include <QRandomGenerator>

#include <QDateTime>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace tarvik::localbackend {

namespace {

QDateTime parsed(const QString& text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

// The rider's view of a stored event: the wire event with its sign-up count and mark, a rider
// host under the name the host's profile gives now and a club host as the club is now (its
// name, colour and logo).
Json shown(const Json& stored, const std::string& me, LocalBackend& backend)
{
    Json event = stored;
    const Json& users = backend.section("accounts")["users"];
    if (event.contains("host") && event["host"].value("kind", std::string()) == "user" && event["host"].contains("user")) {
        const std::string host = event["host"]["user"].value("id", std::string());
        if (users.is_object() && users.contains(host))
            event["host"]["user"]["name"] = LocalAccounts::riderName(users[host]);
    }
    if (event.contains("host") && event["host"].value("kind", std::string()) == "club" && event["host"].contains("club")) {
        if (const Json* club = backend.get<LocalClubs>().find(event["host"]["club"].value("id", std::string())))
            event["host"]["club"] = backend.get<LocalClubs>().hostRef(*club);
    }
    const Json riders = stored.value("riders", Json::array());
    event.erase("riders");
    event["going"] = static_cast<int64_t>(riders.size());
    event["isGoing"] = std::find(riders.begin(), riders.end(), Json(me)) != riders.end();
    event["canManage"] = stored.value("hostId", std::string()) == me;
    event.erase("hostId");
    return event;
}

// The fields of an event request that an event keeps; a refusal text when one is missing or of
// the wrong type.
std::optional<std::string> take(const Json& body, Json& event)
{
    const auto text = [&body](const char* key) { return body.contains(key) && body[key].is_string() && !body[key].get<std::string>().empty(); };
    if (!text("title") || !text("kind") || !text("routeId") || !text("visibility") || !text("startAt") ||
        !QDateTime::fromString(QString::fromStdString(body["startAt"].get<std::string>()), Qt::ISODateWithMs).isValid() ||
        !body.contains("minutes") || !body["minutes"].is_number_integer() || body["minutes"].get<int64_t>() < 1)
        return "invalid";
    for (const char* key : {"title", "kind", "startAt", "minutes", "routeId", "visibility"})
        event[key] = body[key];
    for (const char* key : {"spots", "description", "workout", "keepTogether"}) {
        if (body.contains(key) && !body[key].is_null())
            event[key] = body[key];
        else
            event.erase(key);
    }
    if (body.contains("repeat") && body["repeat"].is_object())
        event["rule"] = Json {{"every", body["repeat"].value("every", int64_t {1})}, {"unit", body["repeat"].value("unit", std::string("week"))}};
    else
        event.erase("rule");
    return std::nullopt;
}

// The date after `at` by a repeating ride's rule.
QDateTime after(const QDateTime& at, const Json& rule)
{
    const int every = static_cast<int>(std::max<int64_t>(1, rule.value("every", int64_t {1})));
    return rule.value("unit", std::string("week")) == "month" ? at.addMonths(every) : at.addDays(7 * every);
}

// The date after a repeating ride's start, by its rule, as the wire writes it.
std::string nextDate(const Json& event)
{
    const Json rule = event.value("rule", Json::object());
    const QDateTime start = QDateTime::fromString(QString::fromStdString(event.value("startAt", std::string())), Qt::ISODateWithMs);
    return after(start, rule).toUTC().toString(Qt::ISODateWithMs).toStdString();
}

// The dates of a repeating ride that lie in [from, to), each its own event of the series: the
// first keeps the ride's id, a later one is the id, "_on_" and its day (yyyyMMdd; a path-safe
// id, as the app sends only those). A ride that does not repeat is itself. The walk goes from
// the series' start to the window's end however old the series is, so a month years on lists
// its dates as the first month does; it looks at no more than 10,000 dates (some 190 years of
// weeks).
constexpr const char* dateMark = "_on_";
constexpr int mostDates = 10'000;

std::vector<Json> occurrences(const Json& event, const QDateTime& from, const QDateTime& to)
{
    const Json rule = event.value("rule", Json());
    const QDateTime start = parsed(QString::fromStdString(event.value("startAt", std::string())));
    if (!rule.is_object() || !start.isValid() || !to.isValid())
        return {event};
    const std::string id = event.value("id", std::string());
    const qint64 minutes = event.value("minutes", int64_t {60});
    std::vector<Json> dates;
    QDateTime at = start.toUTC();
    for (int i = 0; i < mostDates && at.isValid() && at < to; ++i) {
        if (!from.isValid() || at.addSecs(60 * minutes) > from) {
            Json one = event;
            one["startAt"] = at.toString(Qt::ISODateWithMs).toStdString();
            one["seriesId"] = id;
            if (i > 0)
                one["id"] = id + dateMark + at.toString(QStringLiteral("yyyyMMdd")).toStdString();
            dates.push_back(std::move(one));
        }
        at = after(at, rule);
    }
    return dates;
}

} // namespace

Json& LocalEvents::events()
{
    Json& list = backend.section("events")["events"];
    if (!list.is_array())
        list = Json::array();
    return list;
}

void LocalEvents::add(Json event)
{
    if (!event.contains("riders"))
        event["riders"] = Json::array();
    events().push_back(std::move(event));
    backend.persist();
}

void LocalEvents::signUp(const std::string& eventID, const std::string& userID)
{
    for (Json& event : events()) {
        if (event.value("id", std::string()) != eventID)
            continue;
        Json& riders = event["riders"];
        if (std::find(riders.begin(), riders.end(), Json(userID)) == riders.end())
            riders.push_back(userID);
    }
    backend.persist();
}

void LocalEvents::install(LocalBackend& backend)
{
    auto shared = std::make_shared<LocalEvents>(backend);
    routeListing(backend, shared);
    routeHosting(backend, shared);
    backend.provide(shared);
}

void LocalEvents::routeListing(LocalBackend& backend, const std::shared_ptr<LocalEvents>& shared)
{
    LocalBackend* server = &backend;

    backend.route("GET", "v1/events", [shared, server](LocalRequest& r) {
        const auto me = server->get<LocalAccounts>().userOf(r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        QDateTime from, to;
        for (const auto& [name, bound] : {std::pair {QStringLiteral("from"), &from}, std::pair {QStringLiteral("to"), &to}}) {
            if (const auto it = r.query.find(name); it != r.query.end()) {
                *bound = parsed(it->second);
                if (!bound->isValid())
                    return LocalResponse::error(400, name.toStdString() + " is not a date");
            }
        }
        Json list = Json::array();
        // One club's events: the club's own rides, as its members see them.
        if (const auto club = r.query.find(QStringLiteral("club")); club != r.query.end()) {
            auto& clubs = server->get<LocalClubs>();
            Json* stored = clubs.find(club->second.toStdString());
            const auto view = stored ? clubs.shown(*stored, *me) : std::nullopt;
            if (!view)
                return LocalResponse::error(404, "not_found");
            // The club's own rides, then those hosted for it through POST v1/events.
            Json rides = (*view)["events"];
            const std::string clubID = (*view)["id"].get<std::string>();
            for (const Json& stored : shared->events()) {
                const Json host = stored.value("host", Json::object());
                if (host.value("kind", std::string()) != "club" || !host.contains("club") ||
                    host["club"].value("id", std::string()) != clubID)
                    continue;
                const std::string id = stored.value("id", std::string());
                if (std::none_of(rides.begin(), rides.end(), [&id](const Json& e) { return e.value("id", std::string()) == id; }))
                    rides.push_back(shown(stored, *me, *server));
            }
            // A month of the club's calendar lists every date of a repeating ride in it.
            for (const Json& ride : rides) {
                for (const Json& event : occurrences(ride, from, to)) {
                    const QDateTime start = parsed(QString::fromStdString(event.value("startAt", std::string())));
                    if ((from.isValid() && start.addSecs(60 * event.value("minutes", int64_t {60})) <= from) || (to.isValid() && start >= to))
                        continue;
                    list.push_back(event);
                }
            }
            return LocalResponse::of(Json {{"events", list}});
        }
        const auto within = [&from, &to](const Json& event) {
            const QDateTime start = parsed(QString::fromStdString(event.value("startAt", std::string())));
            // An event of unknown length counts as an hour long.
            const QDateTime end = start.addSecs(60 * event.value("minutes", int64_t {60}));
            return !(from.isValid() && end <= from) && !(to.isValid() && start >= to);
        };
        std::set<std::string> listed;
        for (const Json& stored : shared->events()) {
            if (!within(stored))
                continue;
            Json event = shown(stored, *me, *server);
            event["pen"] = pen(parsed(QString::fromStdString(stored.value("startAt", std::string()))), shared->now());
            listed.insert(event.value("id", std::string()));
            list.push_back(std::move(event));
        }
        // The coming rides of the rider's clubs are among the events the rider can see, as on
        // the clubs' own pages (their past rides stay on those pages).
        auto& clubs = server->get<LocalClubs>();
        const QDateTime now = shared->now();
        for (Json& stored : clubs.clubs()) {
            const auto view = clubs.shown(stored, *me);
            if (!view)
                continue;
            for (Json event : (*view)["events"]) {
                const QDateTime start = parsed(QString::fromStdString(event.value("startAt", std::string())));
                const bool ended = start.addSecs(60 * event.value("minutes", int64_t {60})) <= now;
                if (ended || !within(event) || !listed.insert(event.value("id", std::string())).second)
                    continue;
                event["pen"] = pen(start, now);
                list.push_back(std::move(event));
            }
        }
        return LocalResponse::of(Json {{"events", list}});
    });

    backend.route("GET", "v1/events/{event}", [shared, server](LocalRequest& r) {
        const auto me = server->get<LocalAccounts>().userOf(r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        // A ride any rider can see, or one of the own rides of a club the rider is in.
        Json* club = nullptr;
        Json* event = shared->find(r.param("event"));
        if (!event)
            event = server->get<LocalClubs>().ride(r.param("event"), *me, &club);
        if (!event)
            return LocalResponse::error(404, "not_found");
        Json shownEvent = club ? server->get<LocalClubs>().shownRide(*club, *event, *me) : shown(*event, *me, *server);
        // A later date of a repeating ride, as the club's month lists it.
        if (const std::string asked = r.param("event"); asked != shownEvent.value("id", std::string())) {
            const QDate day = QDate::fromString(QString::fromStdString(asked.substr(std::min(asked.size(), asked.find(dateMark) + std::string_view(dateMark).size()))), QStringLiteral("yyyyMMdd"));
            std::optional<Json> dated;
            if (day.isValid())
                for (const Json& one : occurrences(shownEvent, QDateTime(day, QTime(0, 0), Qt::UTC), QDateTime(day.addDays(1), QTime(0, 0), Qt::UTC)))
                    if (one.value("id", std::string()) == asked)
                        dated = one;
            if (!dated)
                return LocalResponse::error(404, "not_found");
            shownEvent = *dated;
        }
        shownEvent["pen"] = pen(parsed(QString::fromStdString(shownEvent.value("startAt", std::string()))), shared->now());
        return LocalResponse::of(Json {{"event", shownEvent}});
    });
}

void LocalEvents::routeHosting(LocalBackend& backend, const std::shared_ptr<LocalEvents>& shared)
{
    LocalBackend* server = &backend;

    // Hosting: as the rider, or for a club the rider owns or helps run.
    backend.route("POST", "v1/events", [shared, server](LocalRequest& r) {
        const auto me = server->get<LocalAccounts>().userOf(r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        const Json body = r.json();
        Json event {{"id", "event-" + std::to_string(QRandomGenerator::global()->generate64() % 1'000'000'000'000ULL)}, {"hostId", *me}};
        if (const auto refused = take(body, event))
            return LocalResponse::error(400, *refused);
        if (body.contains("clubId") && body["clubId"].is_string()) {
            auto& clubs = server->get<LocalClubs>();
            Json* stored = clubs.find(body["clubId"].get<std::string>());
            const auto view = stored ? clubs.shown(*stored, *me) : std::nullopt;
            if (!view)
                return LocalResponse::error(404, "not_found");
            if ((*view)["role"] == "member")
                return LocalResponse::error(403, "forbidden");
            // The club as it is at each answer (its logo's address among it) is filled in then.
            Json host = clubs.hostRef(*stored);
            host.erase("logoUrl");
            event["host"] = Json {{"kind", "club"}, {"club", host}};
        } else {
            event["host"] = Json {{"kind", "user"}, {"user", Json {{"id", *me}, {"name", LocalAccounts::riderName(server->get<LocalAccounts>().user(*me))}}}};
        }
        // The host rides their own ride.
        event["riders"] = Json::array({*me});
        shared->add(event);
        return LocalResponse::of(Json {{"event", shown(*shared->find(event["id"]), *me, *server)}}, 201);
    });

    // The host edits or cancels a ride that has not started.
    const auto hosted = [shared, server](LocalRequest& r, Json** event) -> std::optional<LocalResponse> {
        const auto me = server->get<LocalAccounts>().userOf(r);
        if (!me)
            return LocalResponse::error(401, "unauthorized");
        *event = shared->find(r.param("event"));
        if (!*event)
            return LocalResponse::error(404, "not_found");
        // Only a repeating ride's next date is edited or cancelled, under the ride's own id.
        if (r.param("event").find(dateMark) != std::string::npos)
            return LocalResponse::error(409, "not_next_date");
        if ((*event)->value("hostId", std::string()) != *me)
            return LocalResponse::error(403, "forbidden");
        if (parsed(QString::fromStdString((*event)->value("startAt", std::string()))) <= shared->now())
            return LocalResponse::error(409, "started");
        return std::nullopt;
    };
    // An edit of a repeating ride changes its next date only: that date becomes a ride of its
    // own (keeping the id, the sign-ups and the reminders that name it) and the series goes on
    // unchanged, under an id of its own, from the date after.
    backend.route("PATCH", "v1/events/{event}", [hosted, shared, server](LocalRequest& r) {
        Json* event = nullptr;
        if (auto refused = hosted(r, &event))
            return *refused;
        Json changed = *event;
        if (const auto refused = take(r.json(), changed))
            return LocalResponse::error(400, *refused);
        std::optional<Json> rest;
        if (const Json rule = event->value("rule", Json()); rule.is_object()) {
            rest = *event;
            (*rest)["id"] = "event-" + std::to_string(QRandomGenerator::global()->generate64() % 1'000'000'000'000ULL);
            (*rest)["startAt"] = nextDate(*event);
            changed.erase("rule");
        }
        *event = changed;
        const Json reply {{"event", shown(*event, *server->get<LocalAccounts>().userOf(r), *server)}};
        if (rest)
            shared->events().push_back(std::move(*rest)); // after the last use of `event`: the list may move
        server->persist();
        return LocalResponse::of(reply);
    });
    backend.route("DELETE", "v1/events/{event}", [hosted, shared, server](LocalRequest& r) {
        Json* event = nullptr;
        if (auto refused = hosted(r, &event))
            return *refused;
        // A repeating ride loses only this date: the series goes on from its next one.
        if (event->value("rule", Json()).is_object() &&
            QDateTime::fromString(QString::fromStdString(event->value("startAt", std::string())), Qt::ISODateWithMs).isValid()) {
            (*event)["startAt"] = nextDate(*event);
        } else {
            shared->events().erase(std::remove_if(shared->events().begin(), shared->events().end(), [event](const Json& e) { return &e == event; }),
                                   shared->events().end());
        }
        server->persist();
        return LocalResponse::empty();
    });
}

Json* LocalEvents::find(const std::string& eventID)
{
    // A later date of a repeating ride ("<id>_on_yyyyMMdd") is found as its series.
    const std::string id = eventID.substr(0, eventID.find(dateMark));
    for (Json& event : events())
        if (event.value("id", std::string()) == id)
            return &event;
    return nullptr;
}

Json LocalEvents::shownTo(const Json& stored, const std::string& me)
{
    return shown(stored, me, backend);
}

std::string LocalEvents::pen(const QDateTime& start, const QDateTime& now)
{
    if (!start.isValid() || now < start.addSecs(-600))
        return "waiting";
    return now < start ? "open" : "started";
}

} // namespace tarvik::localbackend
