/*
 * Turns each friends operation into an HTTP request through `base` and a decoded result. A typical
 * call builds its path, awaits the reply, lets `VelmoraClient::validate` throw on a refused status
 * and only then reads the body, so an error body is not mistaken for data. `redeemFriendInvite`
 * and `friendRides` look at the status before that step, because some refusals have a meaning of
 * their own there. Nothing is remembered between calls: the session comes in as an argument each
 * time.
 */
#include "account/client/VelmoraFriendsClient.h"

#include "account/VelmoraWire.h"
#include "foundation/StringTable.h"

namespace tarvik {

namespace {

// Hands out a reference, so the reply must outlive its use. Callers keep the reply in a named
// local for that reason.
const Json& replyJson(const VelmoraClient::Reply& reply)
{
    return reply.json();
}

// A checked id as one percent-encoded path segment, so no id can reach another path.
QString idPath(const char* prefix, const std::string& id, const char* suffix = "")
{
    // Only the id is encoded; prefix and suffix are joined as they stand and must already be valid
    // path text. With "v1/me/friends/", "ab_1-2" and "/rides" the result is
    // "v1/me/friends/ab_1-2/rides". A refused id throws here, before a request exists.
    return QString::fromLatin1(prefix) + VelmoraClient::pathID(id) + QString::fromLatin1(suffix);
}

} // namespace

QCoro::Task<std::vector<Friend>> VelmoraFriendsClient::friends(VelmoraSession session) const
{
    auto call = base.send(QStringLiteral("v1/me/friends"), "GET", session);
    const VelmoraClient::Reply reply = co_await call;
    VelmoraClient::validate(reply);
    // A reply without the "friends" key throws a JsonError; it does not count as an empty list.
    co_return velmorawire::getArray(replyJson(reply), "friends", Friend::fromJson);
}

QCoro::Task<FriendRequests> VelmoraFriendsClient::friendRequests(VelmoraSession session) const
{
    auto call = base.send(QStringLiteral("v1/me/friend-requests"), "GET", session);
    const VelmoraClient::Reply reply = co_await call;
    VelmoraClient::validate(reply);
    co_return FriendRequests::fromJson(replyJson(reply));
}

QCoro::Task<RideSocialPreferences> VelmoraFriendsClient::rideSocialPreferences(VelmoraSession session) const
{
    auto call = base.send(QStringLiteral("v1/me/ride-social-preferences"), "GET", session);
    const VelmoraClient::Reply reply = co_await call;
    VelmoraClient::validate(reply);
    co_return RideSocialPreferences::fromJson(replyJson(reply));
}

QCoro::Task<> VelmoraFriendsClient::updateRideSocialPreferences(Json flags, VelmoraSession session) const
{
    // The request itself is made by the base client. Both arguments are moved because this is
    // their last use.
    co_await base.updateRideSocialPreferences(std::move(flags), std::move(session));
}

QCoro::Task<std::vector<FriendSuggestion>> VelmoraFriendsClient::friendSuggestions(std::optional<Date> since,
                                                                                   VelmoraSession session) const
{
    VelmoraClient::QueryItems query;
    // Without a date the list stays empty, so the address gets no `since` item at all, not one
    // with an empty value.
    if (since)
        query.emplace_back(QStringLiteral("since"), QString::fromStdString(json::isoDate(*since)));
    auto call = base.send(QStringLiteral("v1/me/friend-suggestions"), "GET", session, std::nullopt, std::nullopt, query);
    const VelmoraClient::Reply reply = co_await call;
    VelmoraClient::validate(reply);
    co_return velmorawire::getArray(replyJson(reply), "suggestions", FriendSuggestion::fromJson);
}

QCoro::Task<std::string> VelmoraFriendsClient::sendFriendRequest(std::string to, VelmoraSession session) const
{
    const QString path = idPath("v1/me/friend-requests/", to);
    auto call = base.send(path, "POST", session);
    const VelmoraClient::Reply reply = co_await call;
    VelmoraClient::validate(reply);
    // The word is passed on unchecked, so a state unknown to this client still reaches the caller.
    co_return json::get<std::string>(replyJson(reply), "state");
}

QCoro::Task<> VelmoraFriendsClient::acceptFriendRequest(std::string from, VelmoraSession session) const
{
    const QString path = idPath("v1/me/friend-requests/", from, "/accept");
    auto call = base.send(path, "POST", session);
    const VelmoraClient::Reply reply = co_await call;
    VelmoraClient::validate(reply);
}

QCoro::Task<> VelmoraFriendsClient::dropFriendRequest(std::string userID, VelmoraSession session) const
{
    // Same path as `sendFriendRequest`; only the method tells the two apart.
    const QString path = idPath("v1/me/friend-requests/", userID);
    auto call = base.send(path, "DELETE", session);
    const VelmoraClient::Reply reply = co_await call;
    VelmoraClient::validate(reply);
}

QCoro::Task<> VelmoraFriendsClient::removeFriend(std::string friendID, VelmoraSession session) const
{
    const QString path = idPath("v1/me/friends/", friendID);
    auto call = base.send(path, "DELETE", session);
    const VelmoraClient::Reply reply = co_await call;
    VelmoraClient::validate(reply);
}

QCoro::Task<std::string> VelmoraFriendsClient::friendInviteCode(bool reset, VelmoraSession session) const
{
    // Both replies carry the code under the same key, so one check and one read serve both.
    auto call = reset ? base.send(QStringLiteral("v1/me/friend-invite/reset"), "POST", session)
                      : base.send(QStringLiteral("v1/me/friend-invite"), "GET", session);
    const VelmoraClient::Reply reply = co_await call;
    VelmoraClient::validate(reply);
    co_return json::get<std::string>(replyJson(reply), "code");
}

QCoro::Task<FriendInvite::Outcome> VelmoraFriendsClient::redeemFriendInvite(std::string code, VelmoraSession session) const
{
    // The code passes the same check as an id, so one with a blank or a slash inside throws
    // instead of giving a failed outcome.
    const QString path = idPath("v1/me/friend-invites/", code);
    auto call = base.send(path, "POST", session);
    const VelmoraClient::Reply reply = co_await call;
    // Must come before `validate`, which would throw for these statuses. The body is not touched,
    // so an unreadable one does not hide the answer.
    switch (reply.status) {
    case 400:
        co_return FriendInvite::Outcome::failed(localizedText("That’s your own code. Share it with friends instead."));
    case 429:
        co_return FriendInvite::Outcome::failed(localizedText("Too many tries. Try again in an hour."));
    case 404:
        co_return FriendInvite::Outcome::failed(localizedText("No rider has that code. Check it and try again."));
    default:
        break;
    }
    // Without the body: a 403 here is always the access refusal, never the invite gate.
    VelmoraClient::validate(reply.status, nullptr);
    const Json j = replyJson(reply);
    const std::string state = json::get<std::string>(j, "state");
    FriendPerson user;
    // `insideKey` adds the outer key to an error raised while reading the nested object.
    try {
        user = FriendPerson::fromJson(json::get<Json>(j, "user"));
    } catch (const JsonError& error) {
        throw error.insideKey("user");
    }
    // Any other state, an unknown word included, counts as a request that was sent.
    if (state == "accepted")
        co_return FriendInvite::Outcome::friends(user.name);
    co_return FriendInvite::Outcome::sent(user.name);
}

QCoro::Task<std::vector<FriendRide>> VelmoraFriendsClient::friendRides(std::string friendID, VelmoraSession session) const
{
    const QString path = idPath("v1/me/friends/", friendID, "/rides");
    auto call = base.send(path, "GET", session);
    const VelmoraClient::Reply reply = co_await call;
    // The backend answers a rider who is no friend (404) or who keeps the history to themselves
    // (403) alike: the rides are not shared with this rider, which is no deleted ride.
    if (reply.status == 404 || (reply.status == 403 && !VelmoraClient::inviteRequired(reply.body)))
        throw VelmoraSyncError::message(localizedText("This rider\u2019s ride history isn\u2019t shared with you."));
    // A 403 from the invite gate gets this far on purpose: validating the whole reply, body
    // included, makes it an invite error.
    VelmoraClient::validate(reply);
    co_return velmorawire::getArray(replyJson(reply), "rides", FriendRide::fromJson);
}

} // namespace tarvik
