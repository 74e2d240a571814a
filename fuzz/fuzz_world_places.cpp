// Fuzz target: the places file read into a small scenery. It either replaces the places with
// named outlines of at least three points, or fails with a scenery file text and leaves the
// places as they were.
#include "FuzzInput.h"
#include "course/Scenery.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vw::scenery::SceneryData scenery;
    scenery.anchor[0] = 46.0;
    scenery.anchor[1] = 14.0;
    scenery.places.push_back({"Before", {{0, 0}, {1, 0}, {1, 1}}, {0, 0, 1, 1}});
    if (auto e = scenery.readPlaces(size ? data : nullptr, size)) {
        const std::string text = e->display();
        if (text != "not a scenery file" && text.rfind("malformed scenery file: ", 0) != 0)
            tarvik::fuzz::fail("a refused places file says what failed");
        if (scenery.places.size() != 1 || scenery.places[0].name != "Before")
            tarvik::fuzz::fail("a refused places file leaves the places as they were");
    } else {
        for (const auto& place : scenery.places)
            if (place.outline.size() < 3 || place.name.find_first_not_of(" \t\n\r\f\v") == std::string::npos)
                tarvik::fuzz::fail("kept places are named outlines");
    }
    return 0;
}
