// Fuzz target: the course file container. Plain bytes pass through uncopied; an xz stream unpacks
// within the cap or fails with an "xz: " text.
#include "FuzzInput.h"
#include "course/CourseFile.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A small cap as well, so the refusal path is reached from small inputs.
    for (std::size_t cap : {std::size_t(4096), vw::course_file::kCap}) {
        auto r = vw::course_file::unpackCapped(size ? data : nullptr, size, cap);
        if (auto* plain = std::get_if<vw::course_file::Plain>(&r)) {
            if (!(plain->size() <= cap || !plain->owned()))
                tarvik::fuzz::fail("an unpacked file keeps to the cap");
            if (!(plain->owned() || plain->data() == (size ? data : nullptr)))
                tarvik::fuzz::fail("a plain file is not copied");
        } else {
            if (!(std::get<std::string>(r).rfind("xz: ", 0) == 0))
                tarvik::fuzz::fail("a decoding failure says xz");
        }
    }
    return 0;
}
