#pragma once
// Stand-in for the vegetation generator and the terrain's cover map until they exist: a small
// deterministic grass field beside the route a little way after its start, and a painted patch of
// cropland across the road from it. The generator's grass clumps and the terrain's cover map
// replace them.
#include <functional>
#include <optional>
#include <vector>

#include "core/base/PageVector.h"
#include "route/Route.h"
#include "terrain/base/CoverMap.h"
#include "terrain/base/GrassClump.h"
#include "terrain/base/Mesh.h"

namespace vw::stubs {

class FieldStandIn {
public:
    // Ground height at (x, z); a value below -1e30 means no ground there.
    using Ground = std::function<float(float x, float z)>;
    // Clumps on the right of the road from 106 m to 150 m along it, 5 m to 20 m out.
    static std::vector<terrain::grass::GrassClump> grass(const route::Route &route, const Ground &ground);
    // A 4 × 4-cell map (one corner cell unpainted) of crop rows and soil, 56 m square, on the left
    // of the road around 128 m along it; the ground triangles inside it are marked painted.
    static std::optional<cover::CoverMap> cover(const route::Route &route, PageVector<mesh::Vertex> &ground);
};

} // namespace vw::stubs
