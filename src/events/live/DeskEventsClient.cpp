#include "events/live/DeskEventsClient.h"

#include "account/VelmoraWire.h"

namespace tarvik {

namespace {

// The first letters of the first two words, upper-cased.
std::string initials(const std::string& name)
{
    QString out;
    for (const QString& word : QString::fromStdString(name).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        out += word.left(1).toUpper();
        if (out.size() >= 2)
            break;
    }
    return out.toStdString();
}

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
    if (json::getOptional<Json>(wire, "participants")) {
        event.riders = velmorawire::getArray(wire, "participants", [&me](const Json& person) {
            DeskEventRider rider;
            const auto id = json::get<std::string>(person, "id");
            rider.id = id == me ? "me" : id;
            rider.name = json::get<std::string>(person, "name");
            rider.initials = initials(rider.name);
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
    const Json body = velmorawire::parse(std::string_view(reply.body.constData(), static_cast<std::size_t>(reply.body.size())));
    co_return velmorawire::getArray(body, "events", [&me](const Json& wire) { return event(wire, me); });
}

} // namespace tarvik
