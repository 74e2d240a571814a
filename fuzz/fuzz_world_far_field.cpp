// Fuzz target: the far-field file reader on its own. A file either parses, with a grid and a
// cover raster of exactly the sizes its header names and only qualifying blocks and roads, or
// fails with "not a far-field file" or a "malformed far-field file: " label.
#include "FuzzInput.h"
#include "course/FarField.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto r = vw::farfield::FarFieldData::fromBytes(size ? data : nullptr, size);
    if (auto* d = std::get_if<vw::farfield::FarFieldData>(&r)) {
        if (d->heights.size() != std::size_t(d->columns) * d->rows)
            tarvik::fuzz::fail("the grid holds its points");
        const std::uint64_t cells = std::uint64_t(d->columns - 1) * d->coverSplit * (std::uint64_t(d->rows - 1) * d->coverSplit);
        if (d->cover.size() != cells)
            tarvik::fuzz::fail("the cover holds its cells");
        for (const auto& road : d->roads)
            if (road.points.size() < 2 || !(road.width >= 0.5f && road.width < 40))
                tarvik::fuzz::fail("kept roads qualify");
        const vw::farfield::FarField placed(*d, d->anchor[0], d->anchor[1]);
        (void)placed.ground(0, 0);
        (void)placed.ground(1e30f, -1e30f);
    } else {
        const std::string text = std::get<vw::farfield::FarFieldError>(r).display();
        if (text != "not a far-field file" && text.rfind("malformed far-field file: ", 0) != 0)
            tarvik::fuzz::fail("a refused far field says what failed");
    }
    return 0;
}
