#include "events/live/DeskEventsClient.h"

#include "account/VelmoraWire.h"
#include "events/DeskSocialRefusal.h"

namespace tarvik {

namespace {

DeskEvent::Kind kindOf(const std::string& text)
{
    if (text == "workout_together")
        return DeskEvent::Kind::workoutTogether;
    if (text == "race")
        return DeskEvent::Kind::race;
    return DeskEvent::Kind::groupRide;
}

DeskEventHost hostOf(const Json& wire)
{
    DeskEventHost host;
    const auto kind = json::get<std::string>(wire, "kind");
    if (kind == "user") {
        host.kind = DeskEventHost::Kind::rider;
        if (const auto user = json::getOptional<Json>(wire, "user")) {
            host.id = json::get<std::string>(*user, "id");
            host.name = json::get<std::string>(*user, "name");
        }
    } else if (kind == "club") {
        host.kind = DeskEventHost::Kind::club;
        if (const auto club = json::getOptional<Json>(wire, "club")) {
            host.id = json::get<std::string>(*club, "id");
            host.name = json::get<std::string>(*club, "name");
        }
    }
    return host;
}

DeskEvent::Audience audienceOf(const std::string& visibility)
{
    if (visibility == "friends")
        return DeskEvent::Audience::friends;
    if (visibility == "club")
        return DeskEvent::Audience::members;
    if (visibility == "link")
        return DeskEvent::Audience::link;
    return DeskEvent::Audience::everyone;
}

// Seats, laps, texts, audience, repeat rule and rights of a wire event.
void readDetails(const Json& wire, DeskEvent& event)
{
    const auto optionalInt = [&wire](const char* key) -> std::optional<int> {
        if (const auto value = json::getOptional<int64_t>(wire, key))
            return static_cast<int>(*value);
        return std::nullopt;
    };
    event.spots = optionalInt("spots");
    event.laps = optionalInt("laps");
    event.detail = json::getOptional<std::string>(wire, "detail");
    event.about = json::getOptional<std::string>(wire, "description");
    event.keepTogether = json::getOptional<bool>(wire, "keepTogether").value_or(true);
    event.audience = audienceOf(json::get<std::string>(wire, "visibility"));
    event.canManage = json::getOptional<bool>(wire, "canManage").value_or(false);
    if (const auto rule = json::getOptional<Json>(wire, "rule")) {
        DeskRepeat repeat;
        repeat.every = static_cast<int>(json::get<int64_t>(*rule, "every"));
        repeat.unit = json::get<std::string>(*rule, "unit") == "month" ? DeskRepeat::Unit::month : DeskRepeat::Unit::week;
        event.repeats = repeat;
    }
}

} // namespace

DeskEvent DeskEventsClient::event(const Json& wire, const std::string& me)
{
    DeskEvent event;
    event.id = json::get<std::string>(wire, "id");
    event.title = json::get<std::string>(wire, "title");
    event.kind = kindOf(json::get<std::string>(wire, "kind"));
    event.startsAt = velmorawire::getDate(wire, "startAt");
    if (const auto minutes = json::getOptional<int64_t>(wire, "minutes"))
        event.minutes = static_cast<int>(*minutes);
    event.routeID = json::get<std::string>(wire, "routeId");
    event.host = hostOf(json::get<Json>(wire, "host"));
    if (const auto going = json::getOptional<int64_t>(wire, "going"))
        event.going = static_cast<int>(*going);
    event.isGoing = json::get<bool>(wire, "isGoing");
    event.workoutZWO = json::getOptional<std::string>(wire, "workout");
    readDetails(wire, event);
    if (json::getOptional<Json>(wire, "participants")) {
        event.riders = velmorawire::getArray(wire, "participants", [&me](const Json& person) {
            DeskEventRider rider;
            const auto id = json::get<std::string>(person, "id");
            rider.id = id == me ? "me" : id;
            rider.name = json::get<std::string>(person, "name");
            rider.initials = DeskEventFormat::initials(rider.name);
            rider.country = json::getOptional<std::string>(person, "country");
            rider.wattsPerKg = json::getOptional<double>(person, "ftpWkg");
            return rider;
        });
    }
    return event;
}

QCoro::Task<std::vector<DeskEvent>> DeskEventsClient::events(Date from, VelmoraSession session) const
{
    VelmoraClient::QueryItems query;
    query.emplace_back(QStringLiteral("from"), QString::fromStdString(json::isoDate(from)));
    const std::string me = session.userID;
    auto call = base.send(QStringLiteral("v1/events"), "GET", std::move(session), std::nullopt, std::nullopt, query);
    const VelmoraClient::Reply reply = co_await call;
    VelmoraClient::validate(reply);
    const Json& body = reply.json();
    co_return velmorawire::getArray(body, "events", [&me](const Json& wire) { return event(wire, me); });
}

QCoro::Task<std::optional<DeskEvent>> DeskEventsClient::setGoing(std::string eventID, bool going, VelmoraSession session) const
{
    const QString path = QStringLiteral("v1/events/") + VelmoraClient::pathID(eventID) + QStringLiteral("/going");
    const std::string me = session.userID;
    auto call = base.send(path, going ? "PUT" : "DELETE", std::move(session));
    const VelmoraClient::Reply reply = co_await call;
    const std::string_view body(reply.body.constData(), static_cast<std::size_t>(reply.body.size()));
    DeskSocialRefusal::check(reply.status, body);
    VelmoraClient::validate(reply);
    // Leaving may answer with nothing: the rider no longer sees the event.
    if (!going && reply.body.trimmed().isEmpty())
        co_return std::nullopt;
    co_return event(json::get<Json>(reply.json(), "event"), me);
}

} // namespace tarvik
