#pragma once
// The built-in rider's meshes, "VGRD0001": corners of 49 bytes, three per triangle, on the
// 45-bone game skeleton. Parsing checks every count against the bytes present before anything is
// allocated, every corner against its ranges, and merges corners equal in all their bytes.
#include <cstddef>
#include <cstdint>
#include <variant>
#include <vector>

#include "render/SkinVertex.h"

namespace vw::skinning::game {

constexpr uint32_t kBones = 45;
constexpr size_t kCornerBytes = 49;

struct ParseError {
    const char *text;
};

namespace mesh {

struct Mesh {
    std::vector<SkinVertex> vertices;
    std::vector<uint32_t> indices; // three per triangle

    static std::variant<Mesh, ParseError> parse(const uint8_t *bytes, size_t length, uint32_t cornerLimit);
};

// A region's colour, gloss and kit id; cards (20 to 23) take those of their base region.
struct Region {
    float color[3];
    float gloss;
    float kit;
};
// False for regions no mesh may carry (6, which marks prints, and 17 on).
bool regionKnown(uint8_t region);
const Region &region(uint8_t region);

} // namespace mesh
} // namespace vw::skinning::game
