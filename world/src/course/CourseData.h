#pragma once
// A course's parsed data parts. The scenery and the skyline are read in full; the places and
// far-field files are unpacked and recognised by their signatures until their readers join.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "course/Scenery.h"
#include "course/Skyline.h"

namespace vw::course {

struct CourseData {
    bool hasScenery = false, hasFarField = false, hasSkyline = false;
    std::optional<skyline::SkylineData> skyline;
    std::optional<scenery::SceneryData> scenery;
};

// The first failure as "scenery: ...", "places: ...", "far field: ..." or "skyline: ...".
std::variant<std::shared_ptr<const CourseData>, std::string> read(const uint8_t *scenery, size_t sceneryLen,
                                                                  const uint8_t *farField, size_t farFieldLen,
                                                                  const uint8_t *skyline, size_t skylineLen,
                                                                  const uint8_t *places, size_t placesLen);

} // namespace vw::course
