#pragma once

#include "account/VelmoraSession.h"
#include "foundation/CancelToken.h"
#include "integrations/RideIntegration.h"

#include <QUrl>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>

namespace tarvik {

class BrowserAuthenticating;
class VelmoraClient;

// The browser connect of one service: an authorisation-code flow with proof key between the
// system browser, the account backend and the service. The app starts it, opens the service's
// page, checks the callback that returns to its own scheme and hands the code with its verifier
// to the backend; it stores nothing. Main thread.
struct IntegrationConnect {
    // Returns once the backend accepted the code; throws otherwise: the backend's failures, the
    // browser's (CancellationError when the rider gives it up), the kind's unverified-sign-in
    // text for a callback that fails the check, and the account-changed error when `current` no
    // longer gives `session` once the browser returns (no code is sent then). A cancelled `token`
    // ends the browser's wait and sends no code either: the rider has left the connection.
    static QCoro::Task<> connect(RideIntegration kind, VelmoraSession session,
                                 std::function<std::optional<VelmoraSession>()> current,
                                 const VelmoraClient& client, BrowserAuthenticating& authenticator,
                                 CancelToken token = {});

    // The code of a callback to exactly the kind's callback address that carries one "state"
    // equal to `expectedState`, no "error" and one "code" of 43 unpadded base64url characters;
    // throws the kind's unverified-sign-in text otherwise.
    static std::string completionCode(RideIntegration kind, const QUrl& callback, const std::string& expectedState);

    // "The Strava sign-in response could not be verified. Please try again." and its kin.
    static std::string unverifiedSignIn(RideIntegration kind);
};

} // namespace tarvik
