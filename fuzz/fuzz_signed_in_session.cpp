// Fuzz target: the signed-in account's session as a launch reads it back from the keyring. A text
// that loads is a usable session that writes itself back and loads again to the same session;
// anything else is refused as a sign-in to do again, never another failure.
#include "FuzzInput.h"
#include "RecordRoundTrip.h"
#include "account/VelmoraSession.h"
#include "foundation/Error.h"
#include "foundation/InMemorySecureStringStore.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvik;
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::roundTrip<VelmoraSession>(text);
    InMemorySecureStringStore keyring;
    keyring.write(VelmoraSession::key, text);
    std::optional<VelmoraSession> session;
    try {
        session = VelmoraSession::load(keyring);
    } catch (const Error&) {
        return 0; // fallback: not a session: the rider signs in again
    }
    if (!session) {
        if (!text.empty())
            fuzz::fail("a stored text reads as no session at all");
        return 0;
    }
    if (!session->isUsable())
        fuzz::fail("a loaded session has no token or account");
    session->save(keyring);
    if (VelmoraSession::load(keyring) != session)
        fuzz::fail("a saved session loads as another");
    return 0;
}
