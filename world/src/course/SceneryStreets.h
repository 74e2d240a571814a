#pragma once
// The scenery's streets after reading: pieces that continue one another joined into longer
// streets, trees that stand on a street taken away, and the circles of the roundabout rings.
#include <vector>

#include "course/Scenery.h"

namespace vw::scenery {

namespace chain {
// Joins street pieces whose ends meet (same kind and width, one partner within 0.2 m).
std::vector<Street> joined(std::vector<Street> streets);
// The circle of every ring piece (closed, or open arcs chained end to end), scenery-local.
std::vector<Ring> ringCircles(const std::vector<Street> &streets);
} // namespace chain

namespace clear {
// The trees that stand clear of the streets (footpaths do not count), in file order.
std::vector<Tree> offStreets(std::vector<Tree> trees, const std::vector<Street> &streets);
} // namespace clear

} // namespace vw::scenery
