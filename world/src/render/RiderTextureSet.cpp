/*
 * Turns up to 24 optional rider images into the encoded texture chains and uniform of one
 * material, without touching the GPU. Every input is checked before any pixels are worked on, so a
 * refusal costs little. Then each layer is resampled into a diffuse and a maps image of one common
 * size, and the two stacks are encoded one after the other. Cancellation is looked at only between
 * these steps.
 */
#include "render/RiderTextureSet.h"

#include <algorithm>
#include <cmath>

#include "core/base/Fault.h"
#include "textures/RiderTextures.h"

namespace vw::renderer {

// Caps the side at 2048 and rounds it up to a multiple of 4: 1025 gives 1028, 3000 gives 2048, and
// 0 gives the smallest layer, 4.
uint32_t RiderTextureSet::layerSize(uint32_t largest) { return largest == 0 ? 4 : (std::min(largest, 2048u) + 3) / 4 * 4; }

std::array<float, 12> RiderTextureSet::uniformOf(std::array<float, 3> tint, const std::array<bool, 8> &layerMaps) {
    // The flags start at index 4, so layer 5 lands in u[9]; the last two floats stay 0.
    std::array<float, 12> u {tint[0], tint[1], tint[2], 1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (size_t i = 0; i < 6; ++i) u[4 + i] = layerMaps[i] ? 1.0f : 0.0f;
    return u;
}

std::optional<RiderTextureSet> RiderTextureSet::make(const std::array<RiderImageSet, 6> &layers, std::array<float, 3> tint,
                                                     uint32_t largest, texcomp::Codec deviceCodec, std::string &refusal,
                                                     const std::atomic<bool> *cancelled) {
    bool any = false;
    uint32_t side = 0;
    for (const auto &layer : layers)
        for (size_t k = 0; k < 4; ++k) {
            const auto &img = layer.images[k];
            if (!img) continue;
            any = true;
            if (img->width < 1 || img->height < 1 || img->width > largest || img->height > largest) {
                refusal = "rider texture size is out of range";
                return std::nullopt;
            }
            // Widened to 64 bits first, since 65536 by 65536 would wrap to 0 in 32 bits.
            if (uint64_t(img->width) * img->height * 4 != img->rgba.size()) {
                refusal = "rider texture length does not match its size";
                return std::nullopt;
            }
            // Only diffuse images set the layer size; a set of normal maps alone gets layers of 4
            // texels.
            if (k == 0) side = std::max({side, img->width, img->height});
        }
    if (!any) {
        refusal = "rider textures are empty";
        return std::nullopt;
    }
    // NaN compares false with 0, so it needs the separate finite test.
    for (float t : tint)
        if (!std::isfinite(t) || t < 0) {
            refusal = "rider texture tint is invalid";
            return std::nullopt;
        }
    auto stopIfCancelled = [&] {
        // Leaves by an exception, not by an empty result, so `refusal` stays untouched.
        if (cancelled && cancelled->load()) VW_FAULT("rider textures no longer wanted");
    };
    RiderTextureSet set;
    set.size = layerSize(side);
    set.codec = rider_textures::codecFor(set.size, deviceCodec);
    std::vector<std::vector<uint8_t>> diffuse, maps;
    for (size_t i = 0; i < layers.size(); ++i) {
        stopIfCancelled();
        rider_textures::LayerImages li;
        auto take = [&](size_t k, std::optional<rider_textures::RiderImage> &to) {
            if (const auto &img = layers[i].images[k]) to = rider_textures::RiderImage {img->rgba, img->width, img->height};
        };
        take(0, li.diffuse);
        take(1, li.normal);
        take(2, li.roughness);
        take(3, li.metal);
        diffuse.push_back(rider_textures::diffuseLayer(li, set.size));
        maps.push_back(rider_textures::mapsLayer(li, set.size));
        set.layerMaps[i] = li.diffuse.has_value();
    }
    set.uniform = uniformOf(tint, set.layerMaps);
    stopIfCancelled();
    set.diffuse = rider_textures::encodeLayers(set.codec, set.size, diffuse, false);
    // Frees the unencoded diffuse pixels before the maps are encoded, which keeps the peak memory
    // down.
    diffuse = {};
    stopIfCancelled();
    set.maps = rider_textures::encodeLayers(set.codec, set.size, maps, true);
    return set;
}

} // namespace vw::renderer
