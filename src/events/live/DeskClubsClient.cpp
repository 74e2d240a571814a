/*
 * Sends the club calls through the shared base client and turns the replies into records. A call
 * builds its path and body, awaits the reply, passes it to `check` and only then parses, so a
 * refused reply never reaches the record readers. Paths are built inside the coroutines, so an id
 * that pathID rejects surfaces as an exception when the task is awaited, not at the call itself.
 */
#include "events/live/DeskClubsClient.h"

#include "account/VelmoraWire.h"
#include "events/DeskSocialRefusal.h"
#include "foundation/Json.h"

#include <QString>

namespace tarvik {

namespace {

QString clubPath(const std::string& clubID)
{
    return QStringLiteral("v1/clubs/") + VelmoraClient::pathID(clubID);
}

// Reads the record stored under one key of a reply. A JsonError from the record's own parsing is
// rethrown through insideKey, so the error can say which key it lies under; the lookup of the key
// sits outside the try, so its errors pass unchanged.
template<class T>
T inside(const Json& body, const char* key)
{
    const Json value = json::get<Json>(body, key);
    try {
        return T::fromJson(value);
    } catch (const JsonError& error) {
        throw error.insideKey(key);
    }
}

} // namespace

// The refusal goes first so that a reply with a refusal code fails with the rider's text; validate
// then judges what was let through. The view into the body is valid only while the reply lives,
// which is enough because the refusal keeps its own copy of the code.
void DeskClubsClient::check(const VelmoraClient::Reply& reply)
{
    DeskSocialRefusal::check(reply.status, std::string_view(reply.body.constData(), static_cast<std::size_t>(reply.body.size())));
    VelmoraClient::validate(reply);
}

// Separators and spaces vanish: "ab-12 c" becomes "AB12C". Upper-casing runs on the whole string
// first, so a letter with a longer upper-case form counts as that form, and "ß" gives "SS". The
// range test lets only ASCII through, so the cast to char loses nothing.
std::string DeskClubsClient::normalizedCode(const std::string& typed)
{
    std::string out;
    for (const QChar c : QString::fromStdString(typed).toUpper()) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9'))
            out += static_cast<char>(u);
    }
    return out;
}

QCoro::Task<std::vector<DeskAPIClub>> DeskClubsClient::clubs(VelmoraSession session) const
{
    auto call = base.send(QStringLiteral("v1/clubs"), "GET", std::move(session));
    const VelmoraClient::Reply reply = co_await call;
    check(reply);
    co_return velmorawire::getArray(reply.json(), "clubs", [](const Json& wire) { return DeskAPIClub::fromJson(wire); });
}

QCoro::Task<DeskAPIClubDetail> DeskClubsClient::club(std::string clubID, VelmoraSession session) const
{
    auto call = base.send(clubPath(clubID), "GET", std::move(session));
    const VelmoraClient::Reply reply = co_await call;
    check(reply);
    // The detail is the whole body, so there is no key to unwrap here.
    co_return DeskAPIClubDetail::fromJson(reply.json());
}

QCoro::Task<DeskAPIClub> DeskClubsClient::createClub(std::string name, std::string place, std::optional<std::string> about,
                                                     uint32_t color, VelmoraSession session) const
{
    Json body = Json::object();
    body["name"] = name;
    body["place"] = place;
    body["about"] = about ? Json(*about) : Json(nullptr);
    body["color"] = color;
    auto call = base.send(QStringLiteral("v1/clubs"), "POST", std::move(session), std::move(body));
    const VelmoraClient::Reply reply = co_await call;
    check(reply);
    co_return inside<DeskAPIClub>(reply.json(), "club");
}

QCoro::Task<DeskAPIClubRef> DeskClubsClient::joinClub(std::string code, VelmoraSession session) const
{
    auto call = base.send(QStringLiteral("v1/clubs/join"), "POST", std::move(session), Json {{"code", normalizedCode(code)}});
    const VelmoraClient::Reply reply = co_await call;
    check(reply);
    co_return inside<DeskAPIClubRef>(reply.json(), "club");
}

QCoro::Task<DeskAPIMember> DeskClubsClient::acceptRequest(std::string clubID, std::string userID, VelmoraSession session) const
{
    const QString path = clubPath(clubID) + QStringLiteral("/requests/") + VelmoraClient::pathID(userID) + QStringLiteral("/accept");
    auto call = base.send(path, "POST", std::move(session));
    const VelmoraClient::Reply reply = co_await call;
    check(reply);
    co_return inside<DeskAPIMember>(reply.json(), "member");
}

// Success carries no record: `check` is the whole verdict and the body isn't parsed.
QCoro::Task<> DeskClubsClient::ignoreRequest(std::string clubID, std::string userID, VelmoraSession session) const
{
    const QString path = clubPath(clubID) + QStringLiteral("/requests/") + VelmoraClient::pathID(userID);
    auto call = base.send(path, "DELETE", std::move(session));
    const VelmoraClient::Reply reply = co_await call;
    check(reply);
}

QCoro::Task<DeskAPIMember> DeskClubsClient::setRole(std::string clubID, std::string userID, DeskClubRole role,
                                                    VelmoraSession session) const
{
    const QString path = clubPath(clubID) + QStringLiteral("/members/") + VelmoraClient::pathID(userID);
    auto call = base.send(path, "PATCH", std::move(session), Json {{"role", role == DeskClubRole::admin ? "admin" : "member"}});
    const VelmoraClient::Reply reply = co_await call;
    check(reply);
    co_return inside<DeskAPIMember>(reply.json(), "member");
}

QCoro::Task<DeskAPIClub> DeskClubsClient::transferOwnership(std::string clubID, std::string userID, VelmoraSession session) const
{
    auto call = base.send(clubPath(clubID) + QStringLiteral("/owner"), "POST", std::move(session), Json {{"userId", userID}});
    const VelmoraClient::Reply reply = co_await call;
    check(reply);
    co_return inside<DeskAPIClub>(reply.json(), "club");
}

QCoro::Task<> DeskClubsClient::removeMember(std::string clubID, std::string userID, VelmoraSession session) const
{
    const QString path = clubPath(clubID) + QStringLiteral("/members/") + VelmoraClient::pathID(userID);
    auto call = base.send(path, "DELETE", std::move(session));
    const VelmoraClient::Reply reply = co_await call;
    check(reply);
}

// Not a coroutine itself: it hands back the task of removeMember with "me" in place of the user
// id, so a refusal such as "owner_cannot_leave" arrives the same way.
QCoro::Task<> DeskClubsClient::leaveClub(std::string clubID, VelmoraSession session) const
{
    return removeMember(std::move(clubID), "me", std::move(session));
}

// Only nullopt removes the logo; an empty QByteArray still counts as a picture and is uploaded.
// Both branches fill the same reply, so the check and the reading of the club are shared.
QCoro::Task<DeskAPIClub> DeskClubsClient::setLogo(std::string clubID, std::optional<QByteArray> png, VelmoraSession session) const
{
    const QString path = clubPath(clubID) + QStringLiteral("/logo");
    VelmoraClient::Reply reply;
    if (png) {
        auto call = base.upload(path, "PUT", std::move(session), VelmoraClient::RawBody {*png, "image/png"});
        reply = co_await call;
    } else {
        auto call = base.send(path, "DELETE", std::move(session));
        reply = co_await call;
    }
    check(reply);
    co_return inside<DeskAPIClub>(reply.json(), "club");
}

} // namespace tarvik
