#pragma once
// The ground plant cards take their colour and shadow from the cover map under them: the map's
// colour, brighter towards a card's top, over a third of the card's own, and the map's baked
// shadow, which darkens a card and never lightens it.
#include <optional>
#include <vector>

#include "terrain/base/CoverMap.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::ground_map {

// The stored texel of the map under world (x, z); none off its pages.
std::optional<uint64_t> texelUnder(const cover::CoverMap &map, float x, float z);

// Tints every plant card vertex (material 13, extra.z 4 to 5) of `vertices` in place, in runs on
// `processors` workers.
void coverTint(std::vector<mesh::Vertex> &vertices, const cover::CoverMap &map, unsigned processors = 1);

} // namespace vw::terrain::ground_map
