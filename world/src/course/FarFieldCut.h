#pragma once
// The box of a far field, inset by a cell and a margin, in which the skyline leaves the land to
// the far mesh: latitudes and longitudes about the far field's anchor.
#include "course/FarField.h"
#include "course/Sighting.h"

namespace vw::skyline {

Cut farFieldCut(const farfield::FarFieldData &field);

} // namespace vw::skyline
