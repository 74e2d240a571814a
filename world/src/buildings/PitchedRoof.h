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

// The same roof's far form, a few triangles where a house spans a few pixels: its two slopes and
// its hip or gable ends over the eaves' outline, in the slopes' and the gables' own colours and
// materials, with the boards along its eaves and gables, without other trim or fittings but for the
// solar panels, one plate a row.
void prism(const RoofShape &shape, const RoofHouse &house, const look::Look &look, std::vector<mesh::Vertex> &out);

} // namespace vw::terrain::roofs
