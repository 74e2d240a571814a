// Fuzz target: the scenery file reader on its own. A file either parses, with rasters the size
// of its tiles, every kept record qualifying and every slot inside the rasters, or fails with
// "not a scenery file" or a "malformed scenery file: " label.
#include "FuzzInput.h"
#include "course/Scenery.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto r = vw::scenery::SceneryData::fromBytes(size ? data : nullptr, size);
    if (auto* d = std::get_if<vw::scenery::SceneryData>(&r)) {
        if (d->heights.size() != d->cover.size())
            tarvik::fuzz::fail("the height and cover rasters hold the same cells");
        for (const auto& [tile, first] : d->tiles)
            if (first + std::uint64_t(d->tile) * d->tile > d->heights.size())
                tarvik::fuzz::fail("every tile lies inside the rasters");
        for (const auto& b : d->buildings)
            if (b.footprint.size() < 3 || b.wings.size() > 16)
                tarvik::fuzz::fail("kept buildings have a footprint and at most 16 wings");
        for (const auto& f : d->fields)
            if (f.points.size() < 3)
                tarvik::fuzz::fail("kept fields have three points");
        for (const auto& e : d->enclosures)
            if (e.points.size() < 2 || !(e.height >= 0.2f && e.height < 5.0f))
                tarvik::fuzz::fail("kept enclosures qualify");
        for (auto c : d->cover)
            if (c > 17)
                tarvik::fuzz::fail("cover classes run 0 to 17");
        if (d->streetMode > 2)
            tarvik::fuzz::fail("street modes run 0 to 2");
        if (const auto& g = d->groundImage)
            if (g->width == 0 || g->height == 0 || g->rgba.size() != std::uint64_t(g->width) * g->height * 4 ||
                !(g->texel > 0))
                tarvik::fuzz::fail("a kept ground image holds 4 bytes for each of its texels");
    } else {
        const std::string text = std::get<vw::scenery::SceneryError>(r).display();
        if (text != "not a scenery file" && text.rfind("malformed scenery file: ", 0) != 0)
            tarvik::fuzz::fail("a refused scenery file says what failed");
    }
    return 0;
}
