/*
 * Hashes bytes with OpenSSL's one-shot call and writes bytes as hexadecimal text.
 */
#include "foundation/Sha256.h"

#include "foundation/Error.h"

#include <openssl/evp.h>

namespace tarvik::Sha256 {

Digest of(std::string_view bytes)
{
    Digest digest {};
    unsigned int length = 0;
    // EVP_Digest returns 1 on success. The length check makes sure all 32 bytes were filled, so a
    // partly zero digest is never returned.
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 || length != digest.size())
        throw MessageError("SHA-256 is not available.");
    return digest;
}

std::string hex(std::span<const std::uint8_t> bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes) {
        // High half first: 0xA0 gives "a" then "0", and 0x0F keeps its leading zero as "0f".
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

} // namespace tarvik::Sha256
