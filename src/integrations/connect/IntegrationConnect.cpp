#include "integrations/connect/IntegrationConnect.h"

#include "account/VelmoraSyncError.h"
#include "account/client/VelmoraClient.h"
#include "account/client/VelmoraWebSignIn.h"
#include "foundation/CancellationError.h"

#include <QUrlQuery>

namespace tarvik {

namespace {

bool base64url(const QString& code)
{
    for (const QChar c : code) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

std::string IntegrationConnect::unverifiedSignIn(RideIntegration kind)
{
    if (kind == RideIntegration::appleHealth)
        return "Sign-in was not completed. Try again.";
    return "The " + title(kind) + " sign-in response could not be verified. Please try again.";
}

std::string IntegrationConnect::completionCode(RideIntegration kind, const QUrl& callback, const std::string& expectedState)
{
    const auto refuse = [kind] { return VelmoraSyncError::message(unverifiedSignIn(kind)); };
    if (callback.scheme().isEmpty() || callback.host().isEmpty())
        throw refuse();
    // The whole address but its query and fragment: a user or port in it makes another address.
    const QString address = callback.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString(QUrl::FullyEncoded);
    if (address != QString::fromStdString(callbackURL(kind)))
        throw refuse();
    if (!callback.hasQuery())
        throw refuse();
    const QUrlQuery query(callback);
    const auto items = query.queryItems(QUrl::FullyDecoded);
    if (items.isEmpty())
        throw refuse();
    int states = 0, codes = 0;
    QString state, code;
    for (const auto& [name, value] : items) {
        if (name == QLatin1String("error"))
            throw refuse();
        if (name == QLatin1String("state")) {
            ++states;
            state = value;
        } else if (name == QLatin1String("code")) {
            ++codes;
            code = value;
        }
    }
    if (states != 1 || state.isEmpty() || state.toStdString() != expectedState)
        throw refuse();
    if (codes != 1 || code.isEmpty())
        throw refuse();
    if (code.size() != 43 || !base64url(code))
        throw refuse();
    return code.toStdString();
}

QCoro::Task<> IntegrationConnect::connect(RideIntegration kind, VelmoraSession session,
                                          std::function<std::optional<VelmoraSession>()> current,
                                          const VelmoraClient& client, BrowserAuthenticating& authenticator,
                                          CancelToken token)
{
    const std::string verifier = VelmoraWebSignIn::randomValue();
    const std::string challenge = VelmoraWebSignIn::challenge(verifier);
    QUrl page;
    try {
        auto asking = client.integrationAuthorizationURL(kind, callbackURL(kind), challenge, session);
        page = co_await asking;
    } catch (const VelmoraSyncError& error) {
        using K = VelmoraSyncError::Kind;
        if (kind == RideIntegration::discord && (error.kind() == K::activityNotFound || error.kind() == K::temporarilyUnavailable))
            throw VelmoraSyncError::message("tarvik can't connect to Discord right now. Try again later.");
        throw;
    }
    // The backend sends the challenge back as the callback's state: a link without it is not the
    // answer to this connection.
    auto approving = authenticator.authenticate(page, QStringLiteral("tarvik"), QString::fromStdString(challenge), token);
    const QUrl callback = co_await approving;
    // Given up while the browser was open: the code of a connection the rider left is not sent.
    if (token.isCancelled())
        throw CancellationError();
    const std::string code = completionCode(kind, callback, challenge);
    const std::optional<VelmoraSession> now = current ? current() : std::nullopt;
    if (!now || *now != session)
        throw VelmoraSyncError::accountChanged();
    auto completing = client.completeIntegration(kind, code, verifier, session);
    co_await completing;
}

} // namespace tarvik
