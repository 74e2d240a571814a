/*
 * Turns a swap record into JSON and back; the key names must stay alike in both methods, or
 * written records could no longer be read.
 */
#include "foundation/Json.h"
#include "updates/exchange/SwapRecord.h"

namespace tarvik {

Json SwapRecord::toJson() const
{
    Json json = Json::object();
    json::put(json, "nonce", nonce);
    json::put(json, "toVersion", toVersion);
    json::put(json, "swappedAt", swappedAt);
    return json;
}

SwapRecord SwapRecord::fromJson(const Json& json)
{
    return {json::get<std::string>(json, "nonce"), json::get<UpdateVersion>(json, "toVersion"),
            json::get<double>(json, "swappedAt")};
}

} // namespace tarvik
