/*
 * Reads a club member, where the optional "riding" object tells by its presence alone that the
 * member is riding now.
 */
#include "events/DeskAPIMember.h"

#include "account/VelmoraWire.h"
#include "foundation/Json.h"

namespace tarvik {

DeskAPIMember DeskAPIMember::fromJson(const Json& j)
{
    DeskAPIMember member;
    member.id = json::get<std::string>(j, "id");
    member.name = json::get<std::string>(j, "name");
    member.image = velmorawire::getOptionalURL(j, "image");
    member.role = json::get<std::string>(j, "role");
    if (const auto riding = json::getOptional<Json>(j, "riding")) {
        // An empty object is valid and means riding without a course. The type check stands before
        // the try because its error already names "riding", which the catch would add again.
        if (!riding->is_object())
            throw JsonError("Expected an object but found " + json::typeName(*riding) + ".", "riding");
        try {
            member.riding = Riding {json::getOptional<std::string>(*riding, "course")};
        } catch (const JsonError& error) {
            throw error.insideKey("riding");
        }
    }
    return member;
}

} // namespace tarvik
