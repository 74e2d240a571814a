#pragma once
// The built-in gear maps: five sets of four 8-bit PNG images (diffuse RGBA, normal RGB, roughness
// grey, metal grey) for the rider, frame, wheels, crankset and helmet; the crankset has no metal
// map and the glasses none at all. The images are drawn by the library on first use and held as
// PNG bytes, read like any other PNG.
#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

#include "render/RiderPass.h"
#include "render/RiderTextureSet.h"
#include "textures/Codec.h"

namespace vw::renderer::gear_maps {

constexpr size_t kSets = 5;

// Image k (0 diffuse, 1 normal, 2 roughness, 3 metal) of set i; empty when the set has none.
const std::vector<uint8_t> &png(size_t set, size_t image);
// The sets as RGBA8 layers 0 to 4 (layer 5 empty): grey g as (g, g, g, 255), RGB as
// (r, g, b, 255), RGBA kept; any other colour type is an internal fault.
std::array<RiderImageSet, 6> decode();

// The largest side among the images: a device whose rider texture limit is smaller refuses them.
uint32_t largestSide();
// The maps as the rider material's texture set (tint 1) for a device codec: read back from the
// texture cache when an earlier start made them, else drawn, decoded, resampled and encoded, and
// cached. Slow on a miss (seconds): meant for a build worker. `cached` says which it was.
RiderTextureSet prepare(texcomp::Codec deviceCodec, const std::atomic<bool> *cancelled = nullptr, bool *cached = nullptr);

} // namespace vw::renderer::gear_maps
