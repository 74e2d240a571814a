#pragma once
// Fences, garden walls and hedges along the edges of the scenery's plots. Only an enclosure with
// a point near a road is built, and it leaves a gap wherever it would cross a road, a street or a
// roundabout outline or a piece of roadside furniture. Walls and hedges also stand as uprights
// that throw their shadows on the ground. Pure functions of read-only inputs, so the terrain
// build runs one enclosure per worker.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "buildings/ShadowUpright.h"
#include "core/base/Look.h"
#include "core/base/Math.h"
#include "course/Scenery.h"
#include "terrain/base/Grid.h"
#include "terrain/base/KeepOut.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::enclosures {

// A closed plan outline that enclosures keep clear of, with its box (min x, min z, max x, max z);
// world metres.
struct Obstacle {
    scenery::Points points;
    std::array<float, 4> box {3.4028235e38f, 3.4028235e38f, -3.4028235e38f, -3.4028235e38f};
    static Obstacle of(scenery::Points points);
};

// What every enclosure of one build shares.
struct Inputs {
    const grid::Grid *grid = nullptr; // the built ground, with the course's road lines
    const look::Look *look = nullptr;
    scenery::Point offset {}; // scenery point + offset = world point
    uint32_t seed = 7;
    bool dense = false; // a dense scene: wider hedges, and only enclosures close to a road
    std::span<const Obstacle> obstacles;
    const keepout::KeepOut *keepOut = nullptr; // none: nothing kept out
};

struct Result {
    std::vector<mesh::Vertex> vertices;
    std::vector<ground_shadows::Upright> uprights;
};

// The stretch from `from` to `to` of one edge.
struct Piece {
    scenery::Point from {}, to {};
};

float hedgeWidth(bool dense); // 2 m in a dense scene, else 1 m
float roadReach(bool dense);  // 30 m in a dense scene, else 90 m
// The enclosure's random fraction in [0, 1), from its first world point; a fence below 0.6 is of
// wire mesh, else of pickets.
float randomOf(scenery::Point first, uint32_t seed);

// The pieces of edge a→b along which `clear` holds at consecutive samples at most 0.5 m apart.
std::vector<Piece> clearRuns(scenery::Point a, scenery::Point b, const std::function<bool(scenery::Point)> &clear);

// Whether `q` is clear of the roads, the obstacles and the kept-out furniture by `clearance`.
bool clearAt(scenery::Point q, float clearance, const Inputs &inputs);

// A hedge from plan point a to b, between heights `bottom` and `top`, `width` thick, of baked
// shade `shade`: leaf masses lit like a tree crown, drawn as twig cards.
void hedge(std::vector<mesh::Vertex> &out, scenery::Point a, scenery::Point b, float bottom, float top, float shade,
           float width);

// One enclosure of the scenery (scenery coordinates) as triangles and uprights; both empty when
// it is not built.
Result emit(const scenery::Enclosure &enclosure, const Inputs &inputs);

} // namespace vw::terrain::enclosures
