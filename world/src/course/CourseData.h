#pragma once
// A course's parsed data parts: the scenery with its places, the far field and the skyline, each
// read in full.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

#include "course/FarField.h"
#include "course/Scenery.h"
#include "course/Skyline.h"

namespace vw::course {

struct CourseData {
    bool hasScenery = false, hasFarField = false, hasSkyline = false;
    std::optional<skyline::SkylineData> skyline;
    std::optional<scenery::SceneryData> scenery;
    std::optional<farfield::FarFieldData> farField;
};

// The first failure as "scenery: ...", "places: ...", "far field: ..." or "skyline: ...".
std::variant<std::shared_ptr<const CourseData>, std::string> read(const uint8_t *scenery, size_t sceneryLen,
                                                                  const uint8_t *farField, size_t farFieldLen,
                                                                  const uint8_t *skyline, size_t skylineLen,
                                                                  const uint8_t *places, size_t placesLen);

} // namespace vw::course
