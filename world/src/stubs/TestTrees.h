#pragma once
// Stand-in for the tree models and the vegetation placement of the scenery builders: a few tree
// models of our own (tube trunks, twig-card crowns) and a small deterministic forest along the
// route. Replaced by the tree asset loader and the vegetation builder.
#include <functional>
#include <memory>
#include <vector>

#include "route/Route.h"
#include "terrain/base/Vegetation.h"

namespace vw::stubs {

// "oak", "fir", "birch" and "elm" (a species without an impostor), in model units of metres.
std::shared_ptr<const std::vector<tree_asset::Model>> testTreeModels();

// Trees every 24 m or so on alternating sides of the route, 9 to 30 m from its centre, grouped
// by model, and three real-scenery bushes beside the start. `ground` gives the height at (x, z)
// or a value below -1e30 outside the ground; trees there are left out.
Vegetation testForest(const route::Route &route, const std::function<float(float, float)> &ground, uint32_t seed);

} // namespace vw::stubs
