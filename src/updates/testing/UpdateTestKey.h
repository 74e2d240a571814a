#pragma once

#include "foundation/Data.h"
#include "updates/UpdatePublicKey.h"
#include "updates/UpdateSigningKey.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvik {

// An Ed25519 key pair for tests: signs what the update verifier checks.
class UpdateTestKey {
public:
    // A fresh random key.
    static UpdateTestKey generate();
    // The same key every run: the 32-byte private seed is `fill` repeated.
    static UpdateTestKey fromSeed(std::uint8_t fill);

    UpdatePublicKey publicKey() const { return key.publicKey(); }
    std::string keyID() const { return publicKey().keyID(); }

    // An Ed25519 signature (64 bytes) over `message`.
    Data sign(std::string_view message) const { return key.sign(message); }
    const UpdateSigningKey& signingKey() const { return key; }

private:
    explicit UpdateTestKey(UpdateSigningKey key) : key(std::move(key)) {}
    UpdateSigningKey key;
};

} // namespace tarvik
