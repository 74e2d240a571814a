#pragma once

#include "account/VelmoraSession.h"
#include "integrations/RideIntegration.h"

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

namespace tarvik {

// What connecting a service needs of the account: the state of the account's connection of it
// ("connected", "reconnect_required", ...; none when it has none) and the service's browser
// connect flow. BackendIntegrationConnecting is the live one.
class IntegrationConnecting {
public:
    virtual ~IntegrationConnecting() = default;
    // Throws the backend's failure.
    virtual QCoro::Task<std::optional<std::string>> connectionState(RideIntegration kind, VelmoraSession session) = 0;
    // Throws CancellationError when the rider gives the browser up, the failure otherwise.
    virtual QCoro::Task<> connect(RideIntegration kind, VelmoraSession session) = 0;
};

} // namespace tarvik
