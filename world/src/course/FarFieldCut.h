#pragma once
// The box of a far field, inset by a cell and a margin, in which the skyline leaves the land to
// the far mesh: latitudes and longitudes about the far field's anchor.
#include <array>

#include "course/FarField.h"
#include "course/Sighting.h"

namespace vw::skyline {

// The box's corners in the far field's own metres: near x, near z, far x, far z.
std::array<double, 4> farFieldCutBox(const farfield::FarFieldData &field);

Cut farFieldCut(const farfield::FarFieldData &field);

} // namespace vw::skyline
