#pragma once

#include "foundation/Data.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tarvik {

// A raw Ed25519 public key, 32 bytes when usable. Its key ID is "ed25519:" and the first 16
// bytes of the SHA-256 of the raw bytes in lowercase hexadecimal (40 characters in all).
struct UpdatePublicKey {
    Data rawRepresentation;

    std::string keyID() const;

    // 32 bytes that OpenSSL takes as an Ed25519 public key.
    bool isUsable() const;

    // Ed25519 (RFC 8032) over `message`. False for an unusable key or a signature that is not
    // exactly 64 bytes; never throws.
    bool verifies(const Data& signature, std::string_view message) const;

    friend bool operator==(const UpdatePublicKey&, const UpdatePublicKey&) = default;
};

} // namespace tarvik

template<>
struct std::hash<tarvik::UpdatePublicKey> {
    std::size_t operator()(const tarvik::UpdatePublicKey& key) const noexcept;
};
