#pragma once

#include "account/VelmoraSession.h"
#include "account/client/VelmoraClient.h"
#include "foundation/Date.h"
#include "foundation/Json.h"
#include "stubs/events/DeskClubOverview.h"

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The clubs call of the account backend: the signed-in rider's clubs, each with its members,
// its join requests (for owners and admins) and its rides, read into club overviews. Replies are
// read whole or fail with a JsonError; refused statuses fail as `VelmoraClient::validate` maps
// them. A value: copies share the client.
class DeskClubsClient {
public:
    explicit DeskClubsClient(VelmoraClient client) : base(std::move(client)) {}

    // GET v1/clubs; the rides split into coming and past at `now`.
    QCoro::Task<std::vector<DeskClubOverview>> clubs(Date now, VelmoraSession session) const;

    // Lets the asking rider in (POST v1/clubs/{club}/requests/{rider}/accept) or turns the
    // request down (DELETE v1/clubs/{club}/requests/{rider}). Ids outside the safe set fail
    // before any traffic.
    QCoro::Task<> answer(std::string clubID, std::string memberID, bool accept, VelmoraSession session) const;

    // POST v1/clubs with the club's name, place, about (null when absent) and colour; the club
    // made, as of `now`.
    QCoro::Task<DeskClubOverview> createClub(std::string name, std::string place, std::optional<std::string> about,
                                             uint32_t color, Date now, VelmoraSession session) const;
    // POST v1/clubs/join with a normalised code; the name of the club asked.
    QCoro::Task<std::string> joinClub(std::string code, VelmoraSession session) const;
    // A refusal that names its code fails as a DeskSocialRefusal; other failures as
    // `VelmoraClient::validate` maps them.
    static void check(const VelmoraClient::Reply& reply);

    // One wire club; the signed-in rider (`me`) among its members is the "me" entry.
    static DeskClubOverview club(const Json& wire, const std::string& me, Date now);
    // One wire member or asking rider: roles other than owner and admin read as member.
    static DeskClubMember member(const Json& wire, const std::string& me);

private:
    VelmoraClient base;
};

} // namespace tarvik
