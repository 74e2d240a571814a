#pragma once
// The world's packed surface parts and its horizons, kept in
// $XDG_CACHE_HOME/tarvik/world/parts/<key>.vwpk beside the course's terrain: packing the ground's
// millions of corners and laying out the horizons' grids took most of a warm start once the
// terrain itself was read back. Both are a function of what they are made from alone, so the key
// is the digest of that: the terrain's own key (the course, the build's settings and the code),
// the vertex list and chunks as the renderer receives them (after the road and the far meshes
// joined), and the packing's settings.
//
// Nothing read is trusted: the head names the format's version and the key and holds the sizes
// and digest of every part and horizon, sealed by a digest of its own; sizes must add up to the
// file's length exactly before anything is sized from them. Each part is checked on its own as it
// is read into its buffers, so a damaged part is packed afresh from the vertex list while the good
// ones are read, and the vertex list is given back part by part as with packing (the list and the
// packed buffers never stand whole side by side). A file that fails any check is written again.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/base/PageVector.h"
#include "gpu/CacheFile.h"
#include "render/Horizon.h"
#include "render/Indexed.h"

namespace vw::renderer {

class PartsCache {
public:
    using Key = gpu::CacheFile::Digest;

    // Bumped whenever the file's layout or what a part holds changes.
    static constexpr uint32_t kFormatVersion = 1;
    // The files together are kept under this, the least recently used going first.
    static constexpr uint64_t kFolderBytes = uint64_t(1) << 30;
    // The horizons a world keeps: the ground's, the one a skyline leaves, the map views'.
    static constexpr size_t kHorizons = 3;

    // What happened to the parts of this process, for the tests and the bench.
    struct Counts {
        uint64_t read = 0;     // parts read from a file
        uint64_t rejected = 0; // files or parts that were there but failed a check
        uint64_t written = 0;  // files written
    };
    static Counts counts();

    // The key of a world's parts: the terrain's key with the list and chunks as packed and the
    // settings the packing reads. The list's digest runs on the build workers.
    // `horizons` tells whether the world makes its horizons at all.
    static Key key(std::span<const uint8_t> terrainKey, const PageVector<mesh::Vertex> &vertices,
                   const std::vector<mesh::Chunk> &chunks, size_t roadFirstVertex, bool dark, uint64_t maxBufferSize,
                   bool horizons);
    static std::filesystem::path fileOf(const Key &key);

    // An open file whose head passed its checks: its horizons and parts, each checked as it is
    // taken. None when there is no file or its head fails.
    class Reader {
    public:
        static std::unique_ptr<Reader> open(const Key &key);
        ~Reader();
        Reader(const Reader &) = delete;
        Reader &operator=(const Reader &) = delete;

        // Horizon `slot` (0 to kHorizons - 1) when the file holds one that passes its checks.
        // `kept` tells whether the file holds one at all (it had none to keep).
        std::optional<Horizon> horizon(size_t slot, bool *kept = nullptr);
        // The file's part `index` of `count` made in buffers of `device` under `label` (as
        // `parts` names them), when the file holds
        // that many and this one passes its checks.
        std::optional<Part> part(gpu::Device &device, const std::string &label, size_t index, size_t count);
        // Whether every part and horizon taken passed.
        bool whole() const { return whole_; }

    private:
        Reader() = default;
        struct Section {
            uint64_t at = 0, bytes = 0;
            uint64_t vertexBytes = 0, indexCount = 0, chunkCount = 0; // a part's
            gpu::CacheFile::Digest digest {};
        };
        bool readChecked(const Section &s, std::span<uint8_t> into) const;
        int fd_ = -1;
        std::filesystem::path file_;
        std::vector<Section> parts_;
        std::array<Section, kHorizons> horizons_ {};
        bool whole_ = true;
    };

    // Writes the file of `parts` (their buffers mapped, as a device with unified memory keeps
    // them) and the horizons, straight from them; the digests on the build workers.
    static bool store(const Key &key, const std::vector<Part> &parts, const std::array<const Horizon *, kHorizons> &horizons);
    // Removes the least recently used files until the folder holds at most `budget` bytes.
    static void trim(uint64_t budget = kFolderBytes);
};

} // namespace vw::renderer
