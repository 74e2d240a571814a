#pragma once
// Stand-in for the maize field's top until the field builder makes it: a strip beside the route a
// little way after its start.
#include <functional>
#include <vector>

#include "core/base/PageVector.h"
#include "route/Route.h"
#include "terrain/base/Mesh.h"

namespace vw::stubs {

class FieldStandIn {
public:
    // Ground height at (x, z); a value below -1e30 means no ground there.
    using Ground = std::function<float(float x, float z)>;
    // A maize field's top and its side along the road, on the left from 40 m to 80 m along it,
    // 7 m to 27 m out, 2.4 m high: maize-top vertices (material 17) and their chunks.
    struct Mesh {
        PageVector<mesh::Vertex> vertices;
        std::vector<mesh::Chunk> chunks;
    };
    static Mesh maizeTop(const route::Route &route, const Ground &ground);
};

} // namespace vw::stubs
