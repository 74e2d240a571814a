/*
 * Maps a service's connection status to the state its tile shows, and that state to the title of
 * its action button. Both steps are pure switches: the status goes in first, and its result is
 * what actionTitle() takes.
 */
#include "integrations/connect/IntegrationTileState.h"

#include "foundation/StringTable.h"

namespace tarvik {

IntegrationTileState integrationTileState(IntegrationConnectionStatus status)
{
    switch (status) {
    case IntegrationConnectionStatus::loading: return IntegrationTileState::loading;
    case IntegrationConnectionStatus::connected: return IntegrationTileState::connected;
    case IntegrationConnectionStatus::velmoraRequired: return IntegrationTileState::signInRequired;
    case IntegrationConnectionStatus::notConnected: return IntegrationTileState::notConnected;
    case IntegrationConnectionStatus::reconnectRequired: return IntegrationTileState::reconnectRequired;
    }
    // Reached just for a value outside the enumerators; it shows as loading, which actionTitle()
    // gives no button.
    return IntegrationTileState::loading;
}

std::optional<std::string> actionTitle(IntegrationTileState state)
{
    switch (state) {
    case IntegrationTileState::loading:
    case IntegrationTileState::connected: return std::nullopt;
    case IntegrationTileState::signInRequired: return localizedText("Sign in");
    case IntegrationTileState::notConnected: return localizedText("Connect");
    case IntegrationTileState::reconnectRequired: return localizedText("Reconnect");
    }
    // As above, a value outside the enumerators gets no button.
    return std::nullopt;
}

} // namespace tarvik
