#pragma once

#include "foundation/SecureStringStore.h"

#include <memory>
#include <string>

namespace tarvik {

// The anonymous, random identifier of this installation, kept under "install_id_v1". The
// per-process services build it over the unscoped keychain store, so every rider of this
// computer's user shares one identifier across restarts and rider switches.
struct InstallIdentity {
    static constexpr const char* key = "install_id_v1";

    std::shared_ptr<SecureStringStore> secureStore;

    // The stored identifier trimmed of white space and line breaks (the stored text is left as
    // it is). When nothing usable is stored, a new lower-case UUID is stored and returned.
    // Throws whatever the store's read or write throws; nothing is returned then.
    std::string identifier() const;
};

} // namespace tarvik
