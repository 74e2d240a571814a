#pragma once
// The scenery's buildings as standing houses: moved clear of the road lines or dropped, then built
// with walls (or a hayrack), a baked terrain shadow, lit windows at dusk, a front garden, the
// dressed facade and the roof. Plain functions of their inputs: the terrain build calls them on
// its tile workers with shared read-only inputs and per-tile output lists.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "buildings/RoadNear.h"
#include "core/base/Look.h"
#include "course/Scenery.h"
#include "terrain/base/Grid.h"
#include "terrain/base/Heightfield.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::houses {

// Where the houses stand and what they are dressed with.
struct Site {
    const scenery::SceneryData *scenery = nullptr;
    scenery::Point offset {}; // scenery point + offset = world point
    const grid::Grid *grid = nullptr;
    const heightfield::Heightfield *heightField = nullptr;
    const RoadNear *roads = nullptr;
    const look::Look *look = nullptr;
    uint32_t seed = 7;
    bool dusk = false;
};

// None when the building must not stand (too close to the roads, or a damaged record whose half
// extents or heights exceed 1 km); else the move (at most 1.5 m) that clears the roads.
std::optional<std::array<float, 2>> clearOfRoad(const scenery::Building &building, float offsetX, float offsetZ,
                                                const RoadNear &roads);

// Whether every outline point stands on found ground with a margin above 1 m, more than 4.6 m
// from the road: the test the terrain build makes before it builds a house.
bool onFooting(const scenery::Building &building, const Site &site);

// Builds one house (the building as placed, already moved by (dx, dz)); nothing for a damaged record.
void standing(const scenery::Building &building, const Site &site, bool facadesAllowed, bool detailsAllowed,
              std::vector<mesh::Vertex> &vertices, float dx, float dz, std::vector<mesh::Glow> &glows);

// The same house's far form, a few triangles for the distance where a house spans a few pixels:
// its walls' plain faces and its roof's slopes and ends (a flat roof as it is), in the colours and
// materials the dressed house has, from the same footing. Where the dressed house has its facade,
// the far walls carry its windows and doors as flat plates at their places, and its roof its solar
// panels as one plate a row.
void standingFar(const scenery::Building &building, const Site &site, bool facadesAllowed, bool detailsAllowed,
                 std::vector<mesh::Vertex> &vertices, float dx, float dz);

// One upright quad over edge (ax, az)–(bx, bz) from y0 to y1; occlusion 0.4 at its foot, 0.08 at its top.
void wallFace(std::vector<mesh::Vertex> &vertices, const std::array<float, 4> &edge, Vec3 color, Vec4 extra, float y0,
              float y1, float nx, float nz);

// The signed shoelace sum of an outline (twice its signed area).
float shoelace(const scenery::Points &outline);

} // namespace vw::terrain::houses
