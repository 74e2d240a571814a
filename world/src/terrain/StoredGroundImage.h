#pragma once
// A course's own ground image as its cover map: the image cut into pages of 56 × 56 texels, every
// page cell stored, pages overhanging the image repeating its last column and row.
#include <optional>

#include "course/Scenery.h"
#include "terrain/base/CoverMap.h"

namespace vw::terrain::ground_map {

// Whether the image is whole: at least one texel each way and 4 bytes for every texel.
bool usable(const scenery::SceneryData::GroundImage &image);

// The map of a usable image placed by the scenery offset; none for an image that is not.
std::optional<cover::CoverMap> fromImage(const scenery::SceneryData::GroundImage &image, scenery::Point offset);

} // namespace vw::terrain::ground_map
