/*
 * Produces an upload-ready mip chain from a PNG, either from the texture cache or by decoding,
 * building mips, dropping oversized levels, encoding and storing the result. The cache key is
 * formed first from the PNG bytes, the codec and the settings, and the same key serves the lookup
 * and the final store. Timings are taken between the stages for the trace output.
 */
#include "textures/FoliageTexture.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/base/Env.h"
#include "textures/TextureCache.h"
#include "textures/TextureCompression.h"

namespace vw::foliage {
namespace {

using Clock = std::chrono::steady_clock;

const char *codecName(texcomp::Codec c) {
    return c == texcomp::Codec::Bc ? "bc7" : c == texcomp::Codec::Astc ? "astc" : "rgba";
}

long ms(Clock::time_point a, Clock::time_point b) {
    return std::lround(std::chrono::duration<double, std::milli>(b - a).count());
}

} // namespace

FoliageTexture FoliageTexture::prepare(std::span<const uint8_t> png, std::optional<TileGrid> grid, texcomp::Codec codec,
                                       bool linear, uint32_t largest) {
    const auto t0 = Clock::now();
    // Every setting that changes the result has to be part of the key, or a chain made with other
    // settings would be returned. No grid is written as 0 × 0, which cannot clash with a usable
    // grid because `mips` refuses an empty one.
    const uint32_t settings[4] = {grid ? grid->columns : 0, grid ? grid->rows : 0, linear ? 1u : 0u, largest};
    const auto key = texcomp::TextureCache::key(
        codec, {gpu::bytesOf("foliage"), png, {reinterpret_cast<const uint8_t *>(settings), sizeof settings}});
    FoliageTexture out;
    if (auto levels = texcomp::TextureCache::load(key, codec, 1)) {
        // The size is read before the levels are moved away. It is that of the first stored level,
        // so it already reflects any levels dropped for `largest`.
        out.width = (*levels)[0].width;
        out.height = (*levels)[0].height;
        out.levels = std::move(*levels);
        out.cached = true;
        if (env::flag("VW_TEX_TRACE"))
            std::fprintf(stderr, "foliage %ux%u %s: cached, read %ld ms\n", out.width, out.height, codecName(codec),
                         ms(t0, Clock::now()));
        return out;
    }
    const auto t1 = Clock::now();
    Image image = decode(png.data(), png.size());
    const auto t2 = Clock::now();
    out.width = image.width;
    out.height = image.height;
    out.levels = mips(image.width, image.height, std::move(image.rgba), grid);
    // Trimming comes after `mips`, so coverage is still matched to the full image, and before
    // encoding, so no time goes into dropped levels. With `largest` 512, a 2048 × 1024 image loses
    // two levels and starts at 512 × 256.
    if (largest > 0) {
        // Levels come largest first; the smallest always stays.
        size_t drop = 0;
        while (drop + 1 < out.levels.size() && std::max(out.levels[drop].width, out.levels[drop].height) > largest)
            ++drop;
        out.levels.erase(out.levels.begin(), out.levels.begin() + long(drop));
        out.width = out.levels.front().width;
        out.height = out.levels.front().height;
    }
    const auto t3 = Clock::now();
    out.levels = texcomp::encode(codec, linear, std::move(out.levels));
    const auto t4 = Clock::now();
    if (env::flag("VW_TEX_TRACE"))
        std::fprintf(stderr, "foliage %ux%u %s: decode %ld ms, mips %ld ms, encode %ld ms\n", out.width, out.height,
                     codecName(codec), ms(t1, t2), ms(t2, t3), ms(t3, t4));
    // The stored chain is the trimmed and encoded one, so a later hit skips every stage above.
    texcomp::TextureCache::store(key, codec, 1, out.levels);
    return out;
}

} // namespace vw::foliage
