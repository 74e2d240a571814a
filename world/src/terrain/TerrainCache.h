#pragma once
// A course's built terrain kept in $XDG_CACHE_HOME/tarvik/world/terrain/<key>.vwtr, so that a
// second start of the same course builds nothing: the build is deterministic, so its result is
// a function of the key alone. The key is a digest of everything the build reads (the prepared
// route, the look, the course's scenery and far field as read from their files, every build
// setting) with the file format's version and the identity of the code that built it, so a new
// build of the library never reads an old one's terrain. The worker count is not in it: it never
// changes the result.
//
// A file is used only when its magic, version, key, section sizes (which must add up to the
// file's length exactly, before anything is sized from them), block digests and the
// consistency of its lists all hold; otherwise the terrain is built again and the file replaced.
// It is written temp-then-rename, and the folder is kept under a
// size limit, the least recently used files going first.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "gpu/CacheFile.h"
#include "terrain/BuildParts.h"

namespace vw::terrain {

class TerrainCache {
public:
    using Key = gpu::CacheFile::Digest;

    // Bumped whenever the file's layout changes.
    static constexpr uint32_t kFormatVersion = 2;
    // A larger result is not kept; a larger file is not read.
    static constexpr uint64_t kMaxFileBytes = uint64_t(1) << 30;
    // The terrain files together are kept under this.
    static constexpr uint64_t kFolderBytes = uint64_t(2) << 30;

    // What happened to the builds of this process, for the tests and the bench.
    struct Counts {
        uint64_t built = 0;    // built (no usable file, or nothing cacheable)
        uint64_t loaded = 0;   // read from a file instead of built
        uint64_t rejected = 0; // a file was there but failed a check
    };
    static Counts counts();

    // The key of the build, or none when it cannot be cached: builders of the caller's own, or
    // no identity for the running code.
    static std::optional<Key> key(const route::Route &route, const Params &params, const farfield::FarField *farField);
    // The key from the content digest of the inputs and the code's identity (split for the tests).
    static Key keyOf(std::span<const uint8_t> inputs, std::string_view code, uint32_t version = kFormatVersion);
    static std::filesystem::path fileOf(const Key &key);

    // The build's result from the cache when a good file is there, else built (on `processors`
    // workers) and written to the cache. A loaded result has no surface grid and no far
    // heights, which only the build itself reads.
    // `usedKey`, when given, gets the build's key (none when it could not be cached).
    static Parts build(const route::Route &route, const Params &params, const farfield::FarField *farField,
                       unsigned processors, std::optional<Key> *usedKey = nullptr);

    // A cache file's bytes for a result, and the result of bytes that pass every check for the key.
    // `routePoints` is the prepared route's point count, one verge record each.
    static std::vector<uint8_t> serialise(const Key &key, const Parts &parts);
    static std::optional<Parts> parse(std::span<const uint8_t> file, const Key &key, size_t routePoints);
    static std::optional<Parts> load(const Key &key, size_t routePoints);
    // Writes the result's file straight from its lists, the digests on `processors` workers.
    static void store(const Key &key, const Parts &parts, unsigned processors);
    // Removes the least recently used terrain files until the folder holds at most `budget` bytes,
    // and temporary files that a stopped process left.
    static void trim(uint64_t budget = kFolderBytes);
};

} // namespace vw::terrain
