/*
 * Builds a workout row from JSON with aggregate initialisation, which matches by position, so the
 * reads must follow the struct's field order.
 */
#include "foundation/Json.h"
#include "library/AccountWorkoutRow.h"

namespace tarvik {

AccountWorkoutRow AccountWorkoutRow::fromJson(const Json& j)
{
    return {json::get<std::string>(j, "id"),
            json::get<std::string>(j, "kind"),
            json::getOptional<std::string>(j, "filename"),
            json::get<std::string>(j, "content"),
            json::getOptional<std::string>(j, "visibility"),
            json::getOptional<std::string>(j, "libraryWorkoutId")};
}

} // namespace tarvik
