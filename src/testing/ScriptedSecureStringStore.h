#pragma once

#include "foundation/InMemorySecureStringStore.h"
#include "foundation/SecureStringStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// A secure store whose reads, writes and removes fail on demand with a keychain status: the
// locked, denied or broken keyring in a test. Everything else goes to `values`.
class ScriptedSecureStringStore final : public SecureStringStore {
public:
    std::optional<std::string> read(std::string_view key) override;
    void write(std::string_view key, std::string_view value) override;
    void remove(std::string_view key) override;

    // Every operation fails with `status` from now on (a keyring that stays locked).
    void lock(std::int32_t status);

    InMemorySecureStringStore values;

    bool failsReads = false;
    bool failsWrites = false;
    bool failsRemoves = false;

    // The statuses the live store reports for a locked keyring and for a refused write.
    std::int32_t readStatus = -25308;
    std::int32_t writeStatus = -25293;
    std::int32_t removeStatus = -25308;
};

} // namespace tarvik
