#pragma once
// Crowd barriers along the start area and the last 200 m below every climb top: 2.5 m steel units
// 3.5 m either side of the route, each with a printed banner, broken where the barrier line
// folds back on itself and kept out of roundabouts.
#include <vector>

#include "course/Scenery.h"
#include "core/base/Math.h"
#include "furniture/Artwork.h"
#include "route/Route.h"
#include "terrain/base/Grid.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::barriers {

struct Stretch {
    float start = 0, length = 0; // route metres
};

// The start stretch, then each climb's [top - 200, top + 35] merged into the first stretch it
// overlaps (on a loop also shifted by a lap either way), else appended.
std::vector<Stretch> stretches(const route::Route &route);

// Both sides of every stretch, appended to `vertices` with one chunk per ten units and one for
// the rest of each side, each laid out one way (`mesh::Chunk::oneWay`). `metal` is the linear
// frame colour.
void barrier(const route::Route &route, const std::vector<scenery::Ring> &rings, Vec3 metal, const grid::Grid &grid,
             std::vector<mesh::Vertex> &vertices, std::vector<mesh::Chunk> &chunks);

// The frame colour from the look's kerb stone colour (linear).
Vec3 metalOf(Vec3 curbStone);

// A tube of `sides` flat faces between two points, its corners `radius` from the axis, no caps.
// Four sides put the corners on the two directions square to the axis (the first from the axis
// and the y axis unless the axis is near vertical).
void tube(std::vector<mesh::Vertex> &out, Vec3 from, Vec3 to, float radius, Vec3 color, Vec4 extra, int sides = 4);
// One quad from `a` + lower × up to `b` + upper × up, moved `offset` along `normal` and wound
// towards it.
void panel(std::vector<mesh::Vertex> &out, Vec3 a, Vec3 b, Vec3 up, float lower, float upper, Vec3 normal, Vec3 color,
           float offset, float shadow);
// Fills every shape of `art`, `height` tall, centred at `centre`, on the plane of `across` and
// `up`; shapes take `first` or `second` by their colour flag.
void print(std::vector<mesh::Vertex> &out, const artwork::Artwork &art, Vec3 centre, float height, Vec3 across, Vec3 up,
           Vec3 normal, Vec3 first, Vec3 second, float shadow);

} // namespace vw::terrain::barriers
