#pragma once

#include "account/VelmoraSession.h"
#include "account/client/VelmoraClient.h"
#include "foundation/Date.h"
#include "social/Friend.h"
#include "social/FriendInvite.h"
#include "social/FriendRequests.h"
#include "social/FriendRide.h"
#include "social/FriendSuggestion.h"
#include "social/RideSocialPreferences.h"

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The friends calls of the account backend, each one request on the client's common path with
// the signed-in session. An identifier in a path passes `VelmoraClient::safeID` first, so nothing
// is sent for one that is not a single segment; replies are read whole or fail with a JsonError;
// refused statuses fail as `VelmoraClient::validate` maps them. A value: copies share the client.
class VelmoraFriendsClient {
public:
    explicit VelmoraFriendsClient(VelmoraClient client) : base(std::move(client)) {}

    const VelmoraClient& client() const { return base; }

    QCoro::Task<std::vector<Friend>> friends(VelmoraSession session) const;
    QCoro::Task<FriendRequests> friendRequests(VelmoraSession session) const;
    QCoro::Task<RideSocialPreferences> rideSocialPreferences(VelmoraSession session) const;
    // PATCH of exactly the given flags; the reply is not read.
    QCoro::Task<> updateRideSocialPreferences(Json flags, VelmoraSession session) const;
    // "since" as a UTC internet date-time without fractions when given; no query otherwise.
    QCoro::Task<std::vector<FriendSuggestion>> friendSuggestions(std::optional<Date> since, VelmoraSession session) const;
    // The backend's word for what happened: "accepted" when the two are friends now.
    QCoro::Task<std::string> sendFriendRequest(std::string to, VelmoraSession session) const;
    QCoro::Task<> acceptFriendRequest(std::string from, VelmoraSession session) const;
    // Declines an incoming request or withdraws an outgoing one.
    QCoro::Task<> dropFriendRequest(std::string userID, VelmoraSession session) const;
    QCoro::Task<> removeFriend(std::string friendID, VelmoraSession session) const;
    // The rider's own code; with `reset` a new one, and the old one stops working.
    QCoro::Task<std::string> friendInviteCode(bool reset, VelmoraSession session) const;
    // 400, 404 and 429 are answered as refusals with a text for the rider; other refusals throw.
    QCoro::Task<FriendInvite::Outcome> redeemFriendInvite(std::string code, VelmoraSession session) const;
    // A rider who is no friend or does not share the history is told that it is not shared.
    QCoro::Task<std::vector<FriendRide>> friendRides(std::string friendID, VelmoraSession session) const;

private:
    VelmoraClient base;
};

} // namespace tarvik
