/*
 * Draws the gear's texture maps from small tables of numbers, keeps them as PNGs in memory and
 * turns them into a texture set for the device's codec. `prepare` looks in the texture cache
 * first, and only when one of its two entries is missing does it call `decode`, which pulls each
 * image through `png` and so triggers the drawing. The drawing happens once per process, in a
 * static that later calls share. Failures end in VW_FAULT.
 */
#include "render/GearMaps.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <png.h>
#include <string>

#include "core/base/Env.h"
#include "core/base/Fault.h"
#include "textures/PngDecoder.h"
#include "textures/RiderTextures.h"
#include "textures/TextureCache.h"

namespace vw::renderer::gear_maps {
namespace {

struct Size {
    uint32_t w, h;
};
// Indexed by set in the same order as kLooks, so a reordering has to touch both tables.
constexpr std::array<Size, kSets> kSizes {{{1024, 1024}, {1024, 1024}, {1024, 512}, {1024, 1024}, {1024, 1024}}};

using Texel = std::function<void(float u, float v, uint8_t *out)>;

// Called by libpng with each chunk of output; the io pointer is the vector handed to
// png_set_write_fn.
void writeBytes(png_structp png, png_bytep data, png_size_t length) {
    auto *out = static_cast<std::vector<uint8_t> *>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Fills the image by calling `texel` for each pixel, then compresses it as an 8-bit PNG. `texel`
// has to write exactly `channels` bytes, since the pixels are packed without gaps; 1, 3 and 4 are
// the counts in use.
std::vector<uint8_t> encode(Size size, int channels, const Texel &texel) {
    std::vector<uint8_t> pixels(size_t(size.w) * size.h * channels);
    // Samples are taken at pixel centres: at 1024 wide, u runs from about 0.0005 to 0.9995 and
    // never reaches 0 or 1. Row 0 has the smallest v.
    for (uint32_t y = 0; y < size.h; ++y)
        for (uint32_t x = 0; x < size.w; ++x)
            texel((float(x) + 0.5f) / float(size.w), (float(y) + 0.5f) / float(size.h), &pixels[(size_t(y) * size.w + x) * channels]);
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, so failures in the calls below end
    // up here too. A null `info` also covers a null `png`, and testing it first keeps png_jmpbuf
    // away from a null pointer.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        VW_FAULT("gear map could not be written");
    }
    const int type = channels == 1 ? PNG_COLOR_TYPE_GRAY : channels == 3 ? PNG_COLOR_TYPE_RGB
                                                                         : PNG_COLOR_TYPE_RGBA;
    png_set_write_fn(png, &out, writeBytes, nullptr);
    png_set_IHDR(png, info, size.w, size.h, 8, type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // PNG is lossless, so the level trades size against time and leaves the pixels alone.
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (uint32_t y = 0; y < size.h; ++y) png_write_row(png, &pixels[size_t(y) * size.w * channels]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// Clamps before scaling, so values out of range saturate instead of wrapping; 0.5 becomes 128.
uint8_t byte(float x) { return uint8_t(std::lround(std::clamp(x, 0.0f, 1.0f) * 255)); }
// The upper end is excluded, so a range from 0 to 0 is empty and gives 0 everywhere. The looks
// without metal rely on that.
float band(float x, float lo, float hi) { return x >= lo && x < hi ? 1.0f : 0.0f; }
// Swings between 0 and 1 around 0.5; callers subtract 0.5 to get a signed ripple.
float ripple(float x, float period) { return 0.5f + 0.5f * std::sin(6.2831853f * x / period); }

// Each set's look: base colour, a decal band, a fine surface relief, how rough and how metal.
struct Look {
    float base[3], decal[3];
    float decalFrom, decalTo; // v range of the decal
    // The period is in units of u and v, so 0.02 gives 50 ripples across the image. The tilt
    // reaches half of `relief` either way.
    float relief, reliefPeriod;
    float rough, metal, metalFrom, metalTo;
};
constexpr std::array<Look, kSets> kLooks {{
    {{1, 1, 1}, {0.92f, 0.92f, 0.9f}, 0.4f, 0.6f, 0.25f, 0.02f, 0.75f, 0, 0, 0},                    // rider's parts
    {{0.9f, 0.9f, 0.9f}, {0.12f, 0.12f, 0.14f}, 0.45f, 0.55f, 0.05f, 0.1f, 0.2f, 0, 0, 0},          // frame
    {{0.16f, 0.16f, 0.17f}, {0.85f, 0.85f, 0.85f}, 0.2f, 0.26f, 0.5f, 0.01f, 0.55f, 1, 0.6f, 0.8f}, // wheels
    {{0.3f, 0.3f, 0.32f}, {0.6f, 0.6f, 0.62f}, 0.0f, 0.1f, 0.1f, 0.05f, 0.3f, 0, 0, 0},             // crankset
    {{0.96f, 0.96f, 0.94f}, {0.1f, 0.1f, 0.12f}, 0.3f, 0.36f, 0.2f, 0.04f, 0.35f, 0, 0, 0},         // helmet
}};

// Names what the drawing code above and in `store` makes: bump it whenever that code changes.
constexpr const char *kGeneratorVersion = "gear maps drawn 1";

struct Store {
    // Indexed by set, then image: colour, normal, roughness, metal. An empty vector means that the
    // set has no such image.
    std::array<std::array<std::vector<uint8_t>, 4>, kSets> png;
};

// The static is built on the first call, and other threads wait for it to finish. It lives until
// the program ends, which keeps the references returned by `png` valid.
const Store &store() {
    static const Store s = [] {
        Store st;
        for (size_t i = 0; i < kSets; ++i) {
            const Look &L = kLooks[i];
            st.png[i][0] = encode(kSizes[i], 4, [&](float, float v, uint8_t *o) {
                const float d = band(v, L.decalFrom, L.decalTo);
                for (int c = 0; c < 3; ++c) o[c] = byte(L.base[c] + d * (L.decal[c] - L.base[c]));
                o[3] = 255;
            });
            st.png[i][1] = encode(kSizes[i], 3, [&](float u, float v, uint8_t *o) {
                // A gentle relief: the normal tilts along u and v with the ripple's slope.
                const float nx = L.relief * (ripple(u, L.reliefPeriod) - 0.5f), ny = L.relief * (ripple(v, L.reliefPeriod) - 0.5f);
                // Maps -1 to 1 onto 0 to 255, so no tilt is stored as 128. With a relief of 0.5
                // the tilt peaks at 0.25, stored as 159.
                o[0] = byte(0.5f + 0.5f * nx);
                o[1] = byte(0.5f + 0.5f * ny);
                o[2] = byte(0.5f + 0.5f * std::sqrt(std::max(1 - nx * nx - ny * ny, 0.0f)));
            });
            st.png[i][2] = encode(kSizes[i], 1, [&](float u, float, uint8_t *o) { o[0] = byte(L.rough + 0.05f * (ripple(u, 0.07f) - 0.5f)); });
            // Set 3 gets no metal image and its slot stays empty, which `decode` skips. Other sets
            // with a metal of 0 still get an image, filled with zeros.
            if (i != 3)
                st.png[i][3] = encode(kSizes[i], 1, [&](float, float v, uint8_t *o) { o[0] = byte(L.metal * band(v, L.metalFrom, L.metalTo)); });
        }
        return st;
    }();
    return s;
}

} // namespace

// The result may be empty, as for set 3, image 3, so callers have to check before decoding it.
const std::vector<uint8_t> &png(size_t set, size_t image) {
    if (set >= kSets || image >= 4) VW_FAULT("no such gear map");
    return store().png[set][image];
}

std::array<RiderImageSet, 6> decode() {
    std::array<RiderImageSet, 6> out;
    for (size_t i = 0; i < kSets; ++i)
        for (size_t k = 0; k < 4; ++k) {
            const auto &bytes = png(i, k);
            if (bytes.empty()) continue;
            auto r = texcomp::PngDecoder::read(bytes.data(), bytes.size());
            if (auto *e = std::get_if<texcomp::PngError>(&r)) VW_FAULT("gear map does not decode: " + e->text);
            const auto &img = std::get<texcomp::PngImage>(r);
            // The expansion below treats fewer than three channels as plain grey and would drop a
            // second channel's alpha without notice.
            if (img.colour == texcomp::PngColour::GreyAlpha) VW_FAULT("gear maps are grey, RGB or RGBA");
            RiderImageSet::Image o;
            o.width = img.width;
            o.height = img.height;
            o.rgba.resize(size_t(img.width) * img.height * 4);
            const uint32_t ch = img.channels();
            for (size_t p = 0; p < size_t(img.width) * img.height; ++p) {
                const uint8_t *s = &img.pixels[p * ch];
                uint8_t *d = &o.rgba[p * 4];
                d[0] = s[0];
                // Grey is repeated into all three colours, and alpha is 255 unless the image has
                // four channels.
                d[1] = ch >= 3 ? s[1] : s[0];
                d[2] = ch >= 3 ? s[2] : s[0];
                d[3] = ch == 4 ? s[3] : 255;
            }
            out[i].images[k] = std::move(o);
        }
    return out;
}

uint32_t largestSide() {
    uint32_t side = 0;
    for (const Size &z : kSizes) side = std::max({side, z.w, z.h});
    return side;
}

// Returns the finished set, from the cache or freshly made, and reports which through `cached` if
// that is not null. `cancelled` is passed on to RiderTextureSet::make alone, so a cache hit does
// not consult it.
RiderTextureSet prepare(texcomp::Codec deviceCodec, const std::atomic<bool> *cancelled, bool *cached) {
    const auto t0 = std::chrono::steady_clock::now();
    auto trace = [&](const char *what) {
        if (env::flag("VW_TEX_TRACE"))
            std::fprintf(stderr, "gear maps %s: %s %.0f ms\n", deviceCodec == texcomp::Codec::Bc ? "bc7" : deviceCodec == texcomp::Codec::Astc ? "astc"
                                                                                                                                               : "rgba",
                         what,
                         std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    };
    // The set's shape follows from the sizes alone: every set has a diffuse, the glasses none.
    RiderTextureSet set;
    // Size and codec have to be settled before the keys, because both go into them.
    set.size = RiderTextureSet::layerSize(largestSide());
    set.codec = rider_textures::codecFor(set.size, deviceCodec);
    for (size_t i = 0; i < kSets; ++i) set.layerMaps[i] = true;
    set.uniform = RiderTextureSet::uniformOf({1, 1, 1}, set.layerMaps);
    // The source is the drawing code's version and its tables.
    const std::span<const uint8_t> looks(reinterpret_cast<const uint8_t *>(kLooks.data()), sizeof kLooks);
    const std::span<const uint8_t> sizes(reinterpret_cast<const uint8_t *>(kSizes.data()), sizeof kSizes);
    const std::span<const uint8_t> side(reinterpret_cast<const uint8_t *>(&set.size), sizeof set.size);
    // The two keys differ only in the words "diffuse" and "maps"; without these the entries would
    // collide.
    const auto diffuseKey = texcomp::TextureCache::key(set.codec, {gpu::bytesOf(kGeneratorVersion), gpu::bytesOf("diffuse"), looks, sizes, side});
    const auto mapsKey = texcomp::TextureCache::key(set.codec, {gpu::bytesOf(kGeneratorVersion), gpu::bytesOf("maps"), looks, sizes, side});
    auto diffuse = texcomp::TextureCache::load(diffuseKey, set.codec, 6);
    // One half is no use without the other, so the maps are not read once the diffuse is missing.
    auto maps = diffuse ? texcomp::TextureCache::load(mapsKey, set.codec, 6) : std::nullopt;
    if (cached) *cached = diffuse && maps;
    if (diffuse && maps) {
        set.diffuse = std::move(*diffuse);
        set.maps = std::move(*maps);
        trace("cached, read");
        return set;
    }
    std::string refusal;
    // The colour triple matches the one given to uniformOf above, so cached and fresh sets are
    // made from the same input.
    auto made = RiderTextureSet::make(decode(), {1, 1, 1}, largestSide(), deviceCodec, refusal, cancelled);
    if (!made) VW_FAULT("the gear maps were refused: " + refusal);
    texcomp::TextureCache::store(diffuseKey, made->codec, 6, made->diffuse);
    texcomp::TextureCache::store(mapsKey, made->codec, 6, made->maps);
    trace("drawn, decoded and encoded in");
    return std::move(*made);
}

} // namespace vw::renderer::gear_maps
