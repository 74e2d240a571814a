/*
 * Checks the embedded sign font from its raw bytes up to the measured text. Some tests walk the
 * records by hand and compare them with what the loader makes of them; others measure the loaded
 * shapes by area and bounding box, using the small helpers at the top. The loader's refusals are
 * tried on copies of the good data with one field changed at a time. Most tests share the
 * process-wide font and only read it, so their order does not matter.
 */
#include "signs/GlyphFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "signs/GlyphData.h"

namespace vw::terrain::glyphs {
namespace {

// Sums signed triangle areas, so a clockwise triangle would subtract and an overlap counts twice.
// The stroke test relies on this to notice both.
float area(const Glyph &g) {
    float a = 0;
    for (size_t i = 0; i + 2 < g.triangles.size(); i += 3) {
        const Point2 p = g.points[g.triangles[i]], q = g.points[g.triangles[i + 1]], r = g.points[g.triangles[i + 2]];
        a += 0.5f * ((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y));
    }
    return a;
}

// Starts inside out so that the first point sets all four sides; a glyph without points keeps
// these values.
struct Box {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};
Box boxOf(const Glyph &g) {
    Box b;
    for (const Point2 &p : g.points) b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    return b;
}

// Writes the low byte first, the order in which the loader reads its 32-bit fields.
void put32(std::vector<uint8_t> &d, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) d[at + i] = uint8_t(v >> (8 * i));
}

TEST(GlyphFont, TheEmbeddedDataHoldsTheHundredAndSixCharactersInTheirOrderBehindItsHeader) {
    const std::vector<uint8_t> &d = glyphData();
    ASSERT_GE(d.size(), 20u);
    EXPECT_EQ(std::string(d.begin(), d.begin() + 8), "VWGLYF01");
    float cap, x;
    uint32_t count;
    std::memcpy(&cap, &d[8], 4), std::memcpy(&x, &d[12], 4), std::memcpy(&count, &d[16], 4);
    EXPECT_FLOAT_EQ(cap, 0.7f);
    EXPECT_FLOAT_EQ(x, 0.511f);
    EXPECT_EQ(count, 106u);
    // Must hold before the lookups below, which index the list without a check of their own.
    ASSERT_EQ(characters().size(), 106u);
    EXPECT_EQ(characters().front(), U' ');
    EXPECT_EQ(characters()[46], U'Z');
    EXPECT_EQ(characters().back(), U'ű');
    // The records run back to back to the data's last byte.
    size_t at = 20;
    for (char32_t c : characters()) {
        ASSERT_LE(at + 16, d.size());
        uint32_t code, p, t;
        std::memcpy(&code, &d[at], 4), std::memcpy(&p, &d[at + 8], 4), std::memcpy(&t, &d[at + 12], 4);
        EXPECT_EQ(char32_t(code), c);
        // The same stride as in the loader: a record with 4 points and 2 triangles takes 16 + 16 +
        // 12 = 44 bytes.
        at += 16 + 4 * size_t(p) + 6 * size_t(t);
    }
    EXPECT_EQ(at, d.size());
    EXPECT_EQ(font().size(), 106u);
}

TEST(GlyphFont, TellingAdvancesAreThoseOfTheSignFont) {
    struct Row {
        char32_t c;
        float advance;
    };
    for (const Row &r : {Row {U' ', 0.2f}, Row {U'!', 0.335f}, Row {U'A', 0.648f}, Row {U'W', 0.878f}, Row {U'j', 0.251f}}) {
        const Glyph *g = font().glyph(r.c);
        // Stops the test on a missing glyph, since the next line dereferences the pointer.
        ASSERT_TRUE(g) << uint32_t(r.c);
        EXPECT_FLOAT_EQ(g->advance, r.advance) << uint32_t(r.c);
    }
    EXPECT_TRUE(font().glyph(U' ')->points.empty());
}

// Capitals stand 0.7 high on the baseline, lower case 0.511, descenders go to about -0.205 and
// accents to about 0.889; every triangle is counter-clockwise and none is degenerate.
TEST(GlyphFont, EveryGlyphIsAFilledShapeOnTheFontsLines) {
    for (char32_t c : characters()) {
        const Glyph *g = font().glyph(c);
        ASSERT_TRUE(g);
        SCOPED_TRACE(uint32_t(c));
        ASSERT_EQ(g->triangles.size() % 3, 0u);
        // Has to come before the loop below, which uses these indices on the point list unchecked.
        for (uint16_t i : g->triangles) ASSERT_LT(i, g->points.size());
        for (size_t i = 0; i + 2 < g->triangles.size(); i += 3) {
            const Point2 p = g->points[g->triangles[i]], q = g->points[g->triangles[i + 1]], r = g->points[g->triangles[i + 2]];
            // This is twice the signed area, so a clockwise triangle gives a negative value and a
            // degenerate one gives zero; both fail.
            EXPECT_GT((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y), 0.0f);
        }
        // The space has no points: its area is zero and its box is still inside out, so the checks
        // below cannot apply to it.
        if (c == U' ') continue;
        EXPECT_GT(area(*g), 0.004f);
        const Box b = boxOf(*g);
        EXPECT_GE(b.y0, -0.215f);
        EXPECT_LE(b.y1, 0.9f);
        EXPECT_GE(b.x0, -0.15f);
        // A shape may reach a little past its advance, just as it may start a little left of zero.
        EXPECT_LE(b.x1, g->advance + 0.1f);
    }
    for (char32_t c : std::u32string(U"EHIKLMNTXZ")) {
        const Box b = boxOf(*font().glyph(c));
        EXPECT_NEAR(b.y0, 0.0f, 0.02f) << uint32_t(c);
        EXPECT_NEAR(b.y1, 0.7f, 0.02f) << uint32_t(c);
    }
    for (char32_t c : std::u32string(U"xzvwmnu")) EXPECT_NEAR(boxOf(*font().glyph(c)).y1, 0.511f, 0.02f) << uint32_t(c);
    for (char32_t c : std::u32string(U"gjpqy")) EXPECT_NEAR(boxOf(*font().glyph(c)).y0, -0.205f, 0.02f) << uint32_t(c);
}

// Straight strokes of one pen width whose corners are mitred cover exactly their outline: an
// overlap or a gap would change the area.
TEST(GlyphFont, MitredStrokesCoverTheirOutlineOnce) {
    // (Points sit on steps of 1/4096: the pen comes out 0.0952 wide.)
    EXPECT_NEAR(area(*font().glyph(U'I')), 0.095f * 0.7f, 3e-4f);
    // L: the stem 0.7 high and the foot from the stem's outer edge to x 0.5.
    EXPECT_NEAR(area(*font().glyph(U'L')), 0.095f * 0.7f + (0.5f - 0.1475f) * 0.095f, 5e-4f);
}

// A mark sits above its letter and leaves the letter itself as it was: ž is z with a caron
// whose lowest point is at its middle, above the x height.
TEST(GlyphFont, MarkedLettersAreTheirBaseLetterWithTheMarkAbove) {
    struct Row {
        char32_t marked, base;
    };
    for (const Row &r : {Row {U'ž', U'z'}, Row {U'Ž', U'Z'}, Row {U'č', U'c'}, Row {U'Š', U'S'}, Row {U'ö', U'o'},
                         Row {U'Ű', U'U'}, Row {U'é', U'e'}}) {
        SCOPED_TRACE(uint32_t(r.marked));
        const Glyph &m = *font().glyph(r.marked), &b = *font().glyph(r.base);
        EXPECT_FLOAT_EQ(m.advance, b.advance);
        ASSERT_GT(m.points.size(), b.points.size());
        // The base letter's points come first in the marked glyph, in the same order, so index i
        // means the same point in both.
        for (size_t i = 0; i < b.points.size(); ++i) EXPECT_FLOAT_EQ(m.points[i].x, b.points[i].x);
        // The base letters here are plain ASCII, where capitals sort before 'a'.
        const bool capital = r.base < U'a';
        // Points after the base letter's belong to the mark. The limits lie just above the letter
        // heights, 0.7 for capitals and 0.511 for lower case.
        for (size_t i = b.points.size(); i < m.points.size(); ++i) EXPECT_GT(m.points[i].y, capital ? 0.72f : 0.53f);
    }
    const Glyph &z = *font().glyph(U'ž');
    const size_t first = font().glyph(U'z')->points.size();
    // The search starts after the points of z; from the beginning it would find the letter's
    // baseline instead of the mark.
    const auto lowest = std::min_element(z.points.begin() + std::ptrdiff_t(first), z.points.end(),
                                         [](Point2 a, Point2 b) { return a.y < b.y; });
    EXPECT_NEAR(lowest->x, 0.5f * z.advance, 0.06f) << "the caron's point is in the middle";
    // boxOf would take in the whole glyph, so the box of the mark is built from its own points.
    const Box mark = [&] {
        Box bx;
        for (size_t i = first; i < z.points.size(); ++i)
            bx = {std::min(bx.x0, z.points[i].x), std::min(bx.y0, z.points[i].y), std::max(bx.x1, z.points[i].x),
                  std::max(bx.y1, z.points[i].y)};
        return bx;
    }();
    EXPECT_GT(mark.x1 - mark.x0, 0.15f) << "both arms of the caron";
}

TEST(GlyphFont, WidthAddsTheAdvancesOfTheCharactersItHas) {
    const Font &f = font();
    EXPECT_FLOAT_EQ(f.width(""), 0.0f);
    // The four advances add up to 1.977; nothing is added between letters.
    EXPECT_FLOAT_EQ(f.width("AW j"), 0.648f + 0.878f + 0.2f + 0.251f);
    // ł and the malformed byte have no glyph: they add nothing and the text is not covered.
    EXPECT_FLOAT_EQ(f.width("Mo\xc5\x82\xc5\xbe"), f.width("Mož"));
    // The literal is in two pieces because a hex escape takes in the hex digits after it, and A is
    // one. The byte 0xFF comes through as U+FFFD and the walk goes on with the next byte, so both
    // letters still count.
    EXPECT_FLOAT_EQ(f.width("A\xff"
                            "A"),
                    2 * 0.648f);
    EXPECT_FALSE(f.covers("Mo\xc5\x82"));
    // 0xC5 announces one more byte but the text ends there, so it is treated as malformed.
    EXPECT_FALSE(f.covers("A\xc5"));
    // With no characters there is none that lacks a glyph.
    EXPECT_TRUE(f.covers(""));
}

TEST(GlyphFont, CoversEveryPlaceNameOfTheShippedAndTestCourses) {
    for (const char *name : {"Drovna", "Drovna ob Potoku", "Spodnje Pristavje pri Gornji Vasi nad Kokro in Dolenja Ravan",
                             "Možjanca", "Tupaliče", "Catalina Foothills", "Summerhaven", "Vas pod Klancem",
                             "Zgornja Šentviška Gora", "Škofja Loka", "Đakovo", "Zürich", "Győr", "Érd", "Straße"})
        EXPECT_TRUE(font().covers(name)) << name;
}

TEST(GlyphFont, LoadRefusesRecordsThatLeaveTheirData) {
    const std::vector<uint8_t> good = glyphData();
    ASSERT_TRUE(Font::load(good));
    // One byte less than the 20-byte header.
    EXPECT_FALSE(Font::load(std::span(good.data(), 19)));
    EXPECT_FALSE(Font::load(std::span(good.data(), good.size() - 1))) << "the last record cut short";
    // "!" (the second record) claims far more points than the data holds: refused before any
    // allocation for them.
    const size_t second = 20 + 16 + 4 * size_t(font().glyph(U' ')->points.size());
    std::vector<uint8_t> d = good;
    // Offset 8 in a record is its point count. 0x40000000 points of 4 bytes make exactly 2^32
    // bytes, which would wrap to 0 in 32 bits; the loader's 64-bit sum keeps the true size.
    put32(d, second + 8, 0x40000000u);
    EXPECT_FALSE(Font::load(d));
    // Starting again from the good bytes keeps each refusal down to a single change.
    d = good;
    put32(d, second, 0xD800u);
    EXPECT_FALSE(Font::load(d)) << "a surrogate is no character";
    d = good;
    // The first value past the last Unicode code point, 0x10FFFF.
    put32(d, second, 0x110000u);
    EXPECT_FALSE(Font::load(d));
    d = good;
    const uint32_t points = uint32_t(font().glyph(U'!')->points.size());
    // Overwrites the first triangle index, which follows the points, with the point count itself.
    // Valid indices end at one less, so this is the smallest bad value.
    d[second + 16 + 4 * points] = uint8_t(points), d[second + 16 + 4 * points + 1] = uint8_t(points >> 8);
    EXPECT_FALSE(Font::load(d)) << "a triangle index past the points";
}

TEST(GlyphFont, ALaterRecordForTheSameCharacterReplacesTheEarlier) {
    // Zeroed counts mean no points and no triangles, so each record is just its 16 fixed bytes and
    // 106 of them fill the data exactly.
    std::vector<uint8_t> d(20 + 106 * 16, 0);
    for (size_t k = 0; k < 106; ++k) {
        put32(d, 20 + 16 * k, U'A');
        const float advance = float(k);
        uint32_t bits;
        std::memcpy(&bits, &advance, 4);
        put32(d, 20 + 16 * k + 4, bits);
    }
    const std::optional<Font> f = Font::load(d);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->size(), 1u);
    // The advance of each record is its position, so 105 identifies the last one.
    EXPECT_FLOAT_EQ(f->glyph(U'A')->advance, 105.0f);
}

TEST(GlyphFont, EveryThreadReadsTheOneFont) {
    std::vector<const Font *> seen(4);
    std::vector<std::thread> threads;
    // The vector has its full size beforehand and each thread writes only its own element, so the
    // writes need no lock.
    for (size_t i = 0; i < seen.size(); ++i) threads.emplace_back([&seen, i] { seen[i] = &font(); });
    // The results may be read only after the joins, which make the threads' writes visible here.
    for (std::thread &t : threads) t.join();
    for (const Font *f : seen) EXPECT_EQ(f, &font());
    EXPECT_EQ(glyphData(), glyphData());
}

} // namespace
} // namespace vw::terrain::glyphs
