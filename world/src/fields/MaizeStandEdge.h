#pragma once
// The dressing of one boundary segment of a maize stand, so that from a road the field shows a
// wall of plants and not the rim of its top surface: up to three layers of painted row cards just
// inside the edge, short row-end cards and single plants where the edge cuts across the rows (or
// single plants along it where it runs with them), and behind them a backstop up to the top
// surface's rim with a strip of soil in front.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/base/Math.h"
#include "fields/MaizeEdge.h"
#include "terrain/base/Mesh.h"
#include "terrain/base/RoadLines.h"

namespace vw::terrain::maize {

using road_lines::Plan;

// What every edge of one field shares: the planting context (ground, height factor, road
// clearance, card tint, seed), the road distance of a plan point, the maize colour, the dark soil
// colour (both linear), the row angle and the coarser settings of a dense scene.
struct EdgeContext {
    const maize_edge::Place &place;
    std::function<float(float x, float z)> roadDistance;
    Vec3 maize;
    Vec3 soil;
    float rowAngle = 0;
    bool dense = false;
};

// A boundary segment from `a` to `b`, its unit outward normal and the miters at its ends.
struct Edge {
    Plan a, b, n, ma, mb;
};

// Appends the edge's row cards, row ends or edge plants, backstop and soil strip, in that order.
void dressEdge(const EdgeContext &context, const Edge &edge, std::vector<mesh::Vertex> &out);

} // namespace vw::terrain::maize
