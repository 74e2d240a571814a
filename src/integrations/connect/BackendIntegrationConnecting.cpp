#include "integrations/connect/BackendIntegrationConnecting.h"

#include "account/VelmoraSyncError.h"
#include "account/client/VelmoraClient.h"
#include "account/client/VelmoraWebSignIn.h"
#include "integrations/IntegrationState.h"
#include "integrations/connect/IntegrationConnect.h"

namespace tarvik {

BackendIntegrationConnecting::BackendIntegrationConnecting(std::shared_ptr<VelmoraClient> client,
                                                           std::shared_ptr<BrowserAuthenticating> browser,
                                                           std::function<std::optional<VelmoraSession>()> current)
    : client(std::move(client)), browser(std::move(browser)), current(std::move(current))
{
}

QCoro::Task<std::optional<std::string>> BackendIntegrationConnecting::connectionState(RideIntegration kind, VelmoraSession session)
{
    // Each call made before it is awaited: no temporaries in an await.
    auto call = client->integrationSnapshot(std::move(session));
    const VelmoraIntegrationSnapshot snapshot = co_await call;
    if (const auto* connection = integrationConnection(snapshot, kind))
        co_return connection->status;
    co_return std::nullopt;
}

QCoro::Task<> BackendIntegrationConnecting::connect(RideIntegration kind, VelmoraSession session)
{
    if (!browser)
        throw VelmoraSyncError::message("Could not open the browser. Try again.");
    auto flow = IntegrationConnect::connect(kind, std::move(session), current, *client, *browser);
    co_await flow;
}

} // namespace tarvik
