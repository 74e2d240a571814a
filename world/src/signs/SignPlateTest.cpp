#include "signs/SignPlate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "signs/GlyphFont.h"

namespace vw::terrain::sign_plate {
namespace {

using village_signs::PlacedPost;
using village_signs::SignEntry;
using village_signs::SignKind;

constexpr float s = 0.2f / 0.7f;
float width(std::string_view t) { return glyphs::font().width(t); }

TEST(SignPlateLines, ANameThatFitsStaysOnOneLine) {
    EXPECT_EQ(lines("Možjanca"), std::vector<std::string> {"Možjanca"});
    EXPECT_EQ(lines(""), std::vector<std::string> {""});
    // "WWWWWWW" is 7 × 0.878 × 0.2 / 0.7 = 1.756 m: still one line; with spaces no split either.
    EXPECT_EQ(lines("WW WW WWW"), std::vector<std::string> {"WW WW WWW"});
}

TEST(SignPlateLines, AWideNameSplitsAtTheSpaceThatBalancesItsLines) {
    const std::string name = "Zgornja Šentviška Gora";
    ASSERT_GT(width(name) * s, 1.9f);
    // Of the two splits the one with the narrower wider part wins.
    const float first = std::max(width("Zgornja"), width("Šentviška Gora"));
    const float second = std::max(width("Zgornja Šentviška"), width("Gora"));
    const std::vector<std::string> expected =
        first <= second ? std::vector<std::string> {"Zgornja", "Šentviška Gora"} : std::vector<std::string> {"Zgornja Šentviška", "Gora"};
    EXPECT_EQ(lines(name), expected);
}

// Before "pri" a split counts 0.6 of its wider part: it beats a better balanced split, unless
// that one's wider part is narrower still.
TEST(SignPlateLines, ASplitBeforeASmallWordCountsSixTenthsOfItsWidth) {
    const std::string name = "Vas pri Gornjem Kranju";
    ASSERT_GT(width(name) * s, 1.9f);
    const float atPri = std::max(width("Vas"), width("pri Gornjem Kranju"));
    const float other = std::min(std::max(width("Vas pri"), width("Gornjem Kranju")),
                                 std::max(width("Vas pri Gornjem"), width("Kranju")));
    ASSERT_GT(atPri, other) << "unweighted, the split before pri would lose";
    ASSERT_LT(0.6f * atPri, other);
    EXPECT_EQ(lines(name), (std::vector<std::string> {"Vas", "pri Gornjem Kranju"}));
    // A long first word: the split before "pri" keeps both first words together, and even at
    // 0.6 that is wider than the first split's wider part.
    const std::string head = "Abcdefghijk Klmnopqr pri";
    ASSERT_GT(width(head) * s, 1.9f);
    const float first = std::max(width("Abcdefghijk"), width("Klmnopqr pri"));
    ASSERT_LT(first, 0.6f * std::max(width("Abcdefghijk Klmnopqr"), width("pri")));
    EXPECT_EQ(lines(head), (std::vector<std::string> {"Abcdefghijk", "Klmnopqr pri"}));
    // The small word must be the right part's whole first word, byte for byte.
    EXPECT_NE(lines("Vas prima Gornjem Kranju")[0], "Vas");
}

TEST(SignPlateLines, ANameWithoutSpacesStaysOneWideLine) {
    const std::string name = "Spodnjepristavjeprigornjivasi";
    const std::vector<std::string> l = lines(name);
    ASSERT_EQ(l.size(), 1u);
    const Size sz = sign_plate::size(std::vector<SignEntry> {{SignKind::placeName, name}});
    EXPECT_NEAR(sz.width, width(name) * s + 0.22f, 1e-5f);
    EXPECT_GT(sz.width, 1.9f + 0.22f);
}

TEST(SignPlateSize, WidthsAndHeightsOfThePlates) {
    struct Row {
        std::vector<SignEntry> entries;
        float width;
        std::vector<float> heights;
    };
    const std::vector<Row> rows = {
        {{}, 0.8f, {}},
        {{{SignKind::placeName, "A"}}, 0.8f, {0.47f}},
        {{{SignKind::placeName, ""}}, 0.8f, {0.47f}},
        // 8 × 0.251 × s + 0.22 = 0.7937: still the least width; 9 j make 0.8654.
        {{{SignKind::placeName, "jjjjjjjj"}}, 0.8f, {0.47f}},
        {{{SignKind::placeName, "jjjjjjjjj"}}, 9 * 0.251f * s + 0.22f, {0.47f}},
        {{{SignKind::placeName, "WWW"}, {SignKind::endOfPlace, "A"}}, 3 * 0.878f * s + 0.22f, {0.47f, 0.47f}},
        {{{SignKind::placeName, "A"}, {SignKind::endOfPlace, "Zgornja Šentviška Gora"}}, -1, {0.47f, 0.78f}},
    };
    for (const Row &r : rows) {
        const Size sz = sign_plate::size(r.entries);
        if (r.width > 0) {
            EXPECT_NEAR(sz.width, r.width, 1e-5f);
        }
        ASSERT_EQ(sz.heights.size(), r.heights.size());
        for (size_t i = 0; i < r.heights.size(); ++i) EXPECT_NEAR(sz.heights[i], r.heights[i], 1e-6f);
    }
    // Two lines: the plate is as wide as its wider line.
    const std::vector<std::string> l = lines("Zgornja Šentviška Gora");
    ASSERT_EQ(l.size(), 2u);
    const Size two = sign_plate::size(std::vector<SignEntry> {{SignKind::placeName, "Zgornja Šentviška Gora"}});
    EXPECT_NEAR(two.width, std::max(width(l[0]), width(l[1])) * s + 0.22f, 1e-5f);
}

// A post at (10, 2, -4) whose plates face east.
PlacedPost post(std::vector<SignEntry> entries, road_lines::Plan facing = {1, 0}) {
    const float hw = 0.5f * sign_plate::size(entries).width;
    return {{10, 2, -4}, facing, std::move(entries), hw};
}

Vec3 ink() { return srgbToLinear(0x1d1c1b); }
bool same(Vec3 a, Vec3 b) { return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) < 1e-6f; }

TEST(SignPlateMesh, TwoPlatesStackFromTheTopOfThePost) {
    std::vector<mesh::Vertex> v;
    draw(post({{SignKind::placeName, "Možjanca"}, {SignKind::endOfPlace, "Zgornja Šentviška Gora"}}), v);
    ASSERT_FALSE(v.empty());
    float top = -1e9f, bottom = 1e9f;
    for (const mesh::Vertex &x : v) top = std::max(top, x.position.y), bottom = std::min(bottom, x.position.y);
    EXPECT_NEAR(top, 2 + 1.7f + 0.47f + 0.78f + 0.08f, 1e-5f);
    EXPECT_NEAR(bottom, 2 - 0.3f, 1e-5f);
    for (const mesh::Vertex &x : v) {
        EXPECT_EQ(x.extra.x, 0.0f);
        EXPECT_EQ(x.extra.z, 0.1f);
        EXPECT_EQ(x.extra.w, 1.0f);
    }
    // The plates' yellow faces stand 0.018 in front of the post line, facing east.
    size_t yellow = 0;
    for (const mesh::Vertex &x : v)
        if (same(x.color, srgbToLinear(0xf7c52b))) {
            ++yellow;
            EXPECT_NEAR(x.position.x, 10.018f, 1e-5f);
            EXPECT_NEAR(x.normal.x, 1.0f, 1e-5f);
        }
    EXPECT_EQ(yellow, 12u);
    // The red band only on the plate of the place left, the lower one.
    size_t red = 0;
    for (const mesh::Vertex &x : v)
        if (same(x.color, srgbToLinear(0xd8141c))) {
            ++red;
            EXPECT_LT(x.position.y, 2 + 1.7f + 0.78f + 1e-4f);
            EXPECT_NEAR(x.normal.x, 1.0f, 1e-5f);
        }
    EXPECT_EQ(red, 6u);
}

TEST(SignPlateMesh, LettersFaceTheReadersAndReadLeftToRight) {
    // Facing north (−z): the readers look south, so their right is the west (−x), and the
    // plate's across axis runs west from the post: across = 10 − x.
    std::vector<mesh::Vertex> v;
    draw(post({{SignKind::placeName, "Možjanca"}}, {0, -1}), v);
    std::vector<const mesh::Vertex *> letters;
    for (const mesh::Vertex &x : v)
        if (same(x.color, ink()) && std::fabs(x.position.z - (-4 - 0.036f)) < 1e-5f) letters.push_back(&x);
    size_t indices = 0;
    for (char32_t c : std::u32string(U"Možjanca")) indices += glyphs::font().glyph(c)->triangles.size();
    ASSERT_EQ(letters.size(), indices);
    for (const mesh::Vertex *x : letters) EXPECT_NEAR(x->normal.z, -1.0f, 1e-5f);
    auto across = [](const mesh::Vertex *x) { return 10 - x->position.x; };
    // The text is centred on the post; M comes first, at the readers' left.
    const float start = -0.5f * s * width("Možjanca");
    const size_t m = glyphs::font().glyph(U'M')->triangles.size();
    float lo = 1e9f, hi = -1e9f;
    for (const mesh::Vertex *x : letters) lo = std::min(lo, across(x)), hi = std::max(hi, across(x));
    for (size_t i = 0; i < m; ++i) EXPECT_LT(across(letters[i]), start + s * 0.78f + 1e-4f);
    EXPECT_NEAR(lo, start + s * (0.1f - 0.0475f), 2e-3f);
    EXPECT_LT(hi, -start + 1e-4f);
    // One line of capitals 0.2 m high: the baseline at the plate's middle less 0.1.
    const float mid = 2 + 1.7f + 0.5f * 0.47f;
    float low = 1e9f, high = -1e9f;
    for (size_t i = 0; i < m; ++i) low = std::min(low, letters[i]->position.y), high = std::max(high, letters[i]->position.y);
    EXPECT_NEAR(low, mid - 0.1f, 1e-3f);
    EXPECT_NEAR(high - low, 0.2f, 1e-3f);
}

TEST(SignPlateMesh, AnEmptyNameGetsAPlateWithoutLettersAndMissingLettersDrawAsNothing) {
    std::vector<mesh::Vertex> empty, blank;
    draw(post({{SignKind::placeName, ""}}), empty);
    draw(post({{SignKind::placeName, " "}}), blank);
    EXPECT_EQ(empty.size(), blank.size()) << "posts, box, face and border only";
    std::vector<mesh::Vertex> with, without;
    draw(post({{SignKind::placeName, "Mo\xc5\x82\xc5\xbe"}}), with);
    draw(post({{SignKind::placeName, "Mož"}}), without);
    ASSERT_EQ(with.size(), without.size());
    for (size_t i = 0; i < with.size(); ++i) EXPECT_EQ(with[i].position.x, without[i].position.x);
}

// Taken apart, the letters are the same triangles as in the whole post, and their plain level is a
// box over each line, exactly as wide and tall as the line's letters, in a colour between the ink
// and the yellow.
TEST(SignPlateMesh, TheLettersComeApartWithAPlainBoxForEachLine) {
    const PlacedPost p = post({{SignKind::placeName, "Možjanca"}, {SignKind::endOfPlace, "Zgornja Šentviška Gora"}});
    std::vector<mesh::Vertex> whole, body;
    Letters letters;
    draw(p, whole);
    draw(p, body, &letters);
    ASSERT_EQ(body.size() + letters.shapes.size(), whole.size());
    std::vector<mesh::Vertex> inWhole;
    for (const mesh::Vertex &x : whole)
        if (same(x.color, ink()) && std::fabs(x.position.x - 10.036f) < 1e-5f) inWhole.push_back(x);
    ASSERT_EQ(inWhole.size(), letters.shapes.size());
    for (size_t i = 0; i < inWhole.size(); ++i) EXPECT_TRUE(same(inWhole[i].position, letters.shapes[i].position)) << i;
    ASSERT_EQ(lines("Zgornja Šentviška Gora").size(), 2u);
    ASSERT_EQ(letters.plain.size(), 3u * 6u) << "one box for each of three lines";
    auto box = [](const std::vector<mesh::Vertex> &v) {
        Vec3 lo {1e9f, 1e9f, 1e9f}, hi {-1e9f, -1e9f, -1e9f};
        for (const mesh::Vertex &x : v)
            lo = {std::min(lo.x, x.position.x), std::min(lo.y, x.position.y), std::min(lo.z, x.position.z)},
            hi = {std::max(hi.x, x.position.x), std::max(hi.y, x.position.y), std::max(hi.z, x.position.z)};
        return std::pair {lo, hi};
    };
    const auto [shapesLo, shapesHi] = box(letters.shapes);
    const auto [plainLo, plainHi] = box(letters.plain);
    EXPECT_TRUE(same(shapesLo, plainLo));
    EXPECT_TRUE(same(shapesHi, plainHi));
    const Vec3 yellow = srgbToLinear(0xf7c52b);
    for (const mesh::Vertex &x : letters.plain) {
        EXPECT_NEAR(x.normal.x, 1.0f, 1e-5f);
        EXPECT_EQ(x.extra.w, 1.0f);
        // The red channel: ink 0.012, yellow 0.93; letters cover some of a line's box, never all.
        const float cover = (x.color.x - yellow.x) / (ink().x - yellow.x);
        EXPECT_GT(cover, 0.2f);
        EXPECT_LT(cover, 0.8f);
        EXPECT_NEAR((x.color.y - yellow.y) / (ink().y - yellow.y), cover, 1e-4f);
    }
    // A plate without letters has no box either.
    std::vector<mesh::Vertex> blank;
    Letters none;
    draw(post({{SignKind::placeName, " "}}), blank, &none);
    EXPECT_TRUE(none.shapes.empty());
    EXPECT_TRUE(none.plain.empty());
}

} // namespace
} // namespace vw::terrain::sign_plate
