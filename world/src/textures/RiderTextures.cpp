/*
 * Turns the optional images of each part into packed RGBA layers, and a list of layers into one
 * array texture with its bytes still to be uploaded. Single channels are box-averaged to the
 * wanted size, interleaved into a layer, then mip-mapped and encoded layer by layer, with the
 * bytes of each level joined in layer order. The codec that encodes the levels must also choose
 * the texture's format, so the last function picks it once and passes it to both steps.
 */
#include "textures/RiderTextures.h"

#include <algorithm>

#include "core/base/Fault.h"
#include "gpu/Device.h"
#include "gpu/Texture.h"
#include "textures/Codec.h"
#include "textures/Foliage.h"
#include "textures/TextureCompression.h"

namespace vw::rider_textures {

std::vector<uint8_t> RiderImage::channel(const RiderImage &image, uint32_t n, int c) {
    std::vector<uint8_t> out(size_t(n) * n);
    const uint64_t w = image.width, h = image.height;
    // An image without pixels, or with fewer bytes than its size claims, comes out as zeros; the
    // fill values of missing images do not apply to it.
    if (w == 0 || h == 0 || image.rgba.size() < w * h * 4) return out;
    for (uint32_t j = 0; j < n; ++j) {
        // The source rows of output row j. For h = 3 and n = 2 they are row 0, then rows 1 and 2.
        // When enlarging, the quotients can coincide, so at least one row is kept: h = 2 and n = 4
        // gives rows 0, 0, 1, 1. This also keeps the divisor below above zero.
        const uint64_t y0 = h * j / n, y1 = std::max(h * (j + 1) / n, y0 + 1);
        for (uint32_t k = 0; k < n; ++k) {
            const uint64_t x0 = w * k / n, x1 = std::max(w * (k + 1) / n, x0 + 1);
            uint64_t sum = 0;
            for (uint64_t y = y0; y < y1; ++y)
                for (uint64_t x = x0; x < x1; ++x) sum += image.rgba[(y * w + x) * 4 + c];
            out[size_t(j) * n + k] = uint8_t(sum / ((y1 - y0) * (x1 - x0)));
        }
    }
    return out;
}

std::vector<uint8_t> interleave(std::vector<uint8_t> c0, std::vector<uint8_t> c1, std::vector<uint8_t> c2,
                                std::vector<uint8_t> c3) {
    const size_t n = c0.size();
    // The first channel sets the length. Longer channels are cut off, while a shorter one would be
    // read past its end.
    if (c1.size() < n || c2.size() < n || c3.size() < n) VW_FAULT("rider texture channels are shorter than the first");
    std::vector<uint8_t> out(n * 4);
    for (size_t i = 0; i < n; ++i) {
        out[4 * i] = c0[i];
        out[4 * i + 1] = c1[i];
        out[4 * i + 2] = c2[i];
        out[4 * i + 3] = c3[i];
    }
    return out;
}

namespace {
std::vector<uint8_t> channelOr(const std::optional<RiderImage> &image, uint32_t size, int c, uint8_t fill) {
    if (!image) return std::vector<uint8_t>(size_t(size) * size, fill);
    return RiderImage::channel(*image, size, c);
}
} // namespace

std::vector<uint8_t> diffuseLayer(const LayerImages &images, uint32_t size) {
    const auto &d = images.diffuse;
    return interleave(channelOr(d, size, 0, 255), channelOr(d, size, 1, 255), channelOr(d, size, 2, 255),
                      channelOr(d, size, 3, 255));
}

std::vector<uint8_t> mapsLayer(const LayerImages &images, uint32_t size) {
    // Roughness and metal are read from the red of their images. The normal image gives its green
    // to green and its red to alpha; its blue is dropped.
    return interleave(channelOr(images.roughness, size, 0, 255), channelOr(images.normal, size, 1, 128),
                      channelOr(images.metal, size, 0, 0), channelOr(images.normal, size, 0, 128));
}

// The block codecs work on 4 × 4 texels: size 6 falls back to RGBA, size 8 keeps the device's
// codec. Size 0 passes here and is refused by encodeLayers.
texcomp::Codec codecFor(uint32_t size, texcomp::Codec deviceCodec) { return size % 4 ? texcomp::Codec::Rgba : deviceCodec; }

std::vector<texcomp::Level> encodeLayers(texcomp::Codec codec, uint32_t size, const std::vector<std::vector<uint8_t>> &layers,
                                         bool linear) {
    if (size == 0 || layers.empty()) VW_FAULT("rider textures need a size and a layer");
    std::vector<texcomp::Level> levels;
    for (const auto &layer : layers) {
        auto chain = texcomp::encode(codec, linear, foliage::mips(size, size, layer, std::nullopt));
        // The first layer's chain becomes the result and later ones are appended to it. This
        // relies on every chain having the same number of levels, as all share one size and codec.
        if (levels.empty()) {
            levels = std::move(chain);
            continue;
        }
        for (size_t k = 0; k < levels.size(); ++k)
            levels[k].bytes.insert(levels[k].bytes.end(), chain[k].bytes.begin(), chain[k].bytes.end());
    }
    return levels;
}

upload::TextureUpload::Entry textureOf(gpu::Device &device, texcomp::Codec codec, uint32_t size, uint32_t layers, bool linear,
                                       std::vector<texcomp::Level> levels, const char *reportLabel) {
    // The level count is read here, before the levels are moved into the entry.
    auto t = std::make_unique<gpu::Texture>(device, "rider maps", size, size, texcomp::textureFormat(codec, linear), 1,
                                            gpu::TextureBinding | gpu::TextureCopyDst, uint32_t(levels.size()), layers);
    return {reportLabel, std::move(t), std::move(levels)};
}

upload::TextureUpload::Entry texture(gpu::Device &device, uint32_t size, const std::vector<std::vector<uint8_t>> &layers,
                                     bool linear, const char *reportLabel) {
    const texcomp::Codec codec = codecFor(size, texcomp::codec(device.features()));
    return textureOf(device, codec, size, uint32_t(layers.size()), linear, encodeLayers(codec, size, layers, linear),
                     reportLabel);
}

} // namespace vw::rider_textures
