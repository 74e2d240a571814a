#pragma once

#include "integrations/IntegrationState.h"

#include <optional>
#include <string>

namespace tarvik {

// The state of a service's tile, one per connection status (the sign-in one asks for the
// product account).
enum class IntegrationTileState { loading, connected, signInRequired, notConnected, reconnectRequired };

IntegrationTileState integrationTileState(IntegrationConnectionStatus status);

// The title of the tile's action button: none while loading or connected, else "Sign in",
// "Connect" or "Reconnect" in the current language.
std::optional<std::string> actionTitle(IntegrationTileState state);

} // namespace tarvik
