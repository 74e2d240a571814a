#pragma once
// The two prints of the race furniture: the small mark (an emblem) and the wide mark (the emblem
// beside a word and a dot). Each is flat vector art, shapes of points and triangles in a box one
// unit high and `aspect` units wide, y up.
#include <array>
#include <cstdint>
#include <vector>

namespace vw::terrain::artwork {

struct Shape {
    std::vector<std::array<float, 2>> points;
    std::vector<std::array<uint16_t, 3>> triangles;
    bool firstColor = false; // printed in the first print colour, else in the second
};

struct Artwork {
    float aspect = 1;
    std::vector<Shape> shapes;
};

// Built once on first use, read freely afterwards.
const Artwork &smallMark(); // aspect 0.8028: one shape of 97 points and 91 triangles
const Artwork &wideMark();  // aspect 4.6498: 97/91, 463/451 and 20/18 points/triangles

} // namespace vw::terrain::artwork
