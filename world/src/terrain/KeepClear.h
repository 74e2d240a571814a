#pragma once
// The keep-clear outlines of a course with scenery: areas that walls and verges must not enter,
// in the order street mouths, then per roundabout its circle and its fillets; with the boxes the
// verge records test first.
#include <vector>

#include "course/Scenery.h"
#include "terrain/Verges.h"
#include "terrain/base/Grid.h"

namespace vw::terrain::keep_clear {

// Without scenery: none. The street mouths and the roundabout fillets come from the street
// builders, which are not built yet: until then only the circle 4 m outside each ring is kept.
std::vector<scenery::Points> outlines(const scenery::Scenery *scenery, const grid::Grid &grid);

// Each outline with its box grown by 1 m; an empty outline gets a box nothing lies in.
std::vector<surface::Outline> boxed(const std::vector<scenery::Points> &outlines);

} // namespace vw::terrain::keep_clear
