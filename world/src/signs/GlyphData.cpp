/*
 * Draws the characters of a typeface from pen strokes and packs the resulting triangles into one
 * byte block. Design pairs a character with its advance and a draw function; the group functions
 * list the plain designs, designs() gathers them in a map, and addMarkedLetters then builds on
 * these, so it has to come last. encode() replays the draw functions in the order of characters(),
 * which fixes the order of the glyphs in the data. glyphData() does this once and hands out the
 * same block afterwards.
 */
#include "signs/GlyphData.h"

#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>

#include "signs/GlyphShape.h"

namespace vw::terrain::glyphs {
namespace {

// Glyph units: capitals 0.7 high, lower case 0.511, descenders to -0.205. A stroke is 0.095
// wide; the centre lines of strokes that run along the cap line, the x height or the baseline
// lie half a stroke inside them.
constexpr float kPen = 0.095f, kAccentPen = 0.075f;
// Half a stroke, 0.0475. T, B and X below are centre lines moved in by it: T = 0.7 - 0.0475 =
// 0.6525, so a stroke along T has its upper edge on the cap line.
constexpr float h = 0.5f * kPen;
constexpr float kCap = 0.7f, kX = 0.511f, kAsc = 0.72f, kDesc = -0.205f;
constexpr float T = kCap - h, B = h, X = kX - h;

using Draw = std::function<void(GlyphShape &)>;
using P = std::vector<Point2>;

struct Design {
    char32_t code;
    float advance;
    Draw draw;
};

// Accents over a letter centred at cx: capital ones sit above the cap line, small ones above
// the x height.
enum class Accent { caron, acute, grave, umlaut, doubleAcute };
// Marks use a thinner pen, and the pen is set back at the end so that later strokes get the normal
// width again. lo and hi bound the mark: the caron runs high, low, high, and the acute and grave
// climb from lo to the right and to the left. Umlaut dots are centred at 0.6 + 0.05 = 0.65 over
// small letters and at 0.84 over capitals.
void accent(GlyphShape &g, Accent a, float cx, bool capital) {
    g.pen(kAccentPen);
    const float lo = capital ? 0.79f : 0.6f, hi = capital ? 0.865f : 0.715f;
    switch (a) {
    case Accent::caron: g.stroke({{cx - 0.1f, hi}, {cx, lo}, {cx + 0.1f, hi}}); break;
    case Accent::acute: g.line(cx - 0.045f, lo, cx + 0.075f, hi + 0.01f); break;
    case Accent::grave: g.line(cx + 0.045f, lo, cx - 0.075f, hi + 0.01f); break;
    case Accent::umlaut:
        g.dot(cx - 0.11f, lo + 0.05f, 0.05f);
        g.dot(cx + 0.11f, lo + 0.05f, 0.05f);
        break;
    case Accent::doubleAcute:
        g.line(cx - 0.12f, lo, cx - 0.03f, hi + 0.01f);
        g.line(cx + 0.03f, lo, cx + 0.12f, hi + 0.01f);
        break;
    }
    g.pen(kPen);
}

// The letter shapes, each drawn from its left side bearing: the space, the signs and the digits.
std::vector<Design> signsAndDigits() {
    // x runs from the left bearing and y up from the baseline. arc takes a centre, two radii and a
    // start and end angle in degrees; + joins point lists into one stroke, and a true after the
    // points closes it. The ten digits share the advance 0.56, so changing a digit in a number
    // does not shift the rest. The space draws nothing and counts only by its advance.
    return {
        {U' ', 0.2f, [](GlyphShape &) {}},
        {U'!', 0.335f, [](GlyphShape &g) { g.line(0.1675f, kCap, 0.1675f, 0.22f); g.dot(0.1675f, 0.06f, 0.06f); }},
        {U'&', 0.66f, [](GlyphShape &g) {
             g.stroke(P {{0.62f, B}} + P {{0.2f, 0.43f}} + arc(0.28f, 0.555f, 0.115f, 0.0975f, 210, -30) +
                      P {{0.14f, 0.27f}} + arc(0.26f, 0.19f, 0.17f, 0.1425f, 150, 360) + P {{0.45f, 0.19f}, {0.57f, 0.33f}});
         }},
        {U'\'', 0.2f, [](GlyphShape &g) { g.line(0.1f, kCap, 0.1f, 0.48f); }},
        {U'(', 0.3f, [](GlyphShape &g) { g.stroke(arc(0.44f, 0.3f, 0.29f, 0.47f, 122, 238)); }},
        {U')', 0.3f, [](GlyphShape &g) { g.stroke(arc(-0.14f, 0.3f, 0.29f, 0.47f, 58, -58)); }},
        {U',', 0.22f, [](GlyphShape &g) { g.line(0.13f, 0.1f, 0.06f, -0.13f); }},
        {U'-', 0.4f, [](GlyphShape &g) { g.line(0.06f, 0.29f, 0.34f, 0.29f); }},
        {U'.', 0.22f, [](GlyphShape &g) { g.dot(0.11f, 0.06f, 0.06f); }},
        {U'/', 0.38f, [](GlyphShape &g) { g.line(0.04f, 0.0f, 0.34f, kCap); }},
        {U'0', 0.56f, [](GlyphShape &g) { g.stroke(arc(0.28f, 0.35f, 0.2f, 0.35f - h, 0, 360), true); }},
        {U'1', 0.56f, [](GlyphShape &g) { g.stroke({{0.12f, 0.53f}, {0.33f, T}, {0.33f, 0.0f}}); }},
        {U'2', 0.56f, [](GlyphShape &g) {
             g.stroke(arc(0.28f, 0.48f, 0.19f, T - 0.48f, 160, -20) + P {{0.08f, B}, {0.5f, B}});
         }},
        {U'3', 0.56f, [](GlyphShape &g) {
             // The two arcs have to meet at the waist: the upper one ends at 0.52 - (0.6525 -
             // 0.52) = 0.3875 and the lower one starts at 0.2175 + 0.17 = 0.3875. Moving one
             // centre or radius alone puts a step in the stroke. The 8 and the S rest on the same
             // numbers.
             g.stroke(arc(0.27f, 0.52f, 0.175f, T - 0.52f, 150, -90) + arc(0.27f, 0.2175f, 0.205f, 0.17f, 90, -150));
         }},
        {U'4', 0.56f, [](GlyphShape &g) {
             g.stroke({{0.53f, 0.2f}, {0.05f, 0.2f}, {0.39f, kCap}});
             g.line(0.39f, kCap, 0.39f, 0.0f);
         }},
        {U'5', 0.56f, [](GlyphShape &g) {
             g.stroke(P {{0.48f, T}, {0.13f, T}, {0.1f, 0.39f}} + arc(0.27f, 0.23f, 0.205f, 0.23f - h, 128, -150));
         }},
        {U'6', 0.56f, [](GlyphShape &g) {
             // The ring is the lower part. The stem's arc ends at 0.42 - 0.34 = 0.08, which is
             // also the ring's left edge, 0.28 - 0.2, so the two run into each other. The 9 does
             // the same on the right, where both reach 0.48.
             g.stroke(arc(0.28f, 0.22f, 0.2f, 0.22f - h, 0, 360), true);
             g.stroke(arc(0.42f, 0.22f, 0.34f, T - 0.22f, 96, 180));
         }},
        {U'7', 0.56f, [](GlyphShape &g) { g.stroke({{0.06f, T}, {0.5f, T}, {0.2f, 0.0f}}); }},
        {U'8', 0.56f, [](GlyphShape &g) {
             g.stroke(arc(0.28f, 0.52f, 0.16f, T - 0.52f, 0, 360), true);
             g.stroke(arc(0.28f, 0.2175f, 0.2f, 0.17f, 0, 360), true);
         }},
        {U'9', 0.56f, [](GlyphShape &g) {
             g.stroke(arc(0.28f, 0.48f, 0.2f, T - 0.48f, 0, 360), true);
             g.stroke(arc(0.14f, 0.48f, 0.34f, 0.48f - B, 0, -84));
         }},
        {U':', 0.22f, [](GlyphShape &g) { g.dot(0.11f, 0.06f, 0.06f); g.dot(0.11f, 0.42f, 0.06f); }},
    };
}

// The capitals A to Z.
std::vector<Design> capitals() {
    // Round letters get their vertical radius from h or T so that they reach the same lines as
    // flat ones. The O has 0.35 - 0.0475 = 0.3025 about the middle 0.35, which puts its centre
    // line on T at the top and on B at the bottom. Free ends of stems run to kCap and 0 instead.
    return {
        {U'A', 0.648f, [](GlyphShape &g) {
             g.stroke({{0.04f, 0.0f}, {0.324f, T}, {0.608f, 0.0f}});
             g.line(0.16f, 0.235f, 0.488f, 0.235f);
         }},
        {U'B', 0.62f, [](GlyphShape &g) {
             // The stem is a stroke of its own, and the bowls start and end on its centre line at
             // x = 0.1. The upper bowl ends at 0.5125 - 0.14 = 0.3725 and the lower one begins at
             // 0.21 + 0.1625 = 0.3725, so they share the middle bar.
             g.line(0.1f, 0.0f, 0.1f, kCap);
             g.stroke(P {{0.1f, T}} + arc(0.33f, 0.5125f, 0.15f, 0.14f, 90, -90) + P {{0.1f, 0.3725f}});
             g.stroke(P {{0.1f, 0.3725f}} + arc(0.35f, 0.21f, 0.18f, 0.1625f, 90, -90) + P {{0.1f, B}});
         }},
        {U'C', 0.62f, [](GlyphShape &g) { g.stroke(arc(0.35f, 0.35f, 0.27f, 0.35f - h, 42, 318)); }},
        {U'D', 0.66f, [](GlyphShape &g) {
             g.line(0.1f, 0.0f, 0.1f, kCap);
             g.stroke(P {{0.1f, T}} + arc(0.3f, 0.35f, 0.27f, 0.35f - h, 90, -90) + P {{0.1f, B}});
         }},
        {U'E', 0.56f, [](GlyphShape &g) {
             g.stroke({{0.51f, T}, {0.1f, T}, {0.1f, B}, {0.52f, B}});
             g.line(0.1f, 0.36f, 0.46f, 0.36f);
         }},
        {U'F', 0.53f, [](GlyphShape &g) {
             g.stroke({{0.5f, T}, {0.1f, T}, {0.1f, 0.0f}});
             g.line(0.1f, 0.37f, 0.44f, 0.37f);
         }},
        {U'G', 0.67f, [](GlyphShape &g) {
             g.stroke(arc(0.355f, 0.35f, 0.275f, 0.35f - h, 45, 325));
             g.stroke({{0.38f, 0.33f}, {0.6f, 0.33f}, {0.6f, 0.1f}});
         }},
        {U'H', 0.66f, [](GlyphShape &g) {
             g.line(0.1f, 0.0f, 0.1f, kCap);
             g.line(0.56f, 0.0f, 0.56f, kCap);
             g.line(0.1f, 0.37f, 0.56f, 0.37f);
         }},
        {U'I', 0.25f, [](GlyphShape &g) { g.line(0.125f, 0.0f, 0.125f, kCap); }},
        {U'J', 0.46f, [](GlyphShape &g) {
             g.stroke(P {{0.36f, kCap}} + arc(0.21f, 0.2f, 0.15f, 0.2f - h, 0, -180));
         }},
        {U'K', 0.6f, [](GlyphShape &g) {
             g.line(0.1f, 0.0f, 0.1f, kCap);
             g.line(0.55f, kCap, 0.12f, 0.27f);
             g.line(0.25f, 0.39f, 0.58f, 0.0f);
         }},
        {U'L', 0.52f, [](GlyphShape &g) { g.stroke({{0.1f, kCap}, {0.1f, B}, {0.5f, B}}); }},
        {U'M', 0.78f, [](GlyphShape &g) {
             g.stroke({{0.1f, 0.0f}, {0.1f, T}, {0.39f, 0.2f}, {0.68f, T}, {0.68f, 0.0f}});
         }},
        {U'N', 0.67f, [](GlyphShape &g) {
             g.stroke({{0.1f, 0.0f}, {0.1f, T}, {0.57f, B}, {0.57f, kCap}});
         }},
        {U'O', 0.71f, [](GlyphShape &g) { g.stroke(arc(0.355f, 0.35f, 0.285f, 0.35f - h, 0, 360), true); }},
        {U'P', 0.6f, [](GlyphShape &g) {
             g.line(0.1f, 0.0f, 0.1f, kCap);
             // The bowl closes at 0.49 - 0.1625 = 0.3275. The R repeats these numbers and adds a
             // leg, so a change here alone makes the two letters differ.
             g.stroke(P {{0.1f, T}} + arc(0.34f, 0.49f, 0.19f, T - 0.49f, 90, -90) + P {{0.1f, 0.3275f}});
         }},
        {U'Q', 0.71f, [](GlyphShape &g) {
             g.stroke(arc(0.355f, 0.35f, 0.285f, 0.35f - h, 0, 360), true);
             g.line(0.42f, 0.18f, 0.66f, -0.05f);
         }},
        {U'R', 0.62f, [](GlyphShape &g) {
             g.line(0.1f, 0.0f, 0.1f, kCap);
             g.stroke(P {{0.1f, T}} + arc(0.34f, 0.49f, 0.19f, T - 0.49f, 90, -90) + P {{0.1f, 0.3275f}});
             g.line(0.33f, 0.33f, 0.57f, 0.0f);
         }},
        {U'S', 0.6f, [](GlyphShape &g) {
             g.stroke(arc(0.3f, 0.52f, 0.2f, T - 0.52f, 25, 270) + arc(0.3f, 0.2175f, 0.22f, 0.17f, 90, -155));
         }},
        {U'T', 0.58f, [](GlyphShape &g) {
             g.line(0.03f, T, 0.55f, T);
             g.line(0.29f, T, 0.29f, 0.0f);
         }},
        {U'U', 0.66f, [](GlyphShape &g) {
             // The sweep from 180 to 360 degrees passes through the bottom, from the left stem at
             // 0.33 - 0.23 = 0.1 to the right one at 0.56.
             g.stroke(P {{0.1f, kCap}} + arc(0.33f, 0.26f, 0.23f, 0.26f - h, 180, 360) + P {{0.56f, kCap}});
         }},
        {U'V', 0.62f, [](GlyphShape &g) { g.stroke({{0.03f, kCap}, {0.31f, B}, {0.59f, kCap}}); }},
        {U'W', 0.878f, [](GlyphShape &g) {
             g.stroke({{0.03f, kCap}, {0.225f, B}, {0.439f, 0.6f}, {0.653f, B}, {0.848f, kCap}});
         }},
        {U'X', 0.62f, [](GlyphShape &g) {
             g.line(0.05f, kCap, 0.57f, 0.0f);
             g.line(0.57f, kCap, 0.05f, 0.0f);
         }},
        {U'Y', 0.6f, [](GlyphShape &g) {
             g.stroke({{0.03f, kCap}, {0.3f, 0.34f}, {0.57f, kCap}});
             g.line(0.3f, 0.36f, 0.3f, 0.0f);
         }},
        {U'Z', 0.58f, [](GlyphShape &g) { g.stroke({{0.05f, T}, {0.52f, T}, {0.06f, B}, {0.54f, B}}); }},
    };
}

// The small letters a to z and the sharp s.
std::vector<Design> smallLetters() {
    // Most bowls are centred at 0.2555, half the x height of 0.511, with the radius 0.2555 -
    // 0.0475 = 0.208, so they fill the space from the baseline to the x height. The stems of b, d,
    // h, k and l rise to kAsc, a little above the capitals, and those of p and q go down to kDesc.
    return {
        {U'a', 0.56f, [](GlyphShape &g) {
             g.stroke(arc(0.26f, 0.2555f, 0.19f, 0.2555f - h, 0, 360), true);
             g.line(0.46f, 0.0f, 0.46f, kX);
         }},
        {U'b', 0.57f, [](GlyphShape &g) {
             g.line(0.1f, 0.0f, 0.1f, kAsc);
             g.stroke(arc(0.31f, 0.2555f, 0.2f, 0.2555f - h, 0, 360), true);
         }},
        {U'c', 0.5f, [](GlyphShape &g) { g.stroke(arc(0.27f, 0.2555f, 0.21f, 0.2555f - h, 45, 315)); }},
        {U'd', 0.57f, [](GlyphShape &g) {
             g.stroke(arc(0.26f, 0.2555f, 0.2f, 0.2555f - h, 0, 360), true);
             g.line(0.47f, 0.0f, 0.47f, kAsc);
         }},
        {U'e', 0.55f, [](GlyphShape &g) {
             // The bar comes first and leads into the arc: it ends at x = 0.48, where the arc
             // starts at 0.275 + 0.205. The arc then goes over the top and stops at 318 degrees to
             // leave the mouth open.
             g.stroke(P {{0.08f, 0.25f}, {0.48f, 0.25f}} + arc(0.275f, 0.2555f, 0.205f, 0.2555f - h, 0, 318));
         }},
        {U'f', 0.33f, [](GlyphShape &g) {
             g.stroke(P {{0.13f, 0.0f}} + arc(0.26f, 0.56f, 0.13f, kAsc - h - 0.56f, 180, 60));
             g.line(0.02f, X, 0.3f, X);
         }},
        {U'g', 0.57f, [](GlyphShape &g) {
             g.stroke(arc(0.26f, 0.2555f, 0.2f, 0.2555f - h, 0, 360), true);
             // The tail's radius is -0.02 - (-0.205 + 0.0475) = 0.1375. This puts the lowest
             // centre line at -0.1575 and the lower edge of the stroke on the descender line. The
             // j gets there by the same sum.
             g.stroke(P {{0.47f, kX}} + arc(0.27f, -0.02f, 0.2f, -0.02f - (kDesc + h), 0, -155));
         }},
        {U'h', 0.57f, [](GlyphShape &g) {
             g.line(0.1f, 0.0f, 0.1f, kAsc);
             g.stroke(arc(0.28f, 0.3f, 0.18f, X - 0.3f, 180, 0) + P {{0.46f, 0.0f}});
         }},
        {U'i', 0.22f, [](GlyphShape &g) { g.line(0.11f, 0.0f, 0.11f, kX); g.dot(0.11f, 0.655f, 0.058f); }},
        {U'j', 0.251f, [](GlyphShape &g) {
             g.stroke(P {{0.15f, kX}} + arc(0.03f, -0.08f, 0.12f, -0.08f - (kDesc + h), 0, -90));
             g.dot(0.15f, 0.655f, 0.058f);
         }},
        {U'k', 0.52f, [](GlyphShape &g) {
             g.line(0.1f, 0.0f, 0.1f, kAsc);
             g.line(0.46f, kX, 0.12f, 0.19f);
             g.line(0.22f, 0.28f, 0.49f, 0.0f);
         }},
        {U'l', 0.22f, [](GlyphShape &g) { g.line(0.11f, 0.0f, 0.11f, kAsc); }},
        {U'm', 0.82f, [](GlyphShape &g) {
             g.line(0.1f, 0.0f, 0.1f, kX);
             // The arches share the middle leg: the first ends at 0.255 + 0.155 = 0.41 and the
             // second starts at 0.565 - 0.155 = 0.41. The h and n have one wider arch, from 0.1 to
             // 0.46.
             g.stroke(arc(0.255f, 0.3f, 0.155f, X - 0.3f, 180, 0) + P {{0.41f, 0.0f}});
             g.stroke(arc(0.565f, 0.3f, 0.155f, X - 0.3f, 180, 0) + P {{0.72f, 0.0f}});
         }},
        {U'n', 0.57f, [](GlyphShape &g) {
             g.line(0.1f, 0.0f, 0.1f, kX);
             g.stroke(arc(0.28f, 0.3f, 0.18f, X - 0.3f, 180, 0) + P {{0.46f, 0.0f}});
         }},
        {U'o', 0.56f, [](GlyphShape &g) { g.stroke(arc(0.28f, 0.2555f, 0.21f, 0.2555f - h, 0, 360), true); }},
        {U'p', 0.57f, [](GlyphShape &g) {
             g.line(0.1f, kDesc, 0.1f, kX);
             g.stroke(arc(0.31f, 0.2555f, 0.2f, 0.2555f - h, 0, 360), true);
         }},
        {U'q', 0.57f, [](GlyphShape &g) {
             g.stroke(arc(0.26f, 0.2555f, 0.2f, 0.2555f - h, 0, 360), true);
             g.line(0.47f, kDesc, 0.47f, kX);
         }},
        {U'r', 0.38f, [](GlyphShape &g) {
             g.line(0.1f, 0.0f, 0.1f, kX);
             g.stroke(arc(0.3f, 0.28f, 0.19f, X - 0.28f, 180, 72));
         }},
        {U's', 0.49f, [](GlyphShape &g) {
             g.stroke(arc(0.245f, 0.3655f, 0.16f, X - 0.3655f, 25, 270) + arc(0.245f, 0.1575f, 0.18f, 0.11f, 90, -155));
         }},
        {U't', 0.35f, [](GlyphShape &g) {
             g.stroke(P {{0.14f, 0.64f}} + arc(0.26f, 0.13f, 0.12f, 0.13f - h, 180, 300));
             g.line(0.03f, X, 0.31f, X);
         }},
        {U'u', 0.57f, [](GlyphShape &g) {
             g.stroke(P {{0.1f, kX}} + arc(0.28f, 0.21f, 0.18f, 0.21f - h, 180, 360));
             g.line(0.46f, kX, 0.46f, 0.0f);
         }},
        {U'v', 0.5f, [](GlyphShape &g) { g.stroke({{0.03f, kX}, {0.25f, B}, {0.47f, kX}}); }},
        {U'w', 0.74f, [](GlyphShape &g) {
             g.stroke({{0.03f, kX}, {0.19f, B}, {0.37f, 0.43f}, {0.55f, B}, {0.71f, kX}});
         }},
        {U'x', 0.5f, [](GlyphShape &g) {
             g.line(0.05f, kX, 0.45f, 0.0f);
             g.line(0.45f, kX, 0.05f, 0.0f);
         }},
        {U'y', 0.5f, [](GlyphShape &g) {
             // The left arm stops at (0.25, 0.03), where it meets the long right stroke, which is
             // at about x = 0.255 at that height.
             g.line(0.03f, kX, 0.25f, 0.03f);
             g.line(0.47f, kX, 0.15f, kDesc);
         }},
        {U'z', 0.48f, [](GlyphShape &g) { g.stroke({{0.05f, X}, {0.43f, X}, {0.05f, B}, {0.44f, B}}); }},
        {U'ß', 0.6f, [](GlyphShape &g) {
             g.stroke(P {{0.1f, 0.0f}} + arc(0.27f, 0.53f, 0.17f, kAsc - h - 0.53f, 180, -60) + P {{0.3f, 0.41f}} +
                      arc(0.3f, 0.2175f, 0.22f, 0.17f, 60, -150));
         }},
    };
}

// The letters with marks and bars, made from the plain letters already in the map.
void addMarkedLetters(std::map<char32_t, Design> &byCode) {
    // Letters with marks: the base letter and its accent over the letter's middle.
    auto marked = [&](char32_t code, char32_t base, Accent a, float cx = -1) {
        // at() throws when the base is missing, so the base has to be in the map already. The
        // reference stays good through the insertion below because std::map does not move its
        // nodes.
        const Design &b = byCode.at(base);
        const bool capital = base >= U'A' && base <= U'Z';
        // A cx below 0 means the middle of the advance. A letter not drawn evenly about that
        // middle can pass its own: half the advance of the C is 0.31, but its arc is centred at
        // 0.35 and its caron goes to 0.36.
        const float centre = cx >= 0 ? cx : 0.5f * b.advance;
        Draw baseDraw = b.draw;
        byCode[code] = {code, b.advance, [baseDraw, a, centre, capital](GlyphShape &g) {
                            baseDraw(g);
                            accent(g, a, centre, capital);
                        }};
    };
    // An i without its dot carries an accent in the dot's place.
    byCode[U'ı'] = {U'ı', 0.22f, [](GlyphShape &g) { g.line(0.11f, 0.0f, 0.11f, kX); }};
    marked(U'Č', U'C', Accent::caron, 0.36f);
    marked(U'č', U'c', Accent::caron, 0.28f);
    marked(U'Š', U'S', Accent::caron);
    marked(U'š', U's', Accent::caron);
    marked(U'Ž', U'Z', Accent::caron);
    marked(U'ž', U'z', Accent::caron);
    marked(U'Ć', U'C', Accent::acute, 0.36f);
    marked(U'ć', U'c', Accent::acute, 0.28f);
    marked(U'Ä', U'A', Accent::umlaut);
    marked(U'ä', U'a', Accent::umlaut, 0.27f);
    marked(U'Ö', U'O', Accent::umlaut);
    marked(U'ö', U'o', Accent::umlaut);
    marked(U'Ü', U'U', Accent::umlaut, 0.33f);
    marked(U'ü', U'u', Accent::umlaut, 0.28f);
    marked(U'É', U'E', Accent::acute, 0.3f);
    marked(U'é', U'e', Accent::acute);
    marked(U'È', U'E', Accent::grave, 0.3f);
    marked(U'è', U'e', Accent::grave);
    marked(U'Á', U'A', Accent::acute);
    marked(U'á', U'a', Accent::acute, 0.27f);
    marked(U'Í', U'I', Accent::acute);
    // Built on the dotless i, so the acute does not run into a dot. That base is not in
    // characters(), so it gets no glyph of its own in the data.
    marked(U'í', U'ı', Accent::acute, 0.11f);
    marked(U'Ó', U'O', Accent::acute);
    marked(U'ó', U'o', Accent::acute);
    marked(U'Ú', U'U', Accent::acute, 0.33f);
    marked(U'ú', U'u', Accent::acute, 0.28f);
    marked(U'Ő', U'O', Accent::doubleAcute);
    marked(U'ő', U'o', Accent::doubleAcute);
    marked(U'Ű', U'U', Accent::doubleAcute, 0.33f);
    marked(U'ű', U'u', Accent::doubleAcute, 0.28f);
    // The barred D and d: a bar through the stem.
    {
        Draw d = byCode.at(U'D').draw;
        byCode[U'Đ'] = {U'Đ', 0.68f, [d](GlyphShape &g) {
                            d(g);
                            g.pen(0.08f);
                            g.line(0.02f, 0.36f, 0.28f, 0.36f);
                            g.pen(kPen);
                        }};
        Draw dd = byCode.at(U'd').draw;
        byCode[U'đ'] = {U'đ', 0.6f, [dd](GlyphShape &g) {
                            dd(g);
                            g.pen(0.07f);
                            // The bar crosses the ascender above the bowl and reaches 0.58. The
                            // plain d's advance of 0.57 would let it stick out, so this letter
                            // takes 0.6.
                            g.line(0.33f, 0.62f, 0.58f, 0.62f);
                            g.pen(kPen);
                        }};
    }
}

std::map<char32_t, Design> designs() {
    std::map<char32_t, Design> byCode;
    for (auto group : {signsAndDigits, capitals, smallLetters})
        for (Design &d : group()) byCode[d.code] = std::move(d);
    addMarkedLetters(byCode);
    return byCode;
}

// Lowest byte first whatever the machine: 0x01020304 goes out as 04 03 02 01.
void put32(std::vector<uint8_t> &out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void putFloat(std::vector<uint8_t> &out, float f) {
    uint32_t v;
    std::memcpy(&v, &f, 4);
    put32(out, v);
}
void put16(std::vector<uint8_t> &out, uint16_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// Writes an 8 byte tag, the cap and x heights as floats and the glyph count, 20 bytes in all. Each
// glyph follows with 16 bytes for code, advance, point count and triangle count, then 4 bytes per
// point and 6 per triangle. No offsets are stored, so a glyph is found by stepping over those
// before it, and a change of layout has to be matched by whatever reads the block.
std::vector<uint8_t> encode() {
    const std::map<char32_t, Design> all = designs();
    std::vector<uint8_t> out = {'V', 'W', 'G', 'L', 'Y', 'F', '0', '1'};
    putFloat(out, kCap);
    putFloat(out, kX);
    put32(out, uint32_t(characters().size()));
    for (char32_t c : characters()) {
        // Throws if characters() lists a character without a design, so the two have to be
        // extended together.
        const Design &d = all.at(c);
        GlyphShape g;
        g.pen(kPen);
        d.draw(g);
        // Points in steps of 1/4096; a sliver that the steps flatten is left out.
        std::vector<std::array<int16_t, 2>> points;
        // A height of 0.7 becomes lround(2867.2) = 2867. An int16_t reaches 32767 / 4096, just
        // under 8 units, so coordinates have to stay within that.
        for (const Point2 &p : g.points())
            points.push_back({int16_t(std::lround(p.x * 4096.0f)), int16_t(std::lround(p.y * 4096.0f))});
        std::vector<uint16_t> triangles;
        const std::vector<uint16_t> &t = g.triangles();
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const auto &a = points[t[i]], &b = points[t[i + 1]], &e = points[t[i + 2]];
            // Twice the signed area of the rounded triangle, positive when it runs anticlockwise,
            // so flat and clockwise ones are dropped. The first factor is widened because a
            // product of two differences can pass 32 bits. Points that lose their triangles stay
            // in the list, which keeps the indices valid.
            const int64_t area = int64_t(b[0] - a[0]) * (e[1] - a[1]) - int64_t(e[0] - a[0]) * (b[1] - a[1]);
            if (area > 0) triangles.insert(triangles.end(), {t[i], t[i + 1], t[i + 2]});
        }
        put32(out, uint32_t(c));
        putFloat(out, d.advance);
        put32(out, uint32_t(points.size()));
        put32(out, uint32_t(triangles.size() / 3));
        for (const auto &p : points) {
            // Negative values go out as two's complement: -840, a point on the descender line,
            // becomes 64696.
            put16(out, uint16_t(p[0]));
            put16(out, uint16_t(p[1]));
        }
        for (uint16_t i : triangles) put16(out, i);
    }
    return out;
}

} // namespace

const std::vector<char32_t> &characters() {
    // Filled on the first call, after which the reference stays valid for the rest of the program.
    // Inserting a character in the middle moves the glyphs after it in the data.
    static const std::vector<char32_t> list = [] {
        std::vector<char32_t> l = {U' ', U'!', U'&', U'\'', U'(', U')', U',', U'-', U'.', U'/'};
        for (char32_t c = U'0'; c <= U'9'; ++c) l.push_back(c);
        l.push_back(U':');
        for (char32_t c = U'A'; c <= U'Z'; ++c) l.push_back(c);
        for (char32_t c = U'a'; c <= U'z'; ++c) l.push_back(c);
        for (char32_t c : std::u32string(U"ČčŠšŽžĆćĐđÄäÖöÜüßÉéÈèÁáÍíÓóÚúŐőŰű")) l.push_back(c);
        return l;
    }();
    return list;
}

const std::vector<uint8_t> &glyphData() {
    static const std::vector<uint8_t> data = encode();
    return data;
}

} // namespace vw::terrain::glyphs
