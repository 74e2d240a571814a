/*
 * Builds the ground atlas and the meadow tile as encoded mip chains, hands both to one
 * TextureUpload and works out the factors that turn world metres into atlas coordinates. With a
 * map, it is checked, laid out and filled; then the ground vertices are placed against the same
 * packing and the atlas is encoded. Without one, a single written texel stands in for the ground.
 * Encoding is passed to the texture cache as a function, under a key made from the codec and the
 * source texels.
 */
#include "render/Cover.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

#include "core/base/Env.h"
#include "gpu/Device.h"
#include "gpu/Sampler.h"
#include "gpu/Texture.h"
#include "render/MeadowTile.h"
#include "textures/Codec.h"
#include "textures/Foliage.h"
#include "textures/TextureCache.h"
#include "textures/TextureCompression.h"
#include "textures/TextureUpload.h"

namespace vw::cover {

namespace {

using Clock = std::chrono::steady_clock;
long long msSince(Clock::time_point t) {
    return std::llround(std::chrono::duration<double, std::milli>(Clock::now() - t).count());
}
const char *codecName(texcomp::Codec c) {
    return c == texcomp::Codec::Bc ? "bc7" : c == texcomp::Codec::Astc ? "astc"
                                                                       : "rgba";
}

} // namespace

Cover::Cover(gpu::Device &dev, const std::optional<CoverMap> &map, PageVector<mesh::Vertex> &groundVertices) {
    using namespace vw::gpu;
    const bool trace = env::flag("VW_TEX_TRACE");
    const texcomp::Codec codec = texcomp::codec(dev.features());
    std::vector<upload::TextureUpload::Entry> entries;
    coverSampler = std::make_unique<Sampler>(dev, SamplerDesc {.repeat = false, .linear = true, .linearMip = true});
    if (map) {
        const Clock::time_point start = Clock::now();
        // Must come first: `layout` and `fill` index the pages by cell values without testing
        // them.
        check(*map);
        Layout l = layout(*map);
        if (trace) {
            uint64_t texels = 0;
            for (const Rect &r : l.packing.rects) texels += uint64_t(r.width) * r.height;
            std::fprintf(stderr, "ground rects: %zu, %.2f M texels in rects, atlas %ux%u\n", l.packing.rects.size(),
                         double(texels) / 1e6, l.packing.width, l.packing.height);
        }
        texcomp::Level level0 {l.packing.width, l.packing.height, fill(*map, l)};
        // The atlas is the course's own, but the same course fills it the same way every time.
        const uint32_t shape[3] = {level0.width, level0.height, l.wholeMap ? 1u : 0u};
        // The shape is in the key because the same bytes as 64 × 128 or 128 × 64 give different
        // mips, and `wholeMap` changes how many there are. The key has to be made before `level0`
        // is moved away below.
        const auto key = texcomp::TextureCache::key(
            codec, {gpu::bytesOf("ground atlas"), level0.bytes, {reinterpret_cast<const uint8_t *>(shape), sizeof shape}});
        placed = cover_faces::place(groundVertices, *map, l.packing);
        if (trace)
            std::fprintf(stderr, "ground atlas: %lld, %zu pages stored of %zu, faces %s\n", msSince(start),
                         map->pages.size() / kPageTexels, map->cells.size(), placed.debug().c_str());
        const Clock::time_point encodeStart = Clock::now();
        bool cached = false;
        // The function moves `level0` out, so nothing after this may read it; later sizes come
        // from `l.packing`.
        std::vector<texcomp::Level> levels = texcomp::TextureCache::chain(
            key, codec, 1, [&] { return texcomp::encode(codec, false, atlasMips(std::move(level0), !l.wholeMap)); }, &cached);
        if (trace)
            std::fprintf(stderr, "ground %s: %lld ms%s\n", codecName(codec), msSince(encodeStart), cached ? " (cached)" : "");
        auto tex = std::make_unique<Texture>(dev, "ground", l.packing.width, l.packing.height,
                                             texcomp::textureFormat(codec, false), 1, TextureBinding | TextureCopyDst,
                                             uint32_t(std::max<size_t>(levels.size(), 1)));
        // Taken before the texture moves into `entries`. From then on the upload owns it and
        // `ground` merely points at it.
        ground = tex.get();
        entries.push_back({"ground", std::move(tex), std::move(levels)});
        const float W = float(l.packing.width), H = float(l.packing.height), tm = map->texelM;
        // The third value is an area in square metres: 8 texels of 0.25 m give 2 m, squared 4. For
        // a whole map it is the largest float, so that the coarse map, which is not in that atlas,
        // never takes over.
        cover = {1 / (W * tm), 1 / (H * tm), l.wholeMap ? std::numeric_limits<float>::max() : (8 * tm) * (8 * tm), 0};
        if (!l.wholeMap) {
            // `k` is the side of a coarse texel in metres: shift 3 and 0.25 m texels give 2 m. The
            // offsets bring the map's origin to uv 0, the corner where `fill` puts the coarse
            // copy.
            const float k = float(1u << l.coarse.shift) * tm;
            const float fx = 1 / (k * W), fz = 1 / (k * H);
            coverFar = {fx, fz, -map->origin[0] * fx, -map->origin[1] * fz};
        }
    } else {
        placeholder = std::make_unique<Texture>(dev, "ground", 1, 1, VK_FORMAT_R8G8B8A8_SRGB, 1, TextureBinding | TextureCopyDst);
        // Never read (cover.z = 0), but written once so that it is sampled in a defined layout.
        const uint8_t texel[4] = {0, 0, 0, 255};
        dev.writeTexture(*placeholder, texel, 4);
        ground = placeholder.get();
    }
    std::vector<uint8_t> meadowTexels = MeadowTile::texels();
    const auto meadowKey = texcomp::TextureCache::key(codec, {gpu::bytesOf("meadow"), meadowTexels});
    // The function moves the texels out, which is why the key is made on the line before. The
    // `true` given to `encode` must agree with the one given to `textureFormat` below, as the two
    // `false` do for the ground.
    std::vector<texcomp::Level> meadowLevels = texcomp::TextureCache::chain(meadowKey, codec, 1, [&] {
        return texcomp::encode(codec, true, foliage::mips(MeadowTile::kSide, MeadowTile::kSide, std::move(meadowTexels), std::nullopt));
    });
    auto meadowTex = std::make_unique<Texture>(dev, "meadow", MeadowTile::kSide, MeadowTile::kSide,
                                               texcomp::textureFormat(codec, true), 1, TextureBinding | TextureCopyDst,
                                               uint32_t(std::max<size_t>(meadowLevels.size(), 1)));
    meadow = meadowTex.get();
    entries.push_back({"meadow", std::move(meadowTex), std::move(meadowLevels)});
    // Repeats, unlike the cover sampler: the tile is laid over the ground again and again.
    meadowSampler = std::make_unique<Sampler>(dev, SamplerDesc {.repeat = true, .linear = true, .linearMip = true, .maxAnisotropy = 4});
    upload = std::make_unique<upload::TextureUpload>(std::move(entries));
}

// Defined here, where the types held by unique_ptr are complete; the header only declares them.
Cover::~Cover() = default;

} // namespace vw::cover
