/*
 * Decodes the integrations snapshot, running the connection reader over each element of
 * "connections" and reducing the catalog to its provider names.
 */
#include "account/VelmoraIntegrationConnection.h"

#include "account/VelmoraWire.h"
#include "foundation/JsonError.h"

namespace tarvik {

VelmoraIntegrationConnection VelmoraIntegrationConnection::fromJson(const Json& j)
{
    VelmoraIntegrationConnection c;
    c.provider = json::get<std::string>(j, "provider");
    c.accountName = json::getOptional<std::string>(j, "providerAccountName");
    // "state" wins when both members are there, and "status" is then not read at all; "status" is
    // required only without a "state".
    if (auto state = json::getOptional<std::string>(j, "state"))
        c.status = std::move(*state);
    else
        c.status = json::get<std::string>(j, "status");
    return c;
}

VelmoraIntegrationSnapshot VelmoraIntegrationSnapshot::fromJson(const Json& j)
{
    VelmoraIntegrationSnapshot s;
    s.connections = velmorawire::getArray(j, "connections", VelmoraIntegrationConnection::fromJson);
    // A missing or null catalog stays empty as an optional, while [] gives a present but empty
    // list, so callers can tell the two apart. One offer without a provider fails the whole
    // snapshot.
    if (const auto catalog = j.find("catalog"); catalog != j.end() && !catalog->is_null()) {
        if (!catalog->is_array())
            throw JsonError("Expected an array.", "catalog");
        std::vector<std::string> providers;
        for (const auto& offer : *catalog)
            providers.push_back(json::get<std::string>(offer, "provider"));
        s.catalog = std::move(providers);
    }
    return s;
}

} // namespace tarvik
