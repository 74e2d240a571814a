/*
 * Turns sign entries into plate sizes and coloured triangles. Measuring and drawing break a text
 * through the same function, so a plate always has the height and width its drawn lines need.
 * Drawing measures the whole post first, finds its top, then works down plate by plate, laying
 * each out in across, height and depth and converting to world points. The glyph font's widths
 * settle line breaks, plate width and centring alike. Letters go into the main list or, on
 * request, a separate one with a flat box per line.
 */
#include "signs/SignPlate.h"

#include <algorithm>
#include <cmath>

#include "signs/GlyphFont.h"
#include "terrain/base/MeshPrimitives.h"
#include "trees/Round.h"

namespace vw::terrain::sign_plate {
namespace {

using village_signs::SignEntry;
using village_signs::SignKind;

// Matches whole words byte for byte, so "Pri" and "prima" both fail.
bool smallWord(std::string_view w) {
    for (std::string_view s : {"pri", "na", "ob", "v", "pod", "nad", "za", "in"})
        if (w == s) return true;
    return false;
}

// Plate-local points (x across, absolute height, depth along the facing) to world points.
struct Frame {
    Vec3 foot;
    float fx, fz;
    // Across runs to the readers' right. Facing east (1, 0), x = 1 lands 1 m north of the foot and
    // d moves east. The height replaces foot.y, so callers add the ground height themselves.
    Vec3 at(float x, float h, float d) const { return {foot.x + fz * x + fx * d, h, foot.z - fx * x + fz * d}; }
};

constexpr Vec4 kExtra {0.0f, 0.0f, 0.1f, 1.0f};

void quad(std::vector<mesh::Vertex> &out, const Frame &f, float x0, float x1, float h0, float h1, float d, Vec3 behind,
          Vec3 colour) {
    mesh::pushQuad(out, f.at(x0, h0, d), f.at(x1, h0, d), f.at(x1, h1, d), f.at(x0, h1, d), behind, colour, kExtra);
}

// Twice the signed area of a glyph triangle, in glyph units.
float twiceArea(glyphs::Point2 a, glyphs::Point2 b, glyphs::Point2 c) {
    return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
}

// Heights b and t are absolute. Depth sets what covers what: box front 0.01, yellow face 0.018,
// border 0.026, red band 0.03, letters 0.036. Equal depths would make the layers fight, and the
// letters stay in front of the band.
void plate(std::vector<mesh::Vertex> &out, const Frame &f, const SignEntry &entry, float w, float b, float t,
           Letters *letters) {
    const float hw = 0.5f * w;
    const Vec3 centre = f.at(0, 0.5f * (b + t), 0);
    const Vec3 edge = srgbToLinear(0x8f9397);
    // 1. The box, every face away from its centre; no bottom.
    quad(out, f, -hw, hw, b, t, -0.01f, centre, edge);
    mesh::pushQuad(out, f.at(hw, b, -0.01f), f.at(hw, b, 0.01f), f.at(hw, t, 0.01f), f.at(hw, t, -0.01f), centre, edge, kExtra);
    quad(out, f, -hw, hw, b, t, 0.01f, centre, edge);
    mesh::pushQuad(out, f.at(-hw, b, -0.01f), f.at(-hw, b, 0.01f), f.at(-hw, t, 0.01f), f.at(-hw, t, -0.01f), centre, edge,
                   kExtra);
    mesh::pushQuad(out, f.at(-hw, t, -0.01f), f.at(hw, t, -0.01f), f.at(hw, t, 0.01f), f.at(-hw, t, 0.01f), centre,
                   edge * 1.05f, kExtra);
    // 2. The yellow face and 3. its border, facing the readers.
    const Vec3 behind = centre;
    quad(out, f, -hw, hw, b, t, 0.018f, behind, srgbToLinear(0xf7c52b));
    const Vec3 ink = srgbToLinear(0x1d1c1b);
    quad(out, f, 0.019f - hw, hw - 0.019f, b + 0.019f, b + 0.034f, 0.026f, behind, ink);
    quad(out, f, 0.019f - hw, hw - 0.019f, t - 0.034f, t - 0.019f, 0.026f, behind, ink);
    // The upright strips run only between the level ones, so the corners are not drawn twice.
    quad(out, f, 0.019f - hw, 0.034f - hw, b + 0.034f, t - 0.034f, 0.026f, behind, ink);
    quad(out, f, hw - 0.034f, hw - 0.019f, b + 0.034f, t - 0.034f, 0.026f, behind, ink);
    // 4. The letters, each line centred. Counter-clockwise glyph triangles face along the
    // facing once across is (fz, -fx).
    const std::vector<std::string> text = lines(entry.text);
    const float count = float(text.size());
    // Centres the block of capitals on the plate. One line puts the baseline 0.1 below the middle;
    // two put them at +0.055 and -0.255, so the capitals span 0.255 either way.
    const float first = 0.5f * (b + t) + 0.1f * (1 + 1.55f * (count - 1)) - 0.2f;
    const glyphs::Font &font = glyphs::font();
    const Vec3 yellow = srgbToLinear(0xf7c52b);
    std::vector<mesh::Vertex> &shapes = letters ? letters->shapes : out;
    for (size_t k = 0; k < text.size(); ++k) {
        const float baseline = first - kLinePitch * float(k);
        const float start = -0.5f * kTextScale * font.width(text[k]);
        float pen = 0;
        // The line's box and how much of it the letters fill, in glyph units.
        glyphs::Point2 lo {3.4028235e38f, 3.4028235e38f}, hi {-3.4028235e38f, -3.4028235e38f};
        float filled = 0;
        glyphs::eachCharacter(text[k], [&](char32_t c) {
            const glyphs::Glyph *g = font.glyph(c);
            // A character the font lacks draws nothing and leaves the pen where it was.
            if (!g) return;
            // Also grows the line's box, so the box covers exactly the points that are drawn.
            auto point = [&](uint16_t i) {
                const glyphs::Point2 p = g->points[i];
                lo = {std::min(lo.x, pen + p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, pen + p.x), std::max(hi.y, p.y)};
                return f.at(start + kTextScale * (pen + p.x), baseline + kTextScale * p.y, 0.036f);
            };
            for (size_t i = 0; i + 2 < g->triangles.size(); i += 3) {
                const uint16_t a = g->triangles[i], bb = g->triangles[i + 1], cc = g->triangles[i + 2];
                filled += 0.5f * std::abs(twiceArea(g->points[a], g->points[bb], g->points[cc]));
                mesh::pushTriangle(shapes, point(a), point(bb), point(cc), ink, kExtra);
            }
            pen += g->advance;
        });
        // A line without triangles leaves the box inverted; skipping it also keeps the division
        // below from a zero area.
        if (!letters || hi.x <= lo.x || hi.y <= lo.y) continue;
        // Strokes overlap at their joints, so the sum of their areas can pass the box's.
        const float cover = std::min(filled / ((hi.x - lo.x) * (hi.y - lo.y)), 1.0f);
        const float x0 = start + kTextScale * lo.x, x1 = start + kTextScale * hi.x;
        const float h0 = baseline + kTextScale * lo.y, h1 = baseline + kTextScale * hi.y;
        quad(letters->plain, f, x0, x1, h0, h1, 0.036f, behind, yellow + (ink - yellow) * cover);
    }
    // 5. The red band across a plate of a place being left, corner to corner.
    if (entry.kind == SignKind::endOfPlace) {
        const float xl = 0.019f - hw, xr = hw - 0.019f, yb = b + 0.019f, yt = t - 0.019f;
        // The band's width measured level, so that it is about 0.056 thick across its slant. On a
        // 0.8 by 0.47 plate the slope is 0.432 / 0.762, giving about 0.114.
        const float d = 0.056f / std::sin(std::atan((yt - yb) / (xr - xl)));
        mesh::pushQuad(out, f.at(xl, yb, 0.03f), f.at(xl + d, yb, 0.03f), f.at(xr, yt, 0.03f), f.at(xr - d, yt, 0.03f),
                       behind, srgbToLinear(0xd8141c), kExtra);
    }
}

} // namespace

std::vector<std::string> lines(std::string_view text) {
    const glyphs::Font &font = glyphs::font();
    if (font.width(text) * kTextScale <= kMaxLineWidth) return {std::string(text)};
    size_t best = std::string_view::npos;
    float bestScore = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != ' ') continue;
        const std::string_view l = text.substr(0, i), r = text.substr(i + 1);
        const std::string_view word = r.substr(0, r.find(' '));
        const float score = std::max(font.width(l), font.width(r)) * (smallWord(word) ? 0.6f : 1.0f);
        // The lowest score wins and a tie keeps the earlier space. A wider part of 10 before a
        // small word scores 6: it beats a plain 7 but loses to a 5.
        if (best == std::string_view::npos || score < bestScore) best = i, bestScore = score;
    }
    if (best == std::string_view::npos) return {std::string(text)};
    // The space itself is dropped. There is no second split, so a part may still exceed the
    // maximum line width.
    return {std::string(text.substr(0, best)), std::string(text.substr(best + 1))};
}

