#pragma once
// One or two small gabled dormers on one slope of a pitched roof: a plaster front with its window,
// a gable, two cheeks, a saddle roof with bargeboards.
#include <vector>

#include "buildings/RoofHouse.h"
#include "buildings/RoofShape.h"
#include "core/base/Look.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::roof_detail {

// R: unit ridge direction; S: unit direction from the ridge down this slope; halfLength along the
// ridge, run from ridge to eave, slope = rise per metre of run (positive). `far`: as seen from afar,
// without its bargeboards and with its window's far form.
void dormer(std::vector<mesh::Vertex> &out, const RoofShape &shape, const RoofHouse &house, const look::Look &look,
            float rx, float rz, float sx, float sz, float halfLength, float run, float slope, bool far = false);

} // namespace vw::terrain::roof_detail
