/*
 * Reads and writes one person as a JSON object, with an optional image.
 */
#include "social/FriendPerson.h"

#include "account/VelmoraWire.h"

namespace tarvik {

Json FriendPerson::toJson() const
{
    Json j = Json::object();
    j["id"] = id;
    j["name"] = name;
    json::put(j, "image", image);
    return j;
}

FriendPerson FriendPerson::fromJson(const Json& j)
{
    // Checked before any key is looked up, so an array or a string is reported by its type.
    if (!j.is_object())
        throw JsonError("Expected an object but found " + json::typeName(j) + ".");
    return {json::get<std::string>(j, "id"), json::get<std::string>(j, "name"),
            velmorawire::getOptionalURL(j, "image")};
}

} // namespace tarvik
