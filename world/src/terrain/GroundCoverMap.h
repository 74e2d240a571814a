#pragma once
// The ground cover map of a course with real scenery: every texel over the near ground's cells
// painted from the land-cover raster, the look's ground colours, noise, field stripes, cliffs,
// verges and the painted streets, and encoded to sRGB, on the build workers; then the bleed into
// texels without ground (its seeds found on the workers) and the baked sun shadows in alpha.
// The same inputs give the same bytes on any number of workers: each texel depends on its
// position only, and a street blends into a texel in the same street and segment order as a
// pass over the streets would.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "course/Scenery.h"
#include "terrain/AssemblyInputs.h"
#include "terrain/CoverPages.h"
#include "terrain/GroundShadows.h"
#include "terrain/base/CoverMap.h"
#include "terrain/base/Grid.h"

namespace vw::terrain::ground_map {

// Whether the course's ground is painted from a cover map: real scenery with a ground image of
// its own, painted streets or baked shadows.
bool painted(const scenery::Scenery *scenery);

// The map over the pages between `min` and `max` (x, z), its colour pass on at most 16 of
// `processors` workers; `casters` are the shadow footprints beside the scenery's own buildings
// and trees.
cover::CoverMap coverMap(const scenery::Scenery &scenery, const grid::Grid &grid, const assembly::Inputs &inputs,
                         std::span<const ground_shadows::Footprint> casters, std::array<float, 2> min,
                         std::array<float, 2> max, unsigned processors);

// The breadth-first fill of the texels without ground from the ground texels, at most 24 steps
// out, across page borders: `step` is 0 over ground and 0xFF without, and holds each texel's
// steps afterwards; a filled texel takes its neighbour's word. The seeds are found on `workers`.
void bleed(const Pages &pages, std::span<uint32_t> texels, std::span<uint8_t> step, unsigned workers);

// One linear channel as an sRGB byte: `encodeByPower` works it out, `encode` looks it up.
uint8_t encode(float linear);
uint8_t encodeByPower(float linear);

} // namespace vw::terrain::ground_map
