#pragma once

#include "foundation/Data.h"
#include "updates/UpdatePublicKey.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct evp_pkey_st;

namespace tarvik {

// An Ed25519 key pair for tests: signs what the update verifier checks.
class UpdateTestKey {
public:
    // A fresh random key.
    static UpdateTestKey generate();
    // The same key every run: the 32-byte private seed is `fill` repeated.
    static UpdateTestKey fromSeed(std::uint8_t fill);

    UpdatePublicKey publicKey() const;
    std::string keyID() const { return publicKey().keyID(); }

    // An Ed25519 signature (64 bytes) over `message`.
    Data sign(std::string_view message) const;

private:
    explicit UpdateTestKey(std::shared_ptr<evp_pkey_st> key) : key(std::move(key)) {}
    std::shared_ptr<evp_pkey_st> key;
};

} // namespace tarvik
