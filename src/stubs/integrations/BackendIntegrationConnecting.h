#pragma once

#include "stubs/IntegrationConnecting.h"

#include <memory>

namespace tarvik {

class BrowserAuthenticating;
class VelmoraClient;

// Connecting a service through the account backend: the account's connections from its
// integrations snapshot; the connect flow asks the backend for the service's authorisation page
// (with a PKCE challenge), lets the rider approve in the browser until the app's callback, and
// hands the callback's code and the verifier back to the backend. Main thread.
class BackendIntegrationConnecting final : public IntegrationConnecting {
public:
    BackendIntegrationConnecting(std::shared_ptr<VelmoraClient> client, std::shared_ptr<BrowserAuthenticating> browser);

    QCoro::Task<std::optional<std::string>> connectionState(RideIntegration kind, VelmoraSession session) override;
    QCoro::Task<> connect(RideIntegration kind, VelmoraSession session) override;

    // Where the browser returns to.
    static constexpr const char* callbackScheme = "tarvik";

private:
    std::shared_ptr<VelmoraClient> client;
    std::shared_ptr<BrowserAuthenticating> browser;
};

} // namespace tarvik
