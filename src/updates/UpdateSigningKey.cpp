/*
 * Makes, loads, stores and uses Ed25519 private keys through OpenSSL. Keys from generate and
 * fromSeed pass through own, which turns a null result into an exception and ties the key to
 * EVP_PKEY_free; read does the same itself so that its messages can name the file. Copies of an
 * UpdateSigningKey share one OpenSSL key, which is freed with the last of them.
 */
#include "updates/UpdateSigningKey.h"

#include "foundation/Error.h"
#include "updates/UpdateFileError.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>

namespace tarvik {

namespace {

std::shared_ptr<EVP_PKEY> own(EVP_PKEY* key)
{
    if (!key)
        throw MessageError("OpenSSL could not make an Ed25519 key.");
    return std::shared_ptr<EVP_PKEY>(key, EVP_PKEY_free);
}

} // namespace

UpdateSigningKey UpdateSigningKey::generate()
{
    return UpdateSigningKey(own(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")));
}

UpdateSigningKey UpdateSigningKey::fromSeed(const Data& seed)
{
    if (seed.size() != 32)
        throw MessageError("An Ed25519 seed has 32 bytes.");
    return UpdateSigningKey(own(EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, seed.data(), seed.size())));
}

UpdateSigningKey UpdateSigningKey::read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw UpdateFileError(errno != 0 ? errno : ENOENT, file);
    const std::string text {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The BIO reads straight from text without copying it, so text must outlive it.
    const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size())), BIO_free);
    EVP_PKEY* key = bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr) : nullptr;
    if (!key)
        throw MessageError(file.string() + " holds no private key.");
    // Ownership is taken before the type check, so a key of another type is freed when the check
    // throws.
    auto owned = std::shared_ptr<EVP_PKEY>(key, EVP_PKEY_free);
    if (EVP_PKEY_get_id(key) != EVP_PKEY_ED25519)
        throw MessageError(file.string() + " holds no Ed25519 key.");
    return UpdateSigningKey(std::move(owned));
}

void UpdateSigningKey::write(const std::filesystem::path& file) const
{
    // The PEM is built in memory first, so a failure in OpenSSL leaves no file behind.
    const std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), BIO_free);
    if (!bio || PEM_write_bio_PrivateKey(bio.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) != 1)
        throw MessageError("OpenSSL could not write an Ed25519 key.");
    char* bytes = nullptr;
    // This points into the BIO's own buffer and is valid only while bio lives, which covers the
    // write loop below.
    const long length = BIO_get_mem_data(bio.get(), &bytes);
    // O_EXCL makes an existing file an error, and the mode applies from creation, so the key is
    // never on disk with wider permissions.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        throw UpdateFileError(errno, file);
    long written = 0;
    // One call may write less than asked: if 100 of 119 bytes go out, the next round starts at
    // byte 100. An interrupted call is simply repeated.
    while (written < length) {
        const ssize_t n = ::write(fd, bytes + written, static_cast<std::size_t>(length - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Saved first, because close and unlink may overwrite errno.
            const int code = errno;
            ::close(fd);
            ::unlink(file.c_str());
            throw UpdateFileError(code, file);
        }
        written += n;
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0)
        throw UpdateFileError(errno, file);
}

UpdatePublicKey UpdateSigningKey::publicKey() const
{
    Data raw(32);
    // Goes in as the room available and comes back as the bytes written, so it is compared again
    // after the call.
    std::size_t length = raw.size();
    if (EVP_PKEY_get_raw_public_key(key.get(), raw.data(), &length) != 1 || length != raw.size())
        throw MessageError("OpenSSL could not export an Ed25519 public key.");
    return UpdatePublicKey {raw};
}

Data UpdateSigningKey::sign(std::string_view message) const
{
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    Data signature(64);
    std::size_t length = signature.size();
    // Ed25519 hashes the message itself, so no digest is named and the whole message goes through
    // one call instead of updates.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 || EVP_DigestSign(context.get(), signature.data(), &length, reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1 || length != signature.size())
        throw MessageError("OpenSSL could not sign with an Ed25519 key.");
    return signature;
}

} // namespace tarvik
