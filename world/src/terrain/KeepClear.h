#pragma once
// The keep-clear outlines of a course with scenery: areas that walls and verges must not enter,
// in the order street mouths, then per roundabout its circle and its fillets; with the boxes the
// verge records test first.
#include <vector>

#include "core/base/Look.h"
#include "course/Scenery.h"
#include "roads/Island.h"
#include "terrain/Verges.h"
#include "terrain/base/Grid.h"

namespace vw::terrain::keep_clear {

// Without scenery: none. The mouths of every street shown that is not a gravel track, then for
// each ring the circle 4 m outside it and the fillets where the route meets it. `route` is the
// route's points, `islands` the splitter islands the street ends flare at.
std::vector<scenery::Points> outlines(const scenery::Scenery *scenery, const grid::Grid &grid, const std::vector<Vec3> &route,
                                      const std::vector<roads::Island> &islands, const look::Look &look);

// Each outline with its box grown by 1 m; an empty outline gets a box nothing lies in.
std::vector<surface::Outline> boxed(const std::vector<scenery::Points> &outlines);

} // namespace vw::terrain::keep_clear
