/*
 * Turns up to four byte buffers into one shared CourseData, parsing scenery, places, far field and
 * skyline in that order. Each parser hands back its data or an error; the first error ends the
 * read as a string led by the part's name, and what was parsed before it is dropped. An absent
 * part is no error and leaves its flag false, so a call with nothing present still yields a
 * CourseData.
 */
#include "course/CourseData.h"

#include <cstring>

namespace vw::course {
namespace {

// A part is present when its pointer is set and its length is not 0.
bool present(const uint8_t *p, size_t n) { return p && n; }

} // namespace

std::variant<std::shared_ptr<const CourseData>, std::string> read(const uint8_t *scenery, size_t sceneryLen,
                                                                  const uint8_t *farField, size_t farFieldLen,
                                                                  const uint8_t *skyline, size_t skylineLen,
                                                                  const uint8_t *places, size_t placesLen) {
    auto data = std::make_shared<CourseData>();
    if (present(scenery, sceneryLen)) {
        auto parsed = scenery::SceneryData::fromBytes(scenery, sceneryLen);
        if (auto *e = std::get_if<scenery::SceneryError>(&parsed)) return "scenery: " + e->display();
        // The scenery must be in place before its places are read into it.
        data->scenery = std::move(std::get<scenery::SceneryData>(parsed));
        data->hasScenery = true;
        // Places belong to a scenery; without one their file is ignored.
        if (present(places, placesLen))
            if (auto e = data->scenery->readPlaces(places, placesLen)) return "places: " + e->display();
    }
    if (present(farField, farFieldLen)) {
        auto parsed = farfield::FarFieldData::fromBytes(farField, farFieldLen);
        if (auto *e = std::get_if<farfield::FarFieldError>(&parsed)) return "far field: " + e->display();
        data->farField = std::move(std::get<farfield::FarFieldData>(parsed));
        data->hasFarField = true;
    }
    if (present(skyline, skylineLen)) {
        auto parsed = skyline::SkylineData::fromBytes(skyline, skylineLen);
        if (auto *e = std::get_if<skyline::SkylineError>(&parsed)) return "skyline: " + e->display();
        data->skyline = std::move(std::get<skyline::SkylineData>(parsed));
        data->hasSkyline = true;
    }
    // Converting to a pointer to const closes the data to changes by those who share it.
    return std::shared_ptr<const CourseData>(std::move(data));
}

} // namespace vw::course
