/*
 * Converts the two lists of pending requests to and from one JSON object, leaving each entry to
 * FriendPerson.
 */
#include "social/FriendRequests.h"

#include "account/VelmoraWire.h"

namespace tarvik {

Json FriendRequests::toJson() const
{
    Json j = Json::object();
    // Set before the loop, so an empty list is still written as []; fromJson refuses a record
    // without the key.
    j["incoming"] = Json::array();
    for (const auto& p : incoming)
        j["incoming"].push_back(p.toJson());
    j["outgoing"] = Json::array();
    for (const auto& p : outgoing)
        j["outgoing"].push_back(p.toJson());
    return j;
}

FriendRequests FriendRequests::fromJson(const Json& j)
{
    if (!j.is_object())
        throw JsonError("Expected an object but found " + json::typeName(j) + ".");
    return {velmorawire::getArray(j, "incoming", FriendPerson::fromJson),
            velmorawire::getArray(j, "outgoing", FriendPerson::fromJson)};
}

} // namespace tarvik
