// Fuzz target: a course's world files through the world library's C interface, as the app hands
// them over. The first byte picks which file the rest is (scenery, far field, skyline, places
// beside a small scenery file); every file may be plain or one xz stream. A course either comes
// back or fails with a text naming the file.
#include "FuzzInput.h"
#include "velmora_world.h"

#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tarvik::fuzz::FuzzInput input(data, size);
    const std::uint8_t which = input.byte() % 4;
    const auto rest = input.take(size);
    // The smallest scenery file (no metadata, an empty raster, no buildings, no trees), so the
    // places file behind it is read.
    static const std::uint8_t scenery[] = {'V', 'W', 'S', 'C', 'E', 'N', '0', '1',
                                           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x47, 0x40, 0x00, 0x00, 0x00, 0x00,
                                           0x00, 0x00, 0x2C, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F,
                                           0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                                           0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    const std::uint8_t* p = rest.empty() ? nullptr : rest.data();
    const std::size_t n = rest.size();
    VwCourse* course = nullptr;
    switch (which) {
    case 0: course = vw_course_create(p, n, nullptr, 0, nullptr, 0, nullptr, 0); break;
    case 1: course = vw_course_create(nullptr, 0, p, n, nullptr, 0, nullptr, 0); break;
    case 2: course = vw_course_create(nullptr, 0, nullptr, 0, p, n, nullptr, 0); break;
    default: course = vw_course_create(scenery, sizeof scenery, nullptr, 0, nullptr, 0, p, n); break;
    }
    if (course) {
        vw_course_destroy(course);
    } else {
        const std::string_view error = vw_last_error();
        const bool named = error.starts_with("scenery: ") || error.starts_with("far field: ") ||
                           error.starts_with("skyline: ") || error.starts_with("places: ");
        if (!(named))
            tarvik::fuzz::fail("a course failure names its file");
    }
    return 0;
}
