#pragma once
// The small furniture of a course beside its roads: white delineator posts with reflectors along
// the route, street lamps on its right that light at dusk, a line of wooden utility poles with
// three sagging wires on its left, and give-way signs where village streets meet a road. Every
// piece asks the roadside site for room first. Runs once per course build on the furniture
// assembly's thread, after the ground and its road lines exist.
#include <span>
#include <vector>

#include "core/base/Look.h"
#include "roadside/PlacedSign.h"
#include "roadside/Site.h"
#include "route/Route.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::roadside {

struct Settings {
    const look::Look &look;
    bool dusk = false;  // lamps lit, no delineators
    bool dense = false; // a course crowded by the road: no utility poles
    // Route distances of the arches over the road: their legs and guy ropes stand where the
    // delineators and lamps would, so those keep 4 m along the route off them.
    std::span<const float> arches = {};
};

struct Out {
    std::vector<mesh::Vertex> &vertices;
    std::vector<mesh::Chunk> &chunks; // starts relative to `vertices`
    std::vector<mesh::Glow> &glows;
};

// Metres between the route furniture's pieces, and the run of route one chunk holds.
inline constexpr int kDelineatorStep = 50, kLampStep = 32, kPoleStep = 42, kChunkRun = 120;

// The delineators, lamps and poles along the route, one chunk per 120 m that drew anything, kept
// off the village sign posts already placed.
void routeFurniture(const route::Route &route, const Site &site, const Settings &settings,
                    std::span<const PlacedSign> villageSigns, Out out);
// The give-way signs at the mouths of the village streets, in one chunk; their posts in order.
std::vector<PlacedSign> giveWaySigns(const Site &site, Out out);
// Both, route furniture first; returns the give-way signs.
std::vector<PlacedSign> furnish(const route::Route &route, const Site &site, const Settings &settings,
                                std::span<const PlacedSign> villageSigns, Out out);

} // namespace vw::terrain::roadside
