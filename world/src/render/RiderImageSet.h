#pragma once
// A rider part's four optional RGBA8 images (diffuse, normal, roughness, metal), as the world is
// given them for the painted riders.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vw::renderer {

struct RiderImageSet {
    struct Image {
        std::vector<uint8_t> rgba;
        uint32_t width = 0, height = 0;
    };
    std::array<std::optional<Image>, 4> images;
};

} // namespace vw::renderer
