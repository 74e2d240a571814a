/*
 * Reads one service's connection status from the account's snapshot, and runs the browser round
 * trip that makes a new connection. Both methods are coroutines, and an error in any awaited step
 * leaves through the task, so the later steps do not run.
 */
#include "stubs/integrations/BackendIntegrationConnecting.h"

#include "account/VelmoraSyncError.h"
#include "account/client/VelmoraClient.h"
#include "account/client/VelmoraWebSignIn.h"

#include <QUrlQuery>

namespace tarvik {

BackendIntegrationConnecting::BackendIntegrationConnecting(std::shared_ptr<VelmoraClient> client,
                                                           std::shared_ptr<BrowserAuthenticating> browser)
    : client(std::move(client)), browser(std::move(browser))
{
}

QCoro::Task<std::optional<std::string>> BackendIntegrationConnecting::connectionState(RideIntegration kind, VelmoraSession session)
{
    const auto name = provider(kind);
    // Each call made before it is awaited: no temporaries in an await.
    auto call = client->integrationSnapshot(std::move(session));
    const VelmoraIntegrationSnapshot snapshot = co_await call;
    // The first connection of that provider wins. A kind without a provider name matches nothing
    // and gives none.
    for (const auto& connection : snapshot.connections)
        if (name && connection.provider == *name)
            co_return connection.status;
    co_return std::nullopt;
}

QCoro::Task<> BackendIntegrationConnecting::connect(RideIntegration kind, VelmoraSession session)
{
    // Kept in this coroutine until the last step: the backend first sees only the challenge, and
    // the verifier then proves that both requests come from the same flow.
    const std::string verifier = VelmoraWebSignIn::randomValue();
    const std::string returnTo = std::string(callbackScheme) + "://integrations/" + rawValue(kind);
    // The session is not moved here, as completing the connection still needs it.
    auto asking = client->integrationAuthorizationURL(kind, returnTo, VelmoraWebSignIn::challenge(verifier), session);
    const QUrl page = co_await asking;
    auto approving = browser->authenticate(page, QString::fromLatin1(callbackScheme));
    const QUrl callback = co_await approving;
    // Only our own callback with a code completes the connection.
    const QString code = QUrlQuery(callback).queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    if (callback.scheme() != QLatin1String(callbackScheme) || code.isEmpty())
        throw VelmoraSyncError::message("The connection could not be completed. Try again.");
    auto completing = client->completeIntegration(kind, code.toStdString(), verifier, std::move(session));
    co_await completing;
}

} // namespace tarvik
