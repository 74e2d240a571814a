/*
 * Converts the record of a staged update to and from JSON, with the keys of both directions kept
 * in step by hand.
 */
#include "updates/exchange/UpdateReadyRecord.h"

#include "updates/UpdateJSON.h"

namespace tarvik {

Json UpdateReadyRecord::toJson() const
{
    Json json = Json::object();
    json::put(json, "release", release);
    json::put(json, "fileName", fileName);
    json::put(json, "keysetEnvelope", keysetEnvelope);
    json::put(json, "releaseEnvelope", releaseEnvelope);
    UpdateJSON::putDate(json, "stagedAt", stagedAt);
    json::put(json, "platformStage", platformStage);
    return json;
}

UpdateReadyRecord UpdateReadyRecord::fromJson(const Json& json)
{
    // Filled by position: the two envelopes share one type, so swapping them would still compile
    // and exchange the signed documents.
    return {
        json::get<UpdateRelease>(json, "release"),
        json::get<std::string>(json, "fileName"),
        json::get<Data>(json, "keysetEnvelope"),
        json::get<Data>(json, "releaseEnvelope"),
        UpdateJSON::getDate(json, "stagedAt"),
        json::getOptional<std::string>(json, "platformStage"),
    };
}

} // namespace tarvik
