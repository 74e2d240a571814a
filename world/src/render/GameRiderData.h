#pragma once
// The built-in rider's data, authored here: a low-poly rider on a road bike as two "VGRD0001"
// meshes (body; bike, helmet and glasses), four "VGAN0001" clips (pedalling, coasting, stopped,
// standing beside the bike) and the two print artworks (an emblem on the chest, lettering on the
// back). Everything is built from a few measurements by fixed rules, so it is the same on every
// run.
#include <array>
#include <cstdint>
#include <vector>

#include "render/GamePrints.h"

namespace vw::skinning::game::data {

struct Bone {
    std::array<float, 3> head, tail;
};

// The 45 bones of the bind pose (the pose the meshes are modelled in).
const std::array<Bone, 45> &skeleton();

std::vector<uint8_t> bodyRecord();
std::vector<uint8_t> equipmentRecord();
// Role 0 pedalling, 1 coasting, 2 stopped, 3 standing beside the bike.
std::vector<uint8_t> clipRecord(int role);
std::vector<prints::Print> artworks();

} // namespace vw::skinning::game::data
