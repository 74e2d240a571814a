#pragma once
// Planned village street pieces as road ribbons: three vertices across on the street's height
// profile, kerb and verge along both edges, and the mouths where they join the road.
#include <vector>

#include "course/Scenery.h"
#include "roads/Ground.h"
#include "roads/StreetPlan.h"
#include "terrain/base/Mesh.h"

namespace vw::roads::street_roads {

// The piece points a ribbon is drawn through: every even one and the last, and on a dense course
// an odd one only on the ground within 40 m of a road.
std::vector<size_t> kept(const Piece &piece, const Ground &ground, bool dense);
// Appends the piece's ribbon, kerbs, verges and mouths.
void build(const Piece &piece, const Ground &ground, Vec3 curb, Vec3 verge, bool dense, float width,
           std::vector<mesh::Vertex> &out);
// The plan outlines of a street's mouths, without building them.
std::vector<std::vector<Plan>> mouths(const scenery::Street &street, const Ground &ground, Plan offset);

} // namespace vw::roads::street_roads
