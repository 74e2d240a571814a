/*
 * Converts the hand-over from app to helper into a JSON object and back. Both methods spell the
 * same nine keys, so a renamed or retyped field has to change in both.
 */
#include "updates/InstallRequest.h"

#include "foundation/Json.h"
#include "updates/UpdateJSON.h"

namespace tarvik {

Json InstallRequest::toJson() const
{
    Json json = Json::object();
    json::put(json, "nonce", nonce);
    json::put(json, "appPID", appPID);
    json::put(json, "version", version);
    json::put(json, "artifactFileName", artifactFileName);
    json::put(json, "artifactSHA256", artifactSHA256);
    json::put(json, "keysetEnvelope", keysetEnvelope);
    json::put(json, "releaseEnvelope", releaseEnvelope);
    json::put(json, "relaunch", relaunch);
    UpdateJSON::putDate(json, "createdAt", createdAt);
    return json;
}

// Looks up just the keys it knows, so additional ones are ignored.
InstallRequest InstallRequest::fromJson(const Json& json)
{
    // Filled by position: exchanging the file name with the digest, or one envelope with the
    // other, would compile and read without an error.
    return {
        json::get<std::string>(json, "nonce"),
        json::get<std::int32_t>(json, "appPID"),
        json::get<UpdateVersion>(json, "version"),
        json::get<std::string>(json, "artifactFileName"),
        json::get<std::string>(json, "artifactSHA256"),
        json::get<Data>(json, "keysetEnvelope"),
        json::get<Data>(json, "releaseEnvelope"),
        json::get<bool>(json, "relaunch"),
        UpdateJSON::getDate(json, "createdAt"),
    };
}

} // namespace tarvik