Size size(std::span<const SignEntry> entries) {
    Size s;
    const glyphs::Font &font = glyphs::font();
    float widest = 0;
    for (const SignEntry &e : entries) {
        const std::vector<std::string> l = lines(e.text);
        for (const std::string &line : l) widest = std::max(widest, font.width(line) * kTextScale);
        // Gives 0.47 for one line and 0.78 for two. There is at least one line even for an empty
        // text, so the subtraction cannot wrap.
        s.heights.push_back(0.2f * (2.35f + 1.55f * float(l.size() - 1)));
    }
    if (!entries.empty()) s.width = std::max(widest + 0.22f, kMinPlateWidth);
    return s;
}

void draw(const village_signs::PlacedPost &post, std::vector<mesh::Vertex> &out, Letters *letters) {
    // Qualified because an unqualified call would also find std::size through the vector argument.
    const Size s = sign_plate::size(post.entries);
    const float w = s.width;
    float stack = 0;
    for (float h : s.heights) stack += h;
    const float y = post.position.y;
    // The lowest plate ends 1.7 above the ground. Plates of 0.47 and 0.78 give a top of y + 3.03.
    // The max keeps the unsigned count from wrapping when there are no entries.
    const float top = y + 1.7f + stack + 0.08f * float(std::max<size_t>(post.entries.size(), 1) - 1);
    const Frame f {post.position, post.facing.x, post.facing.z};
    const Vec3 grey = srgbToLinear(0x8a8e92);
    for (float x : {-0.33f * w, 0.33f * w})
        round::cylinder(out, f.at(x, y - 0.3f, -0.035f), f.at(x, top - 0.03f, -0.035f), 10, grey, kExtra, 0.03f, 0.03f);
    float t = top;
    for (size_t i = 0; i < post.entries.size(); ++i) {
        plate(out, f, post.entries[i], w, t - s.heights[i], t, letters);
        t -= s.heights[i] + 0.08f;
    }
}

} // namespace vw::terrain::sign_plate
