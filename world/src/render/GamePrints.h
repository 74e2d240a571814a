#pragma once
// Prints laid onto the jersey: small 2D artworks placed by texture coordinates, cut into pieces
// no longer than 2.5 cm and lifted 2 mm off the cloth, skinned like the cloth beneath them.
#include <array>
#include <cstdint>
#include <vector>

#include "render/GameMesh.h"

namespace vw::skinning::game::prints {

struct Shape {
    std::vector<std::array<float, 2>> points; // x right, y up; the artwork is 1 high
    std::vector<std::array<uint16_t, 3>> triangles;
};

struct Print {
    std::vector<Shape> shapes;
    float centreU = 0, centreV = 0;
    float width = 1;  // in artwork units
    float height = 0; // metres on the cloth
};

using UvTriangle = std::array<std::array<float, 2>, 3>;

// Cuts a uv triangle into four at its edge midpoints while an edge is longer than 0.025 m, with
// su and sv metres per unit of u and v.
void split(const UvTriangle &t, float su, float sv, std::vector<UvTriangle> &out);

// The prints' vertices, three per triangle, on the body mesh's jersey (region 1).
std::vector<SkinVertex> onCloth(const mesh::Mesh &body, const std::vector<Print> &prints);

} // namespace vw::skinning::game::prints
