#include "ride/screen/FollowMapMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvik {

namespace {

std::uint8_t channel(float value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

} // namespace

FollowMapMesh::Color FollowMapMesh::Color::rgb(std::uint32_t hex, float alpha)
{
    return {static_cast<float>(hex >> 16 & 0xFF) / 255.0f, static_cast<float>(hex >> 8 & 0xFF) / 255.0f,
            static_cast<float>(hex & 0xFF) / 255.0f, alpha};
}

void FollowMapMesh::reset(float pixel)
{
    vertices.clear();
    indices.clear();
    feather = pixel > 0 ? pixel : 1;
}

FollowMapMesh::Packed FollowMapMesh::pack(Color c)
{
    return {channel(c.r * c.a), channel(c.g * c.a), channel(c.b * c.a), channel(c.a)};
}

std::uint32_t FollowMapMesh::add(float x, float y, Packed c)
{
    vertices.push_back({x, y, c.r, c.g, c.b, c.a});
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void FollowMapMesh::rect(float x, float y, float width, float height, Color fill)
{
    const Packed color = pack(fill);
    const std::uint32_t i = add(x, y, color);
    add(x + width, y, color);
    add(x + width, y + height, color);
    add(x, y + height, color);
    indices.insert(indices.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
}

void FollowMapMesh::segment(FollowMapFrame::Point a, FollowMapFrame::Point b, float width, Color color)
{
    float dx = b.x - a.x, dy = b.y - a.y;
    const float length = std::hypot(dx, dy);
    if (length > 0) {
        dx /= length;
        dy /= length;
    } else {
        dx = 1;
        dy = 0;
    }
    // The solid core stops half a pixel inside the edge and the rim fades out half a pixel
    // beyond it, so the edge covers the pixels it crosses by about their share.
    const float inner = std::max(width / 2 - feather / 2, 0.0f);
    const float outer = width / 2 + feather / 2;
    // Thinner than a pixel: the line's colour is spread, fainter, over the pixel it covers.
    if (width < feather)
        color.a *= width / feather;
    const Packed solid = pack(color);
    const Packed clear {0, 0, 0, 0};
    const float nx = -dy, ny = dx;
    const auto corner = [&](FollowMapFrame::Point p, float along, float side, Packed c) {
        return add(p.x + dx * along + nx * side, p.y + dy * along + ny * side, c);
    };
    // Core corners 0..3 and rim corners 4..7, each going a-left, b-left, b-right, a-right.
    const std::uint32_t c0 = corner(a, -inner, inner, solid);
    corner(b, inner, inner, solid);
    corner(b, inner, -inner, solid);
    corner(a, -inner, -inner, solid);
    const std::uint32_t r0 = corner(a, -outer, outer, clear);
    corner(b, outer, outer, clear);
    corner(b, outer, -outer, clear);
    corner(a, -outer, -outer, clear);
    indices.insert(indices.end(), {c0, c0 + 1, c0 + 2, c0, c0 + 2, c0 + 3});
    for (std::uint32_t k = 0; k < 4; ++k) {
        const std::uint32_t n = (k + 1) % 4;
        indices.insert(indices.end(), {c0 + k, r0 + k, r0 + n, c0 + k, r0 + n, c0 + n});
    }
}

void FollowMapMesh::disc(FollowMapFrame::Point centre, float radius, Color color)
{
    const float inner = std::max(radius - feather / 2, 0.0f);
    const float outer = radius + feather / 2;
    const Packed solid = pack(color);
    const Packed clear {0, 0, 0, 0};
    // About one edge every 2 points of rim, at least 12.
    const int sides = std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi_v<float> * outer / 2)), 12, 64);
    const std::uint32_t mid = add(centre.x, centre.y, solid);
    const std::uint32_t first = static_cast<std::uint32_t>(vertices.size());
    // Most discs of a frame share a size: their unit circle is worked out once.
    thread_local std::vector<std::pair<float, float>> circle;
    if (circle.size() != static_cast<std::size_t>(sides)) {
        circle.clear();
        for (int k = 0; k < sides; ++k) {
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(k) / static_cast<float>(sides);
            circle.emplace_back(std::cos(angle), std::sin(angle));
        }
    }
    for (const auto& [cx, cy] : circle) {
        add(centre.x + cx * inner, centre.y + cy * inner, solid);
        add(centre.x + cx * outer, centre.y + cy * outer, clear);
    }
    for (int k = 0; k < sides; ++k) {
        const std::uint32_t in = first + 2 * static_cast<std::uint32_t>(k);
        const std::uint32_t next = first + 2 * static_cast<std::uint32_t>((k + 1) % sides);
        indices.insert(indices.end(), {mid, in, next, in, in + 1, next + 1, in, next + 1, next});
    }
}

void FollowMapMesh::line(const FollowMapFrame::Line& stretch, float width, Color color)
{
    const auto& pts = stretch.points;
    for (std::size_t k = 1; k < pts.size(); ++k)
        segment(pts[k - 1], pts[k], width, color);
    thread_local std::vector<FollowMapFrame::Point> dabs;
    DeskFollowMapData::turns(stretch, dabs);
    for (const auto& p : dabs)
        disc(p, width / 2, color);
}

void FollowMapMesh::draw(const DeskFollowMapData& data, const FollowMapCamera& camera, const Look& look, float pixel,
                         FollowMapFrame& scratch)
{
    reset(pixel);
    const float w = static_cast<float>(camera.width), h = static_cast<float>(camera.height);
    rect(0, 0, w, h, look.ground);

    thread_local std::vector<std::pair<FollowMapFrame::Point, FollowMapFrame::Point>> gridLines;
    data.grid(camera, look.gridSpacingMeters, gridLines);
    for (const auto& [a, b] : gridLines)
        segment(a, b, 1, look.grid);

    data.frame(camera, scratch);
    const float keep = 1 - look.casingOpacity;
    const Color casing {look.ground.r * keep, look.ground.g * keep, look.ground.b * keep, 1};
    for (std::size_t i = 0; i < scratch.lineCount; ++i)
        line(scratch.lines[i], look.casingWidth, casing);
    for (std::size_t i = 0; i < scratch.lineCount; ++i)
        line(scratch.lines[i], look.lineWidth, Color::rgb(scratch.lines[i].color));

    // The ends: an 18 pt white disc with a 12 pt centre, black for a finish, the start's own
    // colour for the start (black too when the course ends where it starts).
    const Color white {1, 1, 1, 1}, black {0, 0, 0, 1};
    const auto mark = [&](FollowMapFrame::Point p, Color centre) {
        disc(p, 9, white);
        disc(p, 6, centre);
    };
    mark(scratch.start, scratch.finish ? look.startCentre : black);
    if (scratch.finish)
        mark(*scratch.finish, black);
}

} // namespace tarvik
