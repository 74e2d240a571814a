// Fuzz target: a texture's mip chain read back from the cache folder. The first byte chooses
// between a file of the fuzz input's own bytes and one whose head the input gives with the
// checksum put right, so the checks past it are reached too. A chain that passes holds each
// level's bytes exactly, every level half the one before, and writes back the same file.
#include "FuzzInput.h"
#include "ScratchFolder.h"
#include "SeedOut.h"
#include "gpu/CacheFile.h"
#include "textures/TextureCache.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vw::texcomp;
    static const tarvik::fuzz::ScratchFolder scratch("fuzz_world_texture_cache");
    static const bool folder = ::setenv("XDG_CACHE_HOME", scratch.path().c_str(), 1) == 0;
    if (!folder)
        tarvik::fuzz::fail("no cache folder");
    tarvik::fuzz::FuzzInput input(data, size);
    const std::uint8_t shape = input.byte();
    const Codec codec = Codec(shape % 3);
    const std::uint32_t layers = 1 + ((shape >> 2) & 0x03);
    const std::uint8_t material[] = {shape};
    const TextureCache::Key key = TextureCache::key(codec, {std::span<const std::uint8_t>(material)});
    const auto rest = input.rest();
    std::vector<std::uint8_t> file(rest.begin(), rest.end());
    if (shape & 0x80) {
        // The file as a writer of this key would head it, the checksum over what the input gives.
        const auto head = TextureCache::serialise(key, codec, layers, {});
        for (std::size_t k = 0; k < 48 && k < file.size(); ++k)
            file[k] = head[k];
        const auto sum = vw::gpu::CacheFile::digest(file);
        file.insert(file.end(), sum.begin(), sum.end());
    }
    const auto levels = TextureCache::parse(file, key, codec, layers);
    if (!vw::gpu::CacheFile::write(TextureCache::fileOf(key), file))
        tarvik::fuzz::fail("no cache file could be written");
    const auto loaded = TextureCache::load(key, codec, layers);
    if (levels.has_value() != loaded.has_value())
        tarvik::fuzz::fail("a file read from the folder read otherwise than from memory");
    if (!levels)
        return 0;
    if (levels->empty())
        tarvik::fuzz::fail("a chain without levels");
    for (std::size_t k = 0; k < levels->size(); ++k) {
        const Level& l = (*levels)[k];
        if (l.bytes.size() != TextureCache::levelBytes(codec, l.width, l.height, layers))
            tarvik::fuzz::fail("a level of other bytes than its size holds");
        if (k > 0 && (l.width != std::max(1u, (*levels)[0].width >> k) || l.height != std::max(1u, (*levels)[0].height >> k)))
            tarvik::fuzz::fail("a level that is not half the one before");
    }
    const std::uint8_t lead[] = {std::uint8_t(shape & 0x7F)};
    tarvik::fuzz::writeSeed(lead, file);
    if (TextureCache::serialise(key, codec, layers, *levels) != file)
        tarvik::fuzz::fail("a chain read back wrote another file");
    return 0;
}
