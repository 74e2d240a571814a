#pragma once

#include "foundation/JsonFwd.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// One connected service as the integrations snapshot lists it.
struct VelmoraIntegrationConnection {
    std::string provider;
    std::string status; // "state" when present, else "status"
    std::optional<std::string> accountName;

    bool operator==(const VelmoraIntegrationConnection&) const = default;
    static VelmoraIntegrationConnection fromJson(const Json& j);
};

// The reply of "v1/integrations/snapshot": the connections and the offered providers.
struct VelmoraIntegrationSnapshot {
    std::vector<VelmoraIntegrationConnection> connections;
    std::optional<std::vector<std::string>> catalog; // the offers' providers

    bool operator==(const VelmoraIntegrationSnapshot&) const = default;
    static VelmoraIntegrationSnapshot fromJson(const Json& j);
};

} // namespace tarvik
