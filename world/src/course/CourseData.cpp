#include "course/CourseData.h"

#include <cstring>

namespace vw::course {
namespace {

constexpr uint8_t kXz[6] = {0xFD, '7', 'z', 'X', 'Z', 0x00};

// A part is present when its pointer is set and its length is not 0.
bool present(const uint8_t *p, size_t n) { return p && n; }

bool signed_(const uint8_t *p, size_t n, const char *magic, size_t magicLen) {
    if (n >= 6 && std::memcmp(p, kXz, 6) == 0) return true; // one xz stream; unpacked by the reader
    return n >= magicLen && std::memcmp(p, magic, magicLen) == 0;
}

} // namespace

std::variant<std::shared_ptr<const CourseData>, std::string> read(const uint8_t *scenery, size_t sceneryLen,
                                                                  const uint8_t *farField, size_t farFieldLen,
                                                                  const uint8_t *skyline, size_t skylineLen,
                                                                  const uint8_t *places, size_t placesLen) {
    auto data = std::make_shared<CourseData>();
    if (present(scenery, sceneryLen)) {
        if (!signed_(scenery, sceneryLen, "VWSCEN0", 7)) return std::string("scenery: not a scenery file");
        data->hasScenery = true;
        if (present(places, placesLen) && !signed_(places, placesLen, "VWPLAC01", 8))
            return std::string("places: not a places file");
    }
    if (present(farField, farFieldLen)) {
        if (!signed_(farField, farFieldLen, "VWFARF01", 8)) return std::string("far field: not a far-field file");
        data->hasFarField = true;
    }
    if (present(skyline, skylineLen)) {
        if (!signed_(skyline, skylineLen, "VWSKYL0", 7)) return std::string("skyline: not a skyline file");
        data->hasSkyline = true;
    }
    return std::shared_ptr<const CourseData>(std::move(data));
}

} // namespace vw::course
