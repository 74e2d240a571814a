#pragma once
// The rider material's two texture arrays, one layer per rider part: colours (diffuse, sRGB) and
// surface maps (linear: red roughness, green normal y, blue metal, alpha normal x), each layer
// resampled to one square size, mip-mapped, compressed and left pending in an upload entry.
#include <cstdint>
#include <optional>
#include <vector>

#include "textures/Codec.h"
#include "textures/TextureUpload.h"

namespace vw::gpu {
class Device;
}

namespace vw::rider_textures {

struct RiderImage {
    std::vector<uint8_t> rgba; // 4 bytes a pixel, rows top to bottom
    uint32_t width = 0, height = 0;
    // One channel (0 red … 3 alpha) as size × size bytes, each the truncated average of its box of
    // source pixels; enlarging repeats source pixels. Never reads outside the image.
    static std::vector<uint8_t> channel(const RiderImage &image, uint32_t size, int channel);
};

// RGBA bytes: byte 4i + c is channel c's byte i, for i below the length of channel 0.
std::vector<uint8_t> interleave(std::vector<uint8_t> c0, std::vector<uint8_t> c1, std::vector<uint8_t> c2,
                                std::vector<uint8_t> c3);

// A part's four optional images.
struct LayerImages {
    std::optional<RiderImage> diffuse, normal, roughness, metal;
};
// The diffuse layer (solid white without a diffuse) and the maps layer (roughness 255, normal y
// 128, metal 0, normal x 128 where an image is missing), size × size RGBA8 each.
std::vector<uint8_t> diffuseLayer(const LayerImages &images, uint32_t size);
std::vector<uint8_t> mapsLayer(const LayerImages &images, uint32_t size);

// The codec of an array of the size: RGBA when the size is not a multiple of 4, else the device's.
texcomp::Codec codecFor(uint32_t size, texcomp::Codec deviceCodec);
// Each layer mip-mapped and encoded; level k holds level k of every layer, in layer order.
std::vector<texcomp::Level> encodeLayers(texcomp::Codec codec, uint32_t size, const std::vector<std::vector<uint8_t>> &layers,
                                         bool linear);
// The array texture labelled "rider maps" for encoded levels, reported as `reportLabel`.
upload::TextureUpload::Entry textureOf(gpu::Device &device, texcomp::Codec codec, uint32_t size, uint32_t layers, bool linear,
                                       std::vector<texcomp::Level> levels, const char *reportLabel);
// One array texture labelled "rider maps" with its levels pending, reported as `reportLabel`:
// RGBA when the size is not a multiple of 4, else the device's codec.
upload::TextureUpload::Entry texture(gpu::Device &device, uint32_t size, const std::vector<std::vector<uint8_t>> &layers,
                                     bool linear, const char *reportLabel);

} // namespace vw::rider_textures
