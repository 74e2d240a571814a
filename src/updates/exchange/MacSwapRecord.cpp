/*
 * Converts a swap record to a JSON object and back, with the same three keys in both directions so
 * that a written record can be read again.
 */
#include "foundation/Json.h"
#include "updates/exchange/MacSwapRecord.h"

namespace tarvik {

Json MacSwapRecord::toJson() const
{
    Json json = Json::object();
    json::put(json, "nonce", nonce);
    json::put(json, "toVersion", toVersion);
    json::put(json, "swappedAt", swappedAt);
    return json;
}

MacSwapRecord MacSwapRecord::fromJson(const Json& json)
{
    return {json::get<std::string>(json, "nonce"), json::get<UpdateVersion>(json, "toVersion"),
            json::get<double>(json, "swappedAt")};
}

} // namespace tarvik
