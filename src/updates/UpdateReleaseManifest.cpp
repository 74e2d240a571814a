/*
 * Converts a release manifest to and from JSON, with its dates in the strict UTC form of
 * UpdateJSON and its releases read as a list of UpdateRelease. Purpose, schema and dates are
 * carried as stated, without being judged here.
 */
#include "updates/UpdateReleaseManifest.h"

#include "updates/UpdateJSON.h"

namespace tarvik {

Json UpdateReleaseManifest::toJson() const
{
    Json json = Json::object();
    json::put(json, "purpose", purpose);
    json::put(json, "schema", schema);
    json::put(json, "sequence", sequence);
    UpdateJSON::putDate(json, "issuedAt", issuedAt);
    UpdateJSON::putDate(json, "expiresAt", expiresAt);
    json::put(json, "channel", channel);
    json::put(json, "releases", releases);
    return json;
}

UpdateReleaseManifest UpdateReleaseManifest::fromJson(const Json& json)
{
    // Values are matched by position: schema and sequence are both read as std::int64_t and the
    // two dates share a type, so a changed order could compile unnoticed.
    return {
        json::get<std::string>(json, "purpose"),
        json::get<std::int64_t>(json, "schema"),
        json::get<std::int64_t>(json, "sequence"),
        UpdateJSON::getDate(json, "issuedAt"),
        UpdateJSON::getDate(json, "expiresAt"),
        json::get<std::string>(json, "channel"),
        json::get<std::vector<UpdateRelease>>(json, "releases"),
    };
}

} // namespace tarvik
