#pragma once
// The wind's movement of leaf-pass vertices, as the vertex stage applies it (the leaf shading's
// sway): grass tips bend about their foot, leaf and twig cards sway and flutter, maize cards sway
// above a metre, the finish arch leans in gusts; bark, impostors and everything else stay put. Kept on the CPU for the bounds
// that culling must allow for.
#include "core/base/Math.h"

namespace vw::leaves {

// The offset of a vertex of material `kind` with channels `extra` at world position `world`,
// `t` seconds into the ride.
Vec3 windSway(int kind, Vec4 extra, Vec3 world, float t);
// The largest offset any vertex can take (metres); the finish arch's grows with its lean.
inline constexpr float kMaxLeafSway = 0.125f;

} // namespace vw::leaves
