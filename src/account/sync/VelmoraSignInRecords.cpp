/*
 * Turns the sign-in link and invitation records into JSON and back. Each toJson and fromJson pair
 * must use the same keys, and renaming one would make records saved earlier unreadable.
 */
#include "account/sync/VelmoraSignInRecords.h"
#include "foundation/Json.h"

namespace tarvik {

Json VelmoraPendingSignInLink::toJson() const
{
    Json j = Json::object();
    json::put(j, "state", state);
    json::put(j, "verifier", verifier);
    json::put(j, "email", email);
    json::put(j, "sent", sent);
    json::put(j, "poll", poll);
    return j;
}

VelmoraPendingSignInLink VelmoraPendingSignInLink::fromJson(const Json& j)
{
    // The values are matched to the fields by position, and the first three are all strings, so a
    // swap would compile unnoticed. Only poll may be absent.
    return {json::get<std::string>(j, "state"), json::get<std::string>(j, "verifier"), json::get<std::string>(j, "email"),
            json::get<Date>(j, "sent"), json::getOptional<VelmoraSignInPoll>(j, "poll")};
}

Json VelmoraInviteState::toJson() const
{
    Json j = Json::object();
    json::put(j, "email", email);
    json::put(j, "waitlisted", waitlisted);
    return j;
}

VelmoraInviteState VelmoraInviteState::fromJson(const Json& j)
{
    return {json::get<std::string>(j, "email"), json::get<bool>(j, "waitlisted")};
}

Json VelmoraSavedInvite::toJson() const
{
    Json j = Json::object();
    json::put(j, "account", account);
    json::put(j, "state", state);
    return j;
}

VelmoraSavedInvite VelmoraSavedInvite::fromJson(const Json& j)
{
    return {json::get<std::string>(j, "account"), json::get<VelmoraInviteState>(j, "state")};
}

} // namespace tarvik
