#pragma once
// The pitched roof of one rectangular house block: two slopes, hip or gable ends, soffits, boards
// and a ridge cap, with the fittings its house allows (rafter tails, dormers, gable windows, solar
// panels or roof windows, chimney, gutters and downpipes). No randomness: the same inputs give the
// same vertices in the same order.
#include <vector>

#include "buildings/RoofHouse.h"
#include "buildings/RoofShape.h"
#include "core/base/Look.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::roofs {

void pitched(const RoofShape &shape, const RoofHouse &house, const look::Look &look, std::vector<mesh::Vertex> &out);

} // namespace vw::terrain::roofs
