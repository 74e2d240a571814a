#pragma once
// The maize cards' far level for a CPU device: the row cards of an edge come one a metre, and
// beyond a few tens of metres at a reduced render scale each is a sliver a pixel or two wide, which
// a software rasteriser sets up and shades block by block all the same, and the single plants along
// the edge near the road (two crossed cards each, every 30 cm) are more than half of its triangles.
// Far away the plants are left to the row cards' painted ones, and runs of row cards that continue
// one another (same edge, same layer, one painted row running on) are joined into longer cards with
// the same ends, so the field keeps its wall, outline and painting.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "core/base/WorldSwitches.h"
#include "terrain/base/Mesh.h"

namespace vw::gpu {
struct DeviceFeatures;
}

namespace vw::maize {

struct FarCardLimits {
    float longest = 4.0f; // metres along the edge one joined card spans at most
    float sag = 0.3f;     // metres a left-out card end may stand off the joined card's edges
};

// The far level of a list of card triangles (six vertices a card: foot, foot, top, foot, top, top,
// as the maize edges lay them down): every card that continues the one before along a straight
// line, with its painting running on at the same rate and its ends within `sag` of the joined
// edges, joins it up to `longest` metres. Single plants (maize cards painted with a plant, codes
// from 1999) are left out; anything else (row ends, a list that is not whole cards) is kept as it
// is, so the far level holds at most the triangles of the near one.
std::vector<mesh::Vertex> farCards(std::span<const mesh::Vertex> cards, const FarCardLimits &limits = {});

// Which level of the cards a chunk shows at `distance` metres from the eye: the full cards nearer
// than `farFrom`, the joined ones from there up to `end`, none beyond.
enum class CardLevel : uint8_t { Near,
                                 Far,
                                 None };
CardLevel cardLevel(float distance, float farFrom, float end);

// Where a CPU device switches to the far cards at a render scale: a card's pixels shrink with the
// scale, so the switch comes nearer as the scale falls (130 m at full scale, 45 m at 0.35).
float farCardsFrom(float renderScale);

// Whether a device draws the far cards: a CPU device does, a real GPU keeps every card, unless the
// picture chooses.
bool farCardsOn(const gpu::DeviceFeatures &features, const WorldSwitches::Picture &picture);

} // namespace vw::maize
