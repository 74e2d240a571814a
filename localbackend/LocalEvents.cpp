#include "localbackend/LocalEvents.h"

#include "localbackend/LocalAccounts.h"
#include "localbackend/LocalBackend.h"

#include <QDateTime>

#include <algorithm>
#include <memory>

namespace tarvik::localbackend {

namespace {

QDateTime parsed(const QString& text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

// The rider's view of a stored event: the wire event with its sign-up count and mark.
Json shown(const Json& stored, const std::string& me)
{
    Json event = stored;
    const Json riders = stored.value("riders", Json::array());
    event.erase("riders");
    event["going"] = static_cast<int64_t>(riders.size());
    event["isGoing"] = std::find(riders.begin(), riders.end(), Json(me)) != riders.end();
    return event;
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
        for (const Json& stored : shared->events()) {
            const QDateTime start = parsed(QString::fromStdString(stored.value("startAt", std::string())));
            // An event of unknown length counts as an hour long.
            const QDateTime end = start.addSecs(60 * stored.value("minutes", int64_t {60}));
            if (from.isValid() && end <= from)
                continue;
            if (to.isValid() && start >= to)
                continue;
            list.push_back(shown(stored, *me));
        }
        return LocalResponse::of(Json {{"events", list}});
    });

    backend.provide(shared);
}

Json* LocalEvents::find(const std::string& eventID)
{
    for (Json& event : events())
        if (event.value("id", std::string()) == eventID)
            return &event;
    return nullptr;
}

Json LocalEvents::shownTo(const Json& stored, const std::string& me)
{
    return shown(stored, me);
}

} // namespace tarvik::localbackend
