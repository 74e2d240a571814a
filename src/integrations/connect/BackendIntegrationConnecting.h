#pragma once

#include "integrations/connect/IntegrationConnecting.h"

#include <functional>
#include <memory>

namespace tarvik {

class BrowserAuthenticating;
class VelmoraClient;

// Connecting a service through the account backend: the account's connection from its
// integrations snapshot, and the browser connect with proof key (IntegrationConnect) that checks
// the callback's state and that the account is still the signed-in one when the browser returns.
// Main thread.
class BackendIntegrationConnecting final : public IntegrationConnecting {
public:
    // `current` gives the signed-in session of the moment.
    BackendIntegrationConnecting(std::shared_ptr<VelmoraClient> client, std::shared_ptr<BrowserAuthenticating> browser,
                                 std::function<std::optional<VelmoraSession>()> current);

    QCoro::Task<std::optional<std::string>> connectionState(RideIntegration kind, VelmoraSession session) override;
    QCoro::Task<> connect(RideIntegration kind, VelmoraSession session) override;

private:
    std::shared_ptr<VelmoraClient> client;
    std::shared_ptr<BrowserAuthenticating> browser;
    std::function<std::optional<VelmoraSession>()> current;
};

} // namespace tarvik
