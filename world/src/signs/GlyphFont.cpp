/*
 * Decodes the packed glyph records into a map from character to shape and answers lookups and text
 * measurements from it. load gives up at the first bad record, so a caller gets a complete result
 * or none. font() runs load on the embedded bytes once and hands out that one object, while covers
 * and width split UTF-8 text with eachCharacter and look each character up through glyph.
 */
#include "signs/GlyphFont.h"

#include <cstring>

#include "signs/GlyphData.h"

namespace vw::terrain::glyphs {
namespace {

// The casts come before the shifts so that a top byte of 0x80 or more is not shifted into the sign
// bit of an int.
uint32_t u32(const uint8_t *p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t u16(const uint8_t *p) { return uint16_t(p[0] | p[1] << 8); }

} // namespace

std::optional<Font> Font::load(std::span<const uint8_t> data) {
    constexpr size_t kHeader = 20;
    if (data.size() < kHeader) return std::nullopt;
    Font font;
    size_t at = kHeader;
    for (uint32_t k = 0; k < kGlyphCount; ++k) {
        // The subtraction cannot wrap: at starts within the size checked above and grows only by
        // records found to fit.
        if (data.size() - at < 16) return std::nullopt;
        const uint8_t *r = data.data() + at;
        const uint32_t code = u32(r);
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
        Glyph g;
        const uint32_t bits = u32(r + 4);
        std::memcpy(&g.advance, &bits, 4);
        const uint64_t points = u32(r + 8), triangles = u32(r + 12);
        // Both arrays must lie inside the data before anything is allocated for them.
        const uint64_t bytes = 16 + 4 * points + 6 * triangles;
        if (bytes > data.size() - at) return std::nullopt;
        g.points.reserve(points);
        for (uint64_t i = 0; i < points; ++i) {
            const uint8_t *q = r + 16 + 4 * i;
            // Coordinates are signed steps of 1/4096: 2048 gives 0.5, and 0xF800 reads as -2048
            // and gives -0.5.
            g.points.push_back({float(int16_t(u16(q))) / 4096.0f, float(int16_t(u16(q + 2))) / 4096.0f});
        }
        g.triangles.reserve(3 * triangles);
        for (uint64_t i = 0; i < 3 * triangles; ++i) {
            const uint16_t index = u16(r + 16 + 4 * points + 2 * i);
            if (index >= points) return std::nullopt;
            g.triangles.push_back(index);
        }
        font.glyphs_[char32_t(code)] = std::move(g);
        at += bytes;
    }
    return font;
}

const Glyph *Font::glyph(char32_t c) const {
    const auto it = glyphs_.find(c);
    return it == glyphs_.end() ? nullptr : &it->second;
}

bool Font::covers(std::string_view text) const {
    bool all = true;
    eachCharacter(text, [&](char32_t c) { all = all && glyph(c); });
    return all;
}

float Font::width(std::string_view text) const {
    float w = 0;
    eachCharacter(text, [&](char32_t c) {
        if (const Glyph *g = glyph(c)) w += g->advance;
    });
    return w;
}

const Font &font() {
    // The embedded data always loads; an empty font (every sign dropped) stands in should it not.
    static const Font loaded = Font::load(glyphData()).value_or(Font {});
    return loaded;
}

} // namespace vw::terrain::glyphs
