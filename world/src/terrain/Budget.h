#pragma once
// The triangle budget of a course with scenery: whether so many trees and buildings stand near
// the roads that the scene is dense, and then the detail of each one, nearest first, spread
// fairly along the course kilometre by kilometre.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Math.h"
#include "course/Scenery.h"
#include "terrain/base/Grid.h"

namespace vw::terrain::budget {

struct Budget {
    // Per scenery tree: 0 no budget in force, 1..3 detail tier (1 finest), 4 beyond the tiers.
    std::vector<uint8_t> trees;
    // Per scenery building: (keeps its full detail, is a candidate of the budget).
    std::vector<std::array<uint8_t, 2>> buildings;
    bool dense = false;

    // None without scenery data. `offset` turns scenery positions into world metres; the road
    // lines are the grid's; the route is read through its points, distances and length.
    static std::optional<Budget> create(const scenery::SceneryData *data, scenery::Point offset, const grid::Grid &grid,
                                        const std::vector<Vec3> &routePoints, const std::vector<float> &routeDistances,
                                        float routeLength, uint32_t seed);
};

inline constexpr uint32_t kDenseThreshold = 1200;

} // namespace vw::terrain::budget
