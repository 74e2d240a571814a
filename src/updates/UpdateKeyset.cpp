/*
 * Converts a keyset and its release keys to and from JSON, one member at a time. Dates go through
 * UpdateJSON, so the strict UTC form holds for the keyset and for each key in it, and the first
 * member that cannot be read ends the whole read with an error.
 */
#include "updates/UpdateKeyset.h"

#include "foundation/Json.h"
#include "updates/UpdateJSON.h"

namespace tarvik {

Json UpdateKeyset::ReleaseKey::toJson() const
{
    Json json = Json::object();
    json::put(json, "keyID", keyID);
    json::put(json, "publicKey", publicKey);
    UpdateJSON::putDate(json, "notBefore", notBefore);
    UpdateJSON::putDate(json, "notAfter", notAfter);
    return json;
}

UpdateKeyset::ReleaseKey UpdateKeyset::ReleaseKey::fromJson(const Json& json)
{
    // The values fill the struct by position. notBefore and notAfter have the same type, so
    // swapping them would compile and reverse the window.
    return {
        json::get<std::string>(json, "keyID"),
        json::get<Data>(json, "publicKey"),
        UpdateJSON::getDate(json, "notBefore"),
        UpdateJSON::getDate(json, "notAfter"),
    };
}

Json UpdateKeyset::toJson() const
{
    Json json = Json::object();
    json::put(json, "purpose", purpose);
    json::put(json, "schema", schema);
    json::put(json, "version", version);
    UpdateJSON::putDate(json, "issuedAt", issuedAt);
    UpdateJSON::putDate(json, "expiresAt", expiresAt);
    json::put(json, "keys", keys);
    json::put(json, "revoked", revoked);
    return json;
}

UpdateKeyset UpdateKeyset::fromJson(const Json& json)
{
    // Must follow the declaration order; schema and version are both std::int64_t and would swap
    // unnoticed. Keys not named here are ignored, so they are gone when the keyset is written
    // back.
    return {
        json::get<std::string>(json, "purpose"),
        json::get<std::int64_t>(json, "schema"),
        json::get<std::int64_t>(json, "version"),
        UpdateJSON::getDate(json, "issuedAt"),
        UpdateJSON::getDate(json, "expiresAt"),
        json::get<std::vector<ReleaseKey>>(json, "keys"),
        json::get<std::vector<std::string>>(json, "revoked"),
    };
}

} // namespace tarvik
