#pragma once
// The 1712-byte per-frame uniform block that every world shader reads at group 0, binding 0.
#include <cstddef>

#include "core/base/Math.h"

namespace vw::renderer {

struct Globals {
    Mat4 view_proj, inv_view_proj, light_view_proj;
    Vec4 camera_pos, sun_dir, sun_color, sky_zenith, sky_horizon, sky_below, ambient_sky, ambient_ground;
    // haze: start, falloff and most of the haze; w 1 when each fragment takes the frame's vignette.
    Vec4 params, focus, accent, haze, map, flags;
    Vec4 sky_glow, sky_mid, moon_dir, lamp, head_pos, head_dir, tail_pos, mist, island, island_axis;
    Mat4 prev_view_proj;
    Vec4 lens, cover;
    Vec4 others[64];
    Vec4 cover_far;
};
static_assert(sizeof(Globals) == 1712);
static_assert(offsetof(Globals, camera_pos) == 192 && offsetof(Globals, params) == 320 &&
              offsetof(Globals, flags) == 400 && offsetof(Globals, island_axis) == 560 &&
              offsetof(Globals, prev_view_proj) == 576 && offsetof(Globals, lens) == 640 &&
              offsetof(Globals, others) == 672 && offsetof(Globals, cover_far) == 1696);

} // namespace vw::renderer
