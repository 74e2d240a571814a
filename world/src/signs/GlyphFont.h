#pragma once
// The sign font: filled letter shapes, triangulated in advance, with their advance widths, read
// from the program's own glyph data once per process and never changed after.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "signs/GlyphShape.h"

namespace vw::terrain::glyphs {

struct Glyph {
    std::vector<Point2> points;      // glyph units, y up, baseline at 0
    std::vector<uint16_t> triangles; // three point indices each, counter-clockwise
    float advance = 0;
};

class Font {
public:
    static constexpr float kUnitHeight = 0.7f; // glyph units per capital height
    static constexpr uint32_t kGlyphCount = 106;

    // The font in `data` ("VWGLYF01" layout); none when a record runs past the data, names no
    // Unicode scalar value or has a triangle index out of its points.
    static std::optional<Font> load(std::span<const uint8_t> data);

    // Null for a character the font lacks.
    const Glyph *glyph(char32_t c) const;
    // Whether every character of the UTF-8 text has a glyph (false for malformed UTF-8).
    bool covers(std::string_view text) const;
    // The sum of the advances of the text's characters that have a glyph, in glyph units.
    float width(std::string_view text) const;
    size_t size() const { return glyphs_.size(); }

private:
    std::map<char32_t, Glyph> glyphs_;
};

// The process-wide font, loaded from the embedded data on first use; safe from any thread.
const Font &font();

// Calls f(character) for each UTF-8 character of `text`; a malformed byte comes as U+FFFD.
template <class F> void eachCharacter(std::string_view text, F &&f) {
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t c = uint8_t(text[i]);
        size_t more = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1
                                 : (c & 0xF0) == 0xE0   ? 2
                                 : (c & 0xF8) == 0xF0   ? 3
                                                        : 4;
        char32_t cp = more == 0 ? c : more == 1 ? (c & 0x1F)
                                  : more == 2   ? (c & 0x0F)
                                                : (c & 0x07);
        bool good = more < 4 && text.size() - i > more;
        for (size_t k = 1; good && k <= more; ++k) {
            const uint8_t b = uint8_t(text[i + k]);
            good = (b & 0xC0) == 0x80;
            cp = (cp << 6) | (b & 0x3F);
        }
        if (good && ((more == 1 && cp < 0x80) || (more == 2 && cp < 0x800) || (more == 3 && cp < 0x10000) ||
                     cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            good = false;
        if (!good) {
            f(char32_t(0xFFFD));
            ++i;
            continue;
        }
        f(cp);
        i += more + 1;
    }
}

} // namespace vw::terrain::glyphs
