#pragma once
// The distant land of a course with a far field: the far heights the build samples and the far
// mesh it hands to the world. The far stages are not built yet, so both stay empty.
#include <cstdint>
#include <vector>

#include "terrain/base/Mesh.h"

namespace vw::terrain::far {

struct Mesh {
    std::vector<mesh::Vertex> vertices;
    std::vector<uint32_t> indices;
    bool empty() const { return vertices.empty(); }
};

struct Heights {
    std::vector<float> values;
    uint64_t columns = 0, rows = 0;
    float origin[2] = {0, 0};
};

} // namespace vw::terrain::far
