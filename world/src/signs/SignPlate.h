#pragma once
// The plates of a village sign post: how a name breaks into lines, how large its plates are,
// and the mesh of the whole post (two grey posts, yellow plates with a dark border and dark
// letters, a red band across the plates of a place being left).
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "signs/PlacedPost.h"
#include "signs/SignEntry.h"
#include "terrain/base/Mesh.h"

namespace vw::terrain::sign_plate {

constexpr float kTextScale = 0.2f / 0.7f; // metres per glyph unit: capitals 0.2 m high
constexpr float kLinePitch = 1.55f * 0.2f;
constexpr float kMaxLineWidth = 1.9f; // metres; a wider name breaks at a space
constexpr float kMinPlateWidth = 0.8f;

// One line, or two split at the space that balances them best (a split before a small word
// such as "pri" or "nad" counts 0.6 of its width). A name without spaces stays on one line.
std::vector<std::string> lines(std::string_view text);

struct Size {
    float width = kMinPlateWidth; // one width for every plate of a post, metres
    std::vector<float> heights;   // one per entry, metres
};
Size size(std::span<const village_signs::SignEntry> entries);

// The letters of a post's plates apart from the rest: their own triangles, and the plain level
// that stands in for them where they are too small to read, a box over each line of the ink and
// the plate's yellow mixed as much as the letters cover the line's box.
struct Letters {
    std::vector<mesh::Vertex> shapes, plain;
};

// Appends the post's triangles to `out`, its letters too unless `letters` takes them apart.
void draw(const village_signs::PlacedPost &post, std::vector<mesh::Vertex> &out, Letters *letters = nullptr);

} // namespace vw::terrain::sign_plate
