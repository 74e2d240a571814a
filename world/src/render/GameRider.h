#pragma once
// The one built-in rider every rider in the world is drawn from: body and equipment meshes, the
// prints on the jersey and the four clips by role. Built once per process on first use, then
// read by any thread without locking.
#include <array>
#include <vector>

#include "render/GameClip.h"
#include "render/GameMesh.h"

namespace vw::skinning::game {

enum ClipRole { Pedalling = 0, Coasting = 1, Stopped = 2, Beside = 3 };

struct GameRider {
    mesh::Mesh body, equipment;
    std::vector<SkinVertex> prints; // three per triangle
    std::array<clip::Clip, 4> clips;

    // Concurrent first uses wait for the one build. The data is part of the program: a failure is
    // an internal fault.
    static const GameRider &shared();
};

} // namespace vw::skinning::game
