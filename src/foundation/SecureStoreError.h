#pragma once

#include "foundation/Error.h"

#include <cstdint>
#include <string>

namespace tarvik {

// A failure of the keychain behind a SecureStringStore, carrying the keychain status code.
// "Item not found" is never one of these: reads give nothing and removals succeed instead.
class SecureStoreError : public Error {
public:
    enum class Kind {
        keychain,
        keyringGone, // the keyring's service went away while it asked the rider something
    };

    static SecureStoreError keychain(std::int32_t status) { return SecureStoreError(Kind::keychain, status); }
    // Carries `status` (the keychain's "not available") for callers that look at the status.
    static SecureStoreError keyringGone(std::int32_t status) { return SecureStoreError(Kind::keyringGone, status); }

    Kind kind() const { return errorKind; }
    std::int32_t status() const { return statusCode; }

    // "Secure storage could not be accessed (<status>)." with the status as a signed decimal; for
    // keyringGone, what happened.
    std::string description() const override;
    static constexpr const char* keyringGoneText =
        "The keyring closed while it was asking for your password, so nothing was saved. Try again.";

private:
    SecureStoreError(Kind kind, std::int32_t status) : errorKind(kind), statusCode(status) {}

    Kind errorKind;
    std::int32_t statusCode;
};

} // namespace tarvik
