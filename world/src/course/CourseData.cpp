#include "course/CourseData.h"

#include <cstring>

#include "course/CourseFile.h"

namespace vw::course {
namespace {

// A part is present when its pointer is set and its length is not 0.
bool present(const uint8_t *p, size_t n) { return p && n; }

// Unpacks the file and checks its signature: "" when it is good, else the failure.
std::string signed_(const uint8_t *p, size_t n, const char *magic, size_t magicLen, const char *malformed,
                    const char *notOne) {
    auto plain = course_file::unpack(p, n);
    if (std::holds_alternative<std::string>(plain)) return std::string(malformed) + "xz";
    const auto &b = std::get<course_file::Plain>(plain);
    if (b.size() < magicLen || std::memcmp(b.data(), magic, magicLen) != 0) return notOne;
    return {};
}

} // namespace

std::variant<std::shared_ptr<const CourseData>, std::string> read(const uint8_t *scenery, size_t sceneryLen,
                                                                  const uint8_t *farField, size_t farFieldLen,
                                                                  const uint8_t *skyline, size_t skylineLen,
                                                                  const uint8_t *places, size_t placesLen) {
    auto data = std::make_shared<CourseData>();
    if (present(scenery, sceneryLen)) {
        auto parsed = scenery::SceneryData::fromBytes(scenery, sceneryLen);
        if (auto *e = std::get_if<scenery::SceneryError>(&parsed)) return "scenery: " + e->display();
        data->scenery = std::move(std::get<scenery::SceneryData>(parsed));
        data->hasScenery = true;
        if (present(places, placesLen)) {
            auto e = signed_(places, placesLen, "VWPLAC01", 8, "malformed places file: ", "not a places file");
            if (!e.empty()) return "places: " + e;
        }
    }
    if (present(farField, farFieldLen)) {
        auto e = signed_(farField, farFieldLen, "VWFARF01", 8, "malformed far-field file: ", "not a far-field file");
        if (!e.empty()) return "far field: " + e;
        data->hasFarField = true;
    }
    if (present(skyline, skylineLen)) {
        auto parsed = skyline::SkylineData::fromBytes(skyline, skylineLen);
        if (auto *e = std::get_if<skyline::SkylineError>(&parsed)) return "skyline: " + e->display();
        data->skyline = std::move(std::get<skyline::SkylineData>(parsed));
        data->hasSkyline = true;
    }
    return std::shared_ptr<const CourseData>(std::move(data));
}

} // namespace vw::course
