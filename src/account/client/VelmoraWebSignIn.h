#pragma once

#include "foundation/CancelToken.h"

#include <QUrl>

#include <qcoro/qcorotask.h>

#include <string>

namespace tarvik {

// PKCE values (RFC 7636, S256), the check of a sign-in callback, and the browser sign-in that
// returns an authorisation code. The sign-in pages keep one; its one setting is `ephemeral`.
class VelmoraWebSignIn {
public:
    // 32 secure random bytes in base64url without padding (43 characters). Fails with "Could not
    // prepare secure sign-in. Try again." when the random source fails.
    static std::string randomValue();
    // The S256 challenge of a verifier.
    static std::string challenge(const std::string& verifier);
    // The code of a "tarvik://auth/callback?state=...&code=..." URL carrying `expectedState`.
    static std::string authorizationCode(const QUrl& url, const std::string& expectedState);

    // Opens `start` in the browser and returns the code of its callback.
    QCoro::Task<std::string> code(QUrl start, std::string state, CancelToken token = {});

    // The sign-in opens in a private window of the browser (where it has one), so that it meets
    // no session another rider of this computer left there.
    bool ephemeral = false;
};

// The browser round trip of a service connection; the callback URL is the result. Only a callback
// that carries `state` ends it: any other link of the scheme leaves the round trip waiting.
class BrowserAuthenticating {
public:
    virtual ~BrowserAuthenticating() = default;
    // A cancelled `token` ends the wait with a CancellationError: a connection the rider has left
    // takes no callback that comes later.
    virtual QCoro::Task<QUrl> authenticate(QUrl url, QString callbackScheme, QString state, CancelToken token = {}) = 0;
};

class PlatformBrowserAuthenticator final : public BrowserAuthenticating {
public:
    QCoro::Task<QUrl> authenticate(QUrl url, QString callbackScheme, QString state, CancelToken token = {}) override;
};

} // namespace tarvik
