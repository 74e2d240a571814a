#pragma once
// The rider as the world draws it: the built-in rider's body, equipment and prints joined into one
// skinned mesh in the kit's colours, with the kit carried to the shader in three extra pose slots,
// its three levels of detail by vertex clustering, and its pose from the animation state.
#include <array>
#include <cstdint>
#include <vector>

#include "render/DualQuat.h"
#include "render/RiderAnimation.h"
#include "render/RiderColors.h"
#include "render/SkinVertex.h"

namespace vw::skinning {
// 48 bones, 1536 bytes: the clips' 45 bones, then the trim, bib and kit slots.
struct SkinPose {
    std::array<DualQuat, 48> bones;
};
static_assert(sizeof(SkinPose) == 1536);
constexpr uint32_t TRIM_SLOT = 45, BIB_SLOT = 46, KIT_SLOT = 47;
} // namespace vw::skinning

namespace vw::rider {

struct RiderLod {
    std::vector<skinning::SkinVertex> vertices;
    std::vector<uint32_t> indices;
    uint32_t cardIndexCount = 0; // the cards at the end of the list
};

struct RiderModel {
    std::vector<skinning::SkinVertex> vertices; // body, equipment, prints
    std::vector<uint32_t> indices;              // regular, prints, cards
    uint32_t printIndexCount = 0, cardIndexCount = 0;
    skinning::DualQuat trimSlot, bibSlot, kitSlot;
    uint8_t body = 0;

    static constexpr std::array<float, 3> kCellSizes {0, 0.03f, 0.08f};

    static RiderModel withBody(uint8_t body, const RiderColors &colors);
    // Exactly three levels, the finest first.
    std::vector<RiderLod> lods() const;
    skinning::SkinPose pose(const animation::PoseInput &input) const;

    // The print colour for a jersey colour: light on dark cloth, dark on light.
    static Vec3 printColorOn(Vec3 cloth);
    // Level 1 or 2 of any mesh: only the regular triangles (the first `regularIndices`) take part.
    static RiderLod clustered(const std::vector<skinning::SkinVertex> &vertices, const std::vector<uint32_t> &indices,
                              size_t regularIndices, float cell);
    // The joint a vertex follows most: the largest weight, the later slot on a tie.
    static uint32_t dominantJoint(const skinning::SkinVertex &v);
};

} // namespace vw::rider
