/*
 * Runs the browser round trips of sign-in and of service connections, and makes and checks the
 * values that tie a callback to its request. Random bytes and SHA-256 digests both pass through
 * one base64url step. A sign-in waits on `BrowserCallback`, then has its callback URL parsed
 * strictly before a code comes out, while a service connection hands its URL back unparsed.
 * Failures of either wait go through one mapping, so callers meet a cancellation or a
 * `VelmoraSyncError`.
 */
#include "account/client/VelmoraWebSignIn.h"

#include "account/VelmoraSyncError.h"
#include "account/client/BrowserCallback.h"
#include "foundation/Base64.h"
#include "foundation/CancellationError.h"
#include "foundation/Sha256.h"

#include <QUrlQuery>

#include <openssl/rand.h>

namespace tarvik {

namespace {

// Padding is dropped as well as the two characters swapped: 32 bytes encode to 44 characters
// ending in one '=', which leaves 43.
std::string base64url(const Data& bytes)
{
    std::string text = base64::encode(bytes);
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '+')
            out += '-';
        else if (c == '/')
            out += '_';
        else if (c != '=')
            out += c;
    }
    return out;
}

// 43 is the length `base64url` gives for 32 bytes. The ranges are compared as UTF-16 units, so
// letters and digits outside ASCII fail.
bool codeShaped(const QString& value)
{
    if (value.size() != 43)
        return false;
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_';
        if (!ok)
            return false;
    }
    return true;
}

// Cancellations pass, the account errors pass, anything else is one text.
[[noreturn]] void rethrowMapped(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const CancellationError&) {
        throw;
    } catch (const VelmoraSyncError&) {
        throw;
    } catch (...) {
        throw VelmoraSyncError::message("Sign-in could not be completed. Try again.");
    }
}

} // namespace

std::string VelmoraWebSignIn::randomValue()
{
    Data bytes(32);
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw VelmoraSyncError::message("Could not prepare secure sign-in. Try again.");
    return base64url(bytes);
}

std::string VelmoraWebSignIn::challenge(const std::string& verifier)
{
    // The digest covers the verifier's text, its 43 characters, not the 32 bytes they encode.
    const auto digest = Sha256::of(verifier);
    return base64url(Data(digest.begin(), digest.end()));
}

std::string VelmoraWebSignIn::authorizationCode(const QUrl& url, const std::string& expectedState)
{
    const auto mismatch = [] { return VelmoraSyncError::message("The sign-in response did not match this request. Try again."); };
    const auto notCompleted = [] { return VelmoraSyncError::message("Sign-in was not completed. Try again."); };
    if (url.scheme() != QLatin1String("tarvik") || url.host() != QLatin1String("auth") ||
        url.path() != QLatin1String("/callback"))
        throw mismatch();
    if (!url.hasQuery())
        throw mismatch();
    const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
    // Counted because a name may repeat: `state` and `code` keep only the last value, so the
    // counts are what reject a duplicate.
    int states = 0, codes = 0, errors = 0;
    QString state, code;
    for (const auto& [name, value] : items) {
        if (name == QLatin1String("state")) {
            ++states;
            state = value;
        } else if (name == QLatin1String("code")) {
            ++codes;
            code = value;
        } else if (name == QLatin1String("error")) {
            ++errors;
        }
    }
    // State is judged before `error`, so a refusal that carries another request's state is
    // reported as a mismatch, not as this sign-in ending.
    if (states != 1 || state != QString::fromStdString(expectedState))
        throw mismatch();
    if (errors > 0 || codes != 1 || !codeShaped(code))
        throw notCompleted();
    return code.toStdString();
}

QCoro::Task<std::string> VelmoraWebSignIn::code(QUrl start, std::string state, CancelToken token)
{
    BrowserCallback::cancelPending();
    QUrl callback;
    std::exception_ptr failure;
    try {
        // `state` is converted, not moved, since `authorizationCode` compares against it again
        // after the wait.
        auto waiting = BrowserCallback::open(start, QStringLiteral("tarvik"), QStringLiteral("auth"),
                                             QString::fromStdString(state), token, ephemeral);
        callback = co_await waiting;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        rethrowMapped(failure);
    co_return authorizationCode(callback, state);
}

QCoro::Task<QUrl> PlatformBrowserAuthenticator::authenticate(QUrl url, QString callbackScheme, QString state, CancelToken token)
{
    QUrl callback;
    std::exception_ptr failure;
    try {
        // Here `state` can be moved, as nothing reads it after the wait.
        auto waiting = BrowserCallback::open(url, callbackScheme, QStringLiteral("integrations"), std::move(state), token);
        callback = co_await waiting;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        rethrowMapped(failure);
    co_return callback;
}

} // namespace tarvik
