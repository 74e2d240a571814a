/*
 * Builds a club record from one JSON object, taking the plain values directly and the counts and
 * logo through the deskapi readers, which check ranges and addresses.
 */
#include "events/DeskAPIClub.h"

#include "events/DeskAPIRead.h"
#include "foundation/Json.h"

namespace tarvik {

DeskAPIClub DeskAPIClub::fromJson(const Json& j)
{
    DeskAPIClub club;
    club.id = json::get<std::string>(j, "id");
    club.name = json::get<std::string>(j, "name");
    club.place = json::getOptional<std::string>(j, "place");
    club.about = json::getOptional<std::string>(j, "about");
    club.color = json::get<std::int64_t>(j, "color");
    club.logoUrl = deskapi::logoAddress(j, "logoUrl");
    club.memberCount = deskapi::count(j, "memberCount");
    club.role = json::get<std::string>(j, "role");
    club.code = json::get<std::string>(j, "code");
    // Left empty when the backend sends no number, so an absent count stays distinct from zero.
    club.requestCount = deskapi::optionalCount(j, "requestCount");
    club.ridingCount = deskapi::optionalCount(j, "ridingCount");
    return club;
}

} // namespace tarvik
