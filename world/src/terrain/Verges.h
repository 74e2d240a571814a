#pragma once
// The road's verges: for every route point and each side, the ground at eight points across the
// verge, pressed under the keep-clear outlines, and the verge's colour; and the lowest ground
// beside the road at every route point.
#include <utility>
#include <vector>

#include "course/Scenery.h"
#include "route/Route.h"
#include "terrain/AssemblyInputs.h"
#include "terrain/base/Grid.h"
#include "terrain/base/VergeRecord.h"

namespace vw::terrain::surface {

// A keep-clear outline and its box grown by 1 m: min x, min z, max x, max z.
struct Outline {
    scenery::Points points;
    std::array<float, 4> box {};
};

// Side −1, then side +1, of every route point; runs of points on at most 16 of `processors` workers.
std::vector<std::pair<VergeRecord, VergeRecord>> verges(const route::Route &route, const grid::Grid &grid,
                                                        const std::vector<Outline> &outlines, const assembly::Inputs &inputs,
                                                        unsigned processors = 1);

// The lowest ground 3.8, 4.4 and 5.3 m out on each side of every route point; 3.4028235e38 where
// none of the three has ground. Runs of points on at most 16 of `processors` workers.
std::vector<std::pair<float, float>> vergeHeights(const route::Route &route, const grid::Grid &grid, unsigned processors = 1);

} // namespace vw::terrain::surface
