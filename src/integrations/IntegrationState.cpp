/*
 * Reduces the backend's connection records to one state per service: the kind gives a provider id,
 * the id finds a record, and the record's status text gives the state.
 */
#include "integrations/IntegrationState.h"

namespace tarvik {

IntegrationState integrationState(const std::optional<std::string>& serverState)
{
    // An empty optional equals no string, so none falls through to the last return.
    if (serverState == "connected")
        return IntegrationState::connected;
    if (serverState == "reconnect_required")
        return IntegrationState::reconnectRequired;
    return IntegrationState::notConnected;
}

// The result points into `snapshot`, so it must not outlive it or be used after its connections
// change.
const VelmoraIntegrationConnection* integrationConnection(const VelmoraIntegrationSnapshot& snapshot,
                                                          RideIntegration kind)
{
    const auto id = provider(kind);
    if (!id)
        return nullptr;
    for (const auto& connection : snapshot.connections)
        if (connection.provider == *id)
            return &connection;
    return nullptr;
}

IntegrationState integrationState(const VelmoraIntegrationSnapshot& snapshot, RideIntegration kind)
{
    const auto* connection = integrationConnection(snapshot, kind);
    // No record and an unknown status end in the same state.
    return integrationState(connection ? std::optional<std::string>(connection->status) : std::nullopt);
}

} // namespace tarvik
