#pragma once

#include "account/VelmoraIntegrationConnection.h"
#include "integrations/RideIntegration.h"

#include <optional>
#include <string>

namespace tarvik {

// A service's connection as the backend reports it.
enum class IntegrationState { connected, reconnectRequired, notConnected };

// What a service's card shows: `velmoraRequired` while nobody is signed in.
enum class IntegrationConnectionStatus { loading, notConnected, connected, reconnectRequired, velmoraRequired };

// Exactly "connected" or "reconnect_required" (case-sensitive); anything else, or none, is not
// connected.
IntegrationState integrationState(const std::optional<std::string>& serverState);

// The first connection of the kind's provider in the snapshot's order; never one for Apple Health.
const VelmoraIntegrationConnection* integrationConnection(const VelmoraIntegrationSnapshot& snapshot,
                                                          RideIntegration kind);
// The kind's state in the snapshot.
IntegrationState integrationState(const VelmoraIntegrationSnapshot& snapshot, RideIntegration kind);

} // namespace tarvik
