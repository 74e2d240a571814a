#pragma once
// The far level of a CPU device's near leaf cards (the hedges of a village's plots): a hedge is
// some forty twig cards a metre, and a few tens of metres off at a reduced render scale each card
// is a few pixels, which a software rasteriser still shades vertex by vertex and sets up triangle
// by triangle, a village's worth of hedges every frame. Far away every third card is kept, grown
// about its centre so that the hedge keeps its cover, its light and its atlas leaves.
#include <cstdint>
#include <span>
#include <vector>

#include "core/base/WorldSwitches.h"
#include "terrain/base/Mesh.h"

namespace vw::gpu {
struct DeviceFeatures;
}

namespace vw::leaves {

// Of each run of `keep` whole cards (six vertices a card: c0, c1, c2, c0, c2, c3, as twig cards
// are laid down) the first, grown about its centre by the square root of `keep`; anything that is
// not a whole card passes as it is, so the far level holds at most the triangles of the near one.
inline constexpr uint32_t kHedgeFarKeep = 3;
std::vector<mesh::Vertex> farHedgeCards(std::span<const mesh::Vertex> cards, uint32_t keep = kHedgeFarKeep);

// Where a CPU device switches to the far cards at a render scale: a card's pixels shrink with the
// scale, so the switch comes nearer as the scale falls (130 m at full scale, 45 m at 0.35).
float hedgeFarFrom(float renderScale);

// Whether a device draws the far level: a CPU device does, a real GPU keeps every card, unless
// the picture chooses.
bool hedgeFarCardsOn(const gpu::DeviceFeatures &features, const WorldSwitches::Picture &picture);

} // namespace vw::leaves
