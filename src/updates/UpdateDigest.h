#pragma once

#include "foundation/Data.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace tarvik {

// SHA-256 as 64 lowercase hexadecimal digits, the form every digest of the update feed and
// records takes.
class UpdateDigest {
public:
    UpdateDigest() = delete;

    static std::string sha256Hex(const Data& bytes);
    static std::string sha256Hex(std::string_view bytes);
    // Reads the file in 1 MiB blocks. Throws UpdateFileError when it cannot be opened or read.
    static std::string sha256Hex(const std::filesystem::path& fileAt);

    // Exactly 64 bytes, each 0-9 or a-f. Upper-case digits are refused: digests also name files.
    static bool isSHA256Hex(std::string_view text);

    // A running SHA-256 fed in pieces.
    class Stream {
    public:
        Stream();
        Stream(Stream&&) noexcept;
        Stream& operator=(Stream&&) noexcept;
        ~Stream();

        void update(const void* bytes, std::size_t count);
        void update(std::string_view bytes) { update(bytes.data(), bytes.size()); }
        void update(const Data& bytes) { update(bytes.data(), bytes.size()); }
        // The digest of everything fed so far. The stream is spent afterwards.
        std::string finish();

    private:
        struct Hasher;
        std::unique_ptr<Hasher> hasher;
    };
};

} // namespace tarvik
