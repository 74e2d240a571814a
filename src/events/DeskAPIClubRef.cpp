/*
 * Reads the four fields in the order the struct declares them, which the positional braces depend
 * on.
 */
#include "events/DeskAPIClubRef.h"

#include "events/DeskAPIRead.h"
#include "foundation/Json.h"

namespace tarvik {

DeskAPIClubRef DeskAPIClubRef::fromJson(const Json& j)
{
    return {json::get<std::string>(j, "id"), json::get<std::string>(j, "name"), json::get<std::int64_t>(j, "color"),
            deskapi::logoAddress(j, "logoUrl")};
}

} // namespace tarvik
