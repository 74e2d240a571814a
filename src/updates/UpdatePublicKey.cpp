#include "updates/UpdatePublicKey.h"

#include "updates/UpdateDigest.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

namespace tarvik {

namespace {

struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using KeyHandle = std::unique_ptr<EVP_PKEY, KeyFree>;

constexpr std::size_t keySize = 32;
constexpr std::size_t signatureSize = 64;

KeyHandle ed25519Key(const Data& raw)
{
    if (raw.size() != keySize)
        return nullptr;
    KeyHandle key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, raw.data(), raw.size()));
    if (!key)
        ERR_clear_error();
    return key;
}

} // namespace

std::string UpdatePublicKey::keyID() const
{
    return "ed25519:" + UpdateDigest::sha256Hex(rawRepresentation).substr(0, 32);
}

bool UpdatePublicKey::isUsable() const
{
    return ed25519Key(rawRepresentation) != nullptr;
}

bool UpdatePublicKey::verifies(const Data& signature, std::string_view message) const
{
    if (signature.size() != signatureSize)
        return false;
    auto key = ed25519Key(rawRepresentation);
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
    // Ed25519 hashes the message itself: no digest is named, and only the one-shot call is allowed.
    const bool verified = context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 && EVP_DigestVerify(context.get(), signature.data(), signature.size(), reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
    // A refused signature leaves OpenSSL's per-thread error queue as it found it; the TLS code that
    // shares the queue would otherwise read our failure as its own.
    if (!verified)
        ERR_clear_error();
    return verified;
}

} // namespace tarvik

std::size_t std::hash<tarvik::UpdatePublicKey>::operator()(const tarvik::UpdatePublicKey& key) const noexcept
{
    return std::hash<std::string_view> {}(
        std::string_view(reinterpret_cast<const char*>(key.rawRepresentation.data()), key.rawRepresentation.size()));
}
