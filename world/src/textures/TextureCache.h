#pragma once
// Mip chains ready for upload (compressed, or plain RGBA8 when that is the codec), kept in
// $XDG_CACHE_HOME/tarvik/world/textures/<key>.vwt so that a second start neither decodes, nor
// mip-maps, nor encodes. The key is a digest of what the chain is made from (the source's bytes
// and every setting that shapes it) with the codec and the encoder's version. A file is used only
// when its magic, version, key, codec, layer count, level sizes, length and SHA-256 all hold;
// otherwise the chain is made again and the file replaced (temp-then-rename).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

#include "gpu/CacheFile.h"
#include "textures/Codec.h"
#include "textures/Level.h"

namespace vw::texcomp {

// Bumped whenever the BC7 settings, the ASTC settings or the mip rules change what a chain holds.
inline constexpr const char *kEncoderVersion = "bc7 alpha-fast 1; astc 4x4 fastest 1; coverage mips 1";

class TextureCache {
public:
    using Key = gpu::CacheFile::Digest;

    // The key of a chain made with `codec` from the given pieces (source bytes, settings).
    static Key key(Codec codec, std::initializer_list<std::span<const uint8_t>> material);
    static std::filesystem::path fileOf(const Key &key);

    // The cached chain, or nothing when there is none that passes every check.
    static std::optional<std::vector<Level>> load(const Key &key, Codec codec, uint32_t layers);
    static void store(const Key &key, Codec codec, uint32_t layers, const std::vector<Level> &levels);
    // The cached chain, else `make()`'s, which is stored. `hit` says which it was.
    static std::vector<Level> chain(const Key &key, Codec codec, uint32_t layers,
                                    const std::function<std::vector<Level>()> &make, bool *hit = nullptr);

    // The bytes a level of the codec holds (whole blocks, every layer).
    static uint64_t levelBytes(Codec codec, uint32_t width, uint32_t height, uint32_t layers);
    // A cache file's bytes, and the chain of bytes that pass every check for the key.
    static std::vector<uint8_t> serialise(const Key &key, Codec codec, uint32_t layers, const std::vector<Level> &levels);
    static std::optional<std::vector<Level>> parse(std::span<const uint8_t> file, const Key &key, Codec codec,
                                                   uint32_t layers);
};

} // namespace vw::texcomp
