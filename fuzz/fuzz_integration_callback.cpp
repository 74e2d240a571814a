// Fuzz target: the link a service's sign-in sends back to the app's own scheme, as the browser
// connect checks it. The first byte chooses the service, the next the state the connect expects;
// the rest is the link. A link is either refused with the service's unverified-sign-in text or
// gives a code of 43 base64url characters, and only from exactly the service's callback address
// with the expected state.
#include "FuzzInput.h"
#include "foundation/Error.h"
#include "integrations/RideIntegration.h"
#include "integrations/connect/IntegrationConnect.h"

#include <QUrl>
#include <QUrlQuery>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvik;
    fuzz::FuzzInput input(data, size);
    const auto kind = RideIntegration(input.byte() % 5);
    // A state as the connect makes one, or a short one the input may well repeat.
    const std::uint8_t stateLength = input.byte() % 48;
    const std::string expected = std::string(fuzz::FuzzInput::text(input.take(stateLength)));
    const QUrl callback(QString::fromUtf8(fuzz::FuzzInput::text(input.rest())));
    std::string code;
    try {
        code = IntegrationConnect::completionCode(kind, callback, expected);
    } catch (const Error& error) {
        if (error.description() != IntegrationConnect::unverifiedSignIn(kind))
            fuzz::fail("a refused link with another text than the service's");
        return 0;
    }
    if (code.size() != 43)
        fuzz::fail("a code of another length");
    for (const char c : code) {
        const bool base64url = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!base64url)
            fuzz::fail("a code with a character outside base64url");
    }
    if (expected.empty())
        fuzz::fail("a link taken without an expected state");
    const QUrl address = callback.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    if (address.toString(QUrl::FullyEncoded).toStdString() != callbackURL(kind))
        fuzz::fail("a link taken from another address than the service's callback");
    const QUrlQuery query(callback);
    if (query.allQueryItemValues(QStringLiteral("state"), QUrl::FullyDecoded) != QStringList {QString::fromStdString(expected)})
        fuzz::fail("a link taken without exactly the expected state");
    return 0;
}
