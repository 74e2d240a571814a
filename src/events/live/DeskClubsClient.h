#pragma once

#include "account/VelmoraSession.h"
#include "account/client/VelmoraClient.h"
#include "events/DeskAPIClub.h"
#include "events/DeskAPIClubDetail.h"
#include "events/DeskAPIClubRef.h"
#include "events/DeskAPIMember.h"
#include "events/DeskClubRole.h"

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The clubs calls of the account backend (v1/clubs...), answering wire records. Replies are
// read whole or fail with a JsonError; refusals fail as DeskSocialRefusal, other statuses as
// `VelmoraClient::validate` maps them; ids outside the safe set fail before any traffic. A
// value: copies share the client.
class DeskClubsClient {
public:
    explicit DeskClubsClient(VelmoraClient client) : base(std::move(client)) {}

    // GET v1/clubs: {clubs: [...]}.
    QCoro::Task<std::vector<DeskAPIClub>> clubs(VelmoraSession session) const;
    // GET v1/clubs/{club}: {club, members, requests}.
    QCoro::Task<DeskAPIClubDetail> club(std::string clubID, VelmoraSession session) const;
    // POST v1/clubs {name, place, about (null when absent), color}: {club}.
    QCoro::Task<DeskAPIClub> createClub(std::string name, std::string place, std::optional<std::string> about, uint32_t color,
                                        VelmoraSession session) const;
    // POST v1/clubs/join {code}, the code upper-cased to its ASCII letters and digits: {club}.
    QCoro::Task<DeskAPIClubRef> joinClub(std::string code, VelmoraSession session) const;
    // POST v1/clubs/{club}/requests/{user}/accept: {member}.
    QCoro::Task<DeskAPIMember> acceptRequest(std::string clubID, std::string userID, VelmoraSession session) const;
    // DELETE v1/clubs/{club}/requests/{user}.
    QCoro::Task<> ignoreRequest(std::string clubID, std::string userID, VelmoraSession session) const;
    // PATCH v1/clubs/{club}/members/{user} {role: "admin" for admin, else "member"}: {member}.
    QCoro::Task<DeskAPIMember> setRole(std::string clubID, std::string userID, DeskClubRole role, VelmoraSession session) const;
    // POST v1/clubs/{club}/owner {userId}: {club}.
    QCoro::Task<DeskAPIClub> transferOwnership(std::string clubID, std::string userID, VelmoraSession session) const;
    // DELETE v1/clubs/{club}/members/{user}; leaving is the member "me".
    QCoro::Task<> removeMember(std::string clubID, std::string userID, VelmoraSession session) const;
    QCoro::Task<> leaveClub(std::string clubID, VelmoraSession session) const;
    // PUT v1/clubs/{club}/logo with the PNG as "image/png", or DELETE without one: {club}.
    QCoro::Task<DeskAPIClub> setLogo(std::string clubID, std::optional<QByteArray> png, VelmoraSession session) const;

    // Upper case, then only the ASCII letters and digits.
    static std::string normalizedCode(const std::string& typed);
    // The refusal a reply carries (DeskSocialRefusal), else `VelmoraClient::validate`.
    static void check(const VelmoraClient::Reply& reply);

private:
    VelmoraClient base;
};

} // namespace tarvik
