#pragma once
// Where a small thing's fine detail gives way to its plain level (`mesh::kPlainDetail`): a village
// sign's letters are some two thousand triangles a post, and a CPU device shades their vertices
// and sets up their triangles on one thread wherever the post is in view, though a hundred metres
// off at a reduced render scale a letter is less than a pixel tall.

#include "core/base/WorldSwitches.h"

namespace vw::gpu {
struct DeviceFeatures;
}

namespace vw::renderer {

// The height of the fine detail the switch measures (a sign's capitals), and the least height in
// the picture at which it is drawn: below it a letter is a smudge that its plain level matches.
inline constexpr float kFineDetailM = 0.2f;
inline constexpr float kFineDetailPixels = 2.0f;

// The distance within which the fine detail stands at least `kFineDetailPixels` tall in a picture
// `pictureHeight` pixels high (the scene as it is drawn, at the render scale) under the vertical
// field of view `fov` (radians).
float fineDetailTo(float pictureHeight, float fov);
// The pixels a metre tall spans at a metre's distance in that picture.
float pixelsPerMetre(float pictureHeight, float fov);

// Whether a device draws the plain level at all: a CPU device does, a real GPU keeps the fine
// detail at every distance, unless the picture chooses.
bool plainFineDetailOn(const gpu::DeviceFeatures &features, const WorldSwitches::Picture &picture);

} // namespace vw::renderer
