#include "updates/testing/UpdateTestKey.h"

#include "foundation/Error.h"

#include <openssl/evp.h>

#include <array>

namespace tarvik {

namespace {

std::shared_ptr<EVP_PKEY> own(EVP_PKEY* key)
{
    if (!key)
        throw MessageError("OpenSSL could not make an Ed25519 key.");
    return std::shared_ptr<EVP_PKEY>(key, EVP_PKEY_free);
}

} // namespace

UpdateTestKey UpdateTestKey::generate()
{
    return UpdateTestKey(own(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")));
}

UpdateTestKey UpdateTestKey::fromSeed(std::uint8_t fill)
{
    std::array<unsigned char, 32> seed;
    seed.fill(fill);
    return UpdateTestKey(own(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), seed.size())));
}

UpdatePublicKey UpdateTestKey::publicKey() const
{
    Data raw(32);
    std::size_t length = raw.size();
    if (EVP_PKEY_get_raw_public_key(key.get(), raw.data(), &length) != 1 || length != raw.size())
        throw MessageError("OpenSSL could not export an Ed25519 public key.");
    return UpdatePublicKey {raw};
}

Data UpdateTestKey::sign(std::string_view message) const
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    Data signature(64);
    std::size_t length = signature.size();
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1
        || EVP_DigestSign(context.get(), signature.data(), &length, reinterpret_cast<const unsigned char*>(message.data()),
                          message.size())
            != 1
        || length != signature.size())
        throw MessageError("OpenSSL could not sign with an Ed25519 key.");
    return signature;
}

} // namespace tarvik
