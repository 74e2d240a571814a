#include "foundation/Json.h"
#include "updates/UpdateTrustState.h"

#include <vector>

namespace tarvik {

Json UpdateTrustState::toJson() const
{
    Json json = Json::object();
    json::put(json, "keysetVersion", keysetVersion);
    json::put(json, "keysetDigest", keysetDigest);
    json::put(json, "releaseSequence", releaseSequence);
    json::put(json, "releaseDigest", releaseDigest);
    json::put(json, "revokedKeyIDs", std::vector<std::string>(revokedKeyIDs.begin(), revokedKeyIDs.end()));
    json::put(json, "keysetEnvelope", keysetEnvelope);
    json::put(json, "releaseEnvelope", releaseEnvelope);
    return json;
}

UpdateTrustState UpdateTrustState::fromJson(const Json& json)
{
    const auto revoked = json::get<std::vector<std::string>>(json, "revokedKeyIDs");
    return {
        json::get<std::int64_t>(json, "keysetVersion"),
        json::getOptional<std::string>(json, "keysetDigest"),
        json::get<std::int64_t>(json, "releaseSequence"),
        json::getOptional<std::string>(json, "releaseDigest"),
        std::set<std::string>(revoked.begin(), revoked.end()),
        json::getOptional<Data>(json, "keysetEnvelope"),
        json::getOptional<Data>(json, "releaseEnvelope"),
    };
}

} // namespace tarvik
