#pragma once

#include "foundation/Data.h"
#include "updates/UpdatePublicKey.h"

#include <filesystem>
#include <memory>
#include <string_view>

struct evp_pkey_st;

namespace tarvik {

// An Ed25519 private key of the release side: the anchor that certifies a team, or a team that
// signs builds. Only the signing tool and tests hold one; the app and the helper verify with
// public keys alone. Its file is PEM (PKCS #8), readable by its owner only.
class UpdateSigningKey {
public:
    // A fresh random key.
    static UpdateSigningKey generate();
    // The key of a 32-byte private seed. Throws MessageError for another length.
    static UpdateSigningKey fromSeed(const Data& seed);
    // Throws UpdateFileError when the file cannot be read, MessageError when it holds no
    // Ed25519 private key.
    static UpdateSigningKey read(const std::filesystem::path& file);

    // Creates `file` (never over an existing one) with mode 0600. Throws UpdateFileError.
    void write(const std::filesystem::path& file) const;

    UpdatePublicKey publicKey() const;
    // An Ed25519 signature (64 bytes) over `message`. Throws MessageError when OpenSSL fails.
    Data sign(std::string_view message) const;

private:
    explicit UpdateSigningKey(std::shared_ptr<evp_pkey_st> key) : key(std::move(key)) {}
    std::shared_ptr<evp_pkey_st> key;
};

} // namespace tarvik
