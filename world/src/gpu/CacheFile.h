#pragma once
// Files the world keeps under $XDG_CACHE_HOME/tarvik/world/ (else ~/.cache/tarvik/world/):
// SPIR-V, the pipeline cache, compressed textures and gear maps. Nothing read back from there
// is trusted: each kind checks its own header and checksum and builds again on any doubt.
// Writes go to a temporary file that is renamed over the old one, so a reader sees a whole
// file or none, also when several processes fill the same folder. Folders are 0700 and files
// 0600, as the app's data folders are: what is kept there tells which courses were ridden.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vw::gpu {

class CacheFile {
public:
    using Digest = std::array<uint8_t, 32>;

    // The world's cache folder, or empty when neither XDG_CACHE_HOME nor HOME is set.
    static std::filesystem::path root();
    // `sub` under the root (empty without a root).
    static std::filesystem::path path(std::string_view sub);

    // The whole file, or nothing when it is missing or unreadable.
    static std::optional<std::vector<uint8_t>> read(const std::filesystem::path &file);
    // Temp-then-rename, making the private folders on the way; false when it could not be written.
    static bool write(const std::filesystem::path &file, std::span<const uint8_t> bytes);
    // The same with the file's bytes in pieces, written one after the other.
    static bool write(const std::filesystem::path &file, std::span<const std::span<const uint8_t>> pieces);

    // Removes the least recently used files of `sub` named `*<extension>` until they hold at most
    // `budget` bytes, and their temporary files that a stopped process left an hour ago or more.
    static void trim(std::string_view sub, std::string_view extension, uint64_t budget);

    // Marks a file as just used, for the trim.
    static void touch(const std::filesystem::path &file);

    // Fills `into` from an open file at `offset`, through short reads; false on an error or the
    // file's end first.
    static bool readAt(int fd, uint64_t offset, std::span<uint8_t> into);

    // SHA-256 of some bytes, and of several pieces one after another.
    static Digest digest(std::span<const uint8_t> bytes);
    static Digest digest(std::initializer_list<std::span<const uint8_t>> pieces);
    static std::string hex(std::span<const uint8_t> bytes);
};

// Bytes of a text, for the digests.
inline std::span<const uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const uint8_t *>(text.data()), text.size()};
}

} // namespace vw::gpu
