#pragma once
// Roundabouts: the ring carriageway with its verge apron and raised central island, and the
// paved fillets that round the corners where the route's carriageway meets the ring.
#include <vector>

#include "roads/Ground.h"
#include "route/Route.h"
#include "terrain/base/Mesh.h"

namespace vw::roads::roundabout {

using terrain::road_lines::Plan;

struct Colours {
    Vec3 verge, curb, lawn; // linear
};

// The fillets of one ring (216 vertices each) and their 14-point outlines, in the order made.
std::vector<std::vector<Plan>> fillets(const std::vector<Vec3> &route, const route::Ring &ring, const Ground &ground,
                                       Vec3 verge, Vec3 curb, std::vector<mesh::Vertex> &out);
// One roundabout: carriageway in 72 segments of 6 bands, apron, island, then its fillets.
void emit(const route::Ring &ring, const std::vector<Vec3> &route, const Ground &ground, const Colours &colours,
          std::vector<mesh::Vertex> &out);

} // namespace vw::roads::roundabout
