/*
 * Computes SHA-256 as hex text, from memory through Sha256 and from pieces through an OpenSSL
 * context. The file overload feeds a Stream block by block, so a large file is never held in
 * memory whole. A Stream takes its updates and then one finish, which drops the hasher; a call
 * after that, or on a moved-from stream, throws.
 */
#include "updates/UpdateDigest.h"

#include "foundation/Error.h"
#include "foundation/Sha256.h"
#include "updates/UpdateFileError.h"

#include <openssl/evp.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace tarvik {

namespace {

std::string hex(const unsigned char* bytes, std::size_t count)
{
    return Sha256::hex({bytes, count});
}

[[noreturn]] void hashingFailed()
{
    throw MessageError("SHA-256 is not available.");
}

} // namespace

// Defined here so that the header needs no OpenSSL types. Freeing a null context is allowed, which
// covers a failed allocation.
struct UpdateDigest::Stream::Hasher {
    EVP_MD_CTX* context = nullptr;
    ~Hasher() { EVP_MD_CTX_free(context); }
};

UpdateDigest::Stream::Stream() : hasher(std::make_unique<Hasher>())
{
    hasher->context = EVP_MD_CTX_new();
    // The hasher member is already built at this point, so a throw still frees the context.
    if (!hasher->context || EVP_DigestInit_ex(hasher->context, EVP_sha256(), nullptr) != 1)
        hashingFailed();
}

// Defaulted here rather than in the header because unique_ptr needs the complete Hasher to destroy
// it.
UpdateDigest::Stream::Stream(Stream&&) noexcept = default;
UpdateDigest::Stream& UpdateDigest::Stream::operator=(Stream&&) noexcept = default;
UpdateDigest::Stream::~Stream() = default;

void UpdateDigest::Stream::update(const void* bytes, std::size_t count)
{
    if (!hasher || EVP_DigestUpdate(hasher->context, bytes, count) != 1)
        hashingFailed();
}

std::string UpdateDigest::Stream::finish()
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!hasher || EVP_DigestFinal_ex(hasher->context, digest, &length) != 1)
        hashingFailed();
    // A finalised context cannot take more data; without it a second finish throws. The digest is
    // already in the local array.
    hasher.reset();
    return hex(digest, length);
}

std::string UpdateDigest::sha256Hex(std::string_view bytes)
{
    return Sha256::hexOf(bytes);
}

std::string UpdateDigest::sha256Hex(const Data& bytes)
{
    return sha256Hex(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string UpdateDigest::sha256Hex(const std::filesystem::path& fileAt)
{
    // O_CLOEXEC keeps the descriptor from passing to a program this process starts meanwhile.
    const int fd = ::open(fileAt.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw UpdateFileError(errno, fileAt);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); } // a failed close of a read-only file loses nothing
    } closer {fd};

    Stream stream;
    std::vector<unsigned char> block(1048576);
    while (true) {
        const ssize_t count = ::read(fd, block.data(), block.size());
        if (count < 0) {
            // A signal interrupted the read before any data arrived, so it is simply tried again.
            if (errno == EINTR)
                continue;
            throw UpdateFileError(errno, fileAt);
        }
        if (count == 0)
            break;
        // A read may fill only part of the block; the rest still holds older bytes and must not be
        // hashed.
        stream.update(block.data(), static_cast<std::size_t>(count));
    }
    return stream.finish();
}

bool UpdateDigest::isSHA256Hex(std::string_view text)
{
    if (text.size() != 64)
        return false;
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

} // namespace tarvik
