/*
 * Reads the club, then its members and join requests, so an error in any of them ends the whole
 * read with no partial result.
 */
#include "events/DeskAPIClubDetail.h"

#include "account/VelmoraWire.h"
#include "foundation/Json.h"

namespace tarvik {

DeskAPIClubDetail DeskAPIClubDetail::fromJson(const Json& j)
{
    DeskAPIClubDetail detail;
    const Json club = json::get<Json>(j, "club");
    try {
        detail.club = DeskAPIClub::fromJson(club);
    } catch (const JsonError& error) {
        // Adds the outer key, so the error for a missing name points into "club".
        throw error.insideKey("club");
    }
    detail.members = velmorawire::getArray(j, "members", [](const Json& m) { return DeskAPIMember::fromJson(m); });
    detail.requests = velmorawire::getArray(j, "requests", [](const Json& p) { return DeskAPIPerson::fromJson(p); });
    return detail;
}

} // namespace tarvik
