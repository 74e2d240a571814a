#pragma once
// A course's parsed data parts. The readers of the scenery, places, far-field and skyline files
// join with the course data; until then each part is recognised by its signature and not kept.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace vw::course {

struct CourseData {
    bool hasScenery = false, hasFarField = false, hasSkyline = false;
};

// The first failure as "scenery: ...", "places: ...", "far field: ..." or "skyline: ...".
std::variant<std::shared_ptr<const CourseData>, std::string> read(const uint8_t *scenery, size_t sceneryLen,
                                                                  const uint8_t *farField, size_t farFieldLen,
                                                                  const uint8_t *skyline, size_t skylineLen,
                                                                  const uint8_t *places, size_t placesLen);

} // namespace vw::course
