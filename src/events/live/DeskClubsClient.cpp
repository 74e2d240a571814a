#include "events/live/DeskClubsClient.h"

#include "account/VelmoraWire.h"
#include "events/live/DeskEventsClient.h"
#include "ride/courses/RouteCatalog.h"
#include "events/DeskSocialRefusal.h"

#include <QString>

namespace tarvik {

namespace {

DeskClubRole roleOf(const std::string& text)
{
    if (text == "owner")
        return DeskClubRole::owner;
    if (text == "admin")
        return DeskClubRole::admin;
    return DeskClubRole::member;
}

// A code of eight characters reads as two groups of four.
std::string grouped(const std::string& code)
{
    const QString text = QString::fromStdString(code);
    if (text.size() != 8)
        return code;
    return (text.left(4) + QLatin1Char('-') + text.right(4)).toStdString();
}

} // namespace

DeskClubMember DeskClubsClient::member(const Json& wire, const std::string& me)
{
    DeskClubMember member;
    const auto id = json::get<std::string>(wire, "id");
    member.id = !me.empty() && id == me ? "me" : id;
    member.name = json::get<std::string>(wire, "name");
    member.initials = DeskClub::initials(member.name);
    member.role = roleOf(json::getOptional<std::string>(wire, "role").value_or("member"));
    if (const auto riding = json::getOptional<Json>(wire, "riding")) {
        const auto course = json::getOptional<std::string>(*riding, "course");
        member.ridingCourse = course ? RouteCatalog::courseName(*course) : std::string();
    }
    return member;
}

DeskClubOverview DeskClubsClient::club(const Json& wire, const std::string& me, Date now)
{
    DeskClub club;
    club.id = json::get<std::string>(wire, "id");
    club.name = json::get<std::string>(wire, "name");
    club.logoURL = velmorawire::getOptionalURL(wire, "logoUrl");
    club.color = static_cast<uint32_t>(json::get<int64_t>(wire, "color") & 0xFFFFFF);
    club.place = json::getOptional<std::string>(wire, "place").value_or(std::string());
    club.about = json::getOptional<std::string>(wire, "about");
    club.memberCount = static_cast<int>(json::get<int64_t>(wire, "memberCount"));
    club.role = roleOf(json::get<std::string>(wire, "role"));
    club.code = grouped(json::get<std::string>(wire, "code"));
    if (const auto riding = json::getOptional<int64_t>(wire, "ridingCount"))
        club.ridingCount = static_cast<int>(*riding);
    const auto people = [&me](const Json& person) { return member(person, me); };
    if (json::getOptional<Json>(wire, "requests"))
        club.requests = velmorawire::getArray(wire, "requests", people);
    std::vector<DeskClubMember> members;
    if (json::getOptional<Json>(wire, "members"))
        members = velmorawire::getArray(wire, "members", people);
    std::vector<DeskEvent> events;
    if (json::getOptional<Json>(wire, "events"))
        events = velmorawire::getArray(wire, "events", [&me](const Json& event) { return DeskEventsClient::event(event, me); });
    return DeskClubOverview::of(std::move(club), std::move(members), events, now);
}

QCoro::Task<std::vector<DeskClubOverview>> DeskClubsClient::clubs(Date now, VelmoraSession session) const
{
    const std::string me = session.userID;
    auto call = base.send(QStringLiteral("v1/clubs"), "GET", std::move(session), std::nullopt, std::nullopt, {});
    const VelmoraClient::Reply reply = co_await call;
    VelmoraClient::validate(reply);
    const Json& body = reply.json();
    co_return velmorawire::getArray(body, "clubs", [&me, now](const Json& wire) { return club(wire, me, now); });
}

QCoro::Task<> DeskClubsClient::answer(std::string clubID, std::string memberID, bool accept, VelmoraSession session) const
{
    QString path = QStringLiteral("v1/clubs/") + VelmoraClient::pathID(clubID) + QStringLiteral("/requests/") +
                   VelmoraClient::pathID(memberID);
    if (accept)
        path += QStringLiteral("/accept");
    auto call = base.send(path, accept ? "POST" : "DELETE", std::move(session));
    const VelmoraClient::Reply reply = co_await call;
    check(reply);
}

void DeskClubsClient::check(const VelmoraClient::Reply& reply)
{
    if (reply.status >= 400 && reply.status <= 499 && reply.status != 401) {
        std::optional<std::string> code;
        try {
            const Json& body = reply.json();
            if (body.is_object())
                code = json::getOptional<std::string>(body, "code");
        } catch (const std::exception&) {
            // Not JSON: the status alone tells.
        }
        if (code)
            throw DeskSocialRefusal(reply.status, *code);
    }
    VelmoraClient::validate(reply);
}

QCoro::Task<DeskClubOverview> DeskClubsClient::createClub(std::string name, std::string place, std::optional<std::string> about,
                                                          uint32_t color, Date now, VelmoraSession session) const
{
    const std::string me = session.userID;
    Json body {{"name", name}, {"place", place}, {"about", about ? Json(*about) : Json(nullptr)}, {"color", color}};
    auto call = base.send(QStringLiteral("v1/clubs"), "POST", std::move(session), std::move(body));
    const VelmoraClient::Reply reply = co_await call;
    check(reply);
    const Json& answer = reply.json();
    co_return club(json::get<Json>(answer, "club"), me, now);
}

QCoro::Task<std::string> DeskClubsClient::joinClub(std::string code, VelmoraSession session) const
{
    auto call = base.send(QStringLiteral("v1/clubs/join"), "POST", std::move(session), Json {{"code", code}});
    const VelmoraClient::Reply reply = co_await call;
    check(reply);
    const Json& answer = reply.json();
    co_return json::get<std::string>(json::get<Json>(answer, "club"), "name");
}

} // namespace tarvik
