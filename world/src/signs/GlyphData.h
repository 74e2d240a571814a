#pragma once
// The sign font as the program carries it: 106 filled, triangulated letter shapes in the
// "VWGLYF01" layout, made once from the letters' designs.
#include <cstdint>
#include <vector>

namespace vw::terrain::glyphs {

// The characters of the font in their order in the data.
const std::vector<char32_t> &characters();
// The whole data; the same bytes on every call.
const std::vector<uint8_t> &glyphData();

} // namespace vw::terrain::glyphs
