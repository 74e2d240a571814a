#pragma once
// The crown plan of one tree: its species, a rough crown volume (an upright ellipsoid above the
// foot of the trunk) and the leaf masses spread over the skin of that volume plus a few inside.
// Everything follows from the arguments and the caller's random state. Tree frame: metres from
// the foot of the trunk, y up.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "core/base/Math.h"

namespace vw::terrain::tree_plan {

enum class Species : uint8_t {
    Linden = 0,
    Oak = 1,
    Ash = 2,
    Birch = 3,
    Poplar = 4,
    Fruit = 5,
    Spruce = 6,
    Fir = 7,
    Pine = 8,
    Bush = 9,
    Beech = 10,
    Maple = 11,
    Hornbeam = 12,
};
constexpr uint8_t kSpeciesCount = 13;

// "Linden", "Oak", … as written; "" for a code that is not a species.
std::string_view name(Species s);
// The species whose rules a species follows: Fir as Spruce, Beech and Maple as Linden, Hornbeam
// as Oak; every other species itself.
Species folded(Species s);

struct Mass {
    Vec3 centre;
    Vec3 radii;
    float density = 0;
};

struct Limb {
    std::optional<uint32_t> mass;
    std::vector<Vec4> points; // x, y, z, radius
    uint8_t kind = 0;         // 0 trunk, 1 limb, 2 branch, 3 tuft
};

struct CrownEnvelope {
    Vec3 centre; // x and z are 0
    Vec3 radii;  // x = z the horizontal radius, y the half-height
};

struct Plan {
    std::vector<Mass> masses;
    std::vector<Limb> limbs; // empty when made; filled by the tree builder
    CrownEnvelope envelope;
    Species form = Species::Linden; // the species folded
};

CrownEnvelope envelope(Species species, bool inForest, float height, float radius);
// The size of the plan's masses and its number of shell candidates (4 to 64) for an envelope.
float massSize(Species species, const CrownEnvelope &e);
uint32_t candidateCount(Species species, const CrownEnvelope &e);
// Advances `state` by the draws the plan takes (Spruce and Fir take none).
Plan crownPlan(Species species, bool inForest, uint32_t &state, float height, float radius);

} // namespace vw::terrain::tree_plan
