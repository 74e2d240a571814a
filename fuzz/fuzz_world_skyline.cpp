// Fuzz target: the skyline file reader on its own. A file either parses, with every count it kept
// matching what it read, or fails with one of its two texts.
#include "FuzzInput.h"
#include "course/Skyline.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto r = vw::skyline::SkylineData::fromBytes(size ? data : nullptr, size);
    if (auto* d = std::get_if<vw::skyline::SkylineData>(&r)) {
        for (const auto& band : d->bands)
            if (band.size() != d->samples)
                tarvik::fuzz::fail("every band holds the samples the header names");
        if (d->field)
            for (const auto& grid : d->field->grids)
                if (grid.heights.size() != size_t(grid.columns) * grid.rows)
                    tarvik::fuzz::fail("a grid holds its cells");
    } else {
        const std::string text = std::get<vw::skyline::SkylineError>(r).display();
        if (text != "not a skyline file" && text != "malformed skyline file")
            tarvik::fuzz::fail("a refused skyline says one of its two texts");
    }
    return 0;
}
