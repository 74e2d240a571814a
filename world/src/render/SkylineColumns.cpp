#include "render/SkylineColumns.h"

#include <cmath>

namespace vw::renderer {
namespace {

constexpr float kTurn = 6.2831853f;

// The direction through a point of the frame (NDC), towards a point about 1 km out as vs_sky takes it.
Vec3 through(const Mat4 &invViewProj, Vec3 eye, float x, float y) {
    const Vec4 p = invViewProj * Vec4 {x, y, 1e-4f, 1};
    if (!(std::abs(p.w) > 0)) return {0, 0, -1};
    return normalizeOr(Vec3 {p.x / p.w, p.y / p.w, p.z / p.w} - eye, {0, 0, -1});
}

} // namespace

float SkylineColumns::azimuth(Vec3 d) {
    float a = std::atan2(d.x, -d.z) / kTurn + 1.0f;
    return a - std::floor(a);
}

SkylineColumns::View SkylineColumns::view(const Mat4 &invViewProj, Vec3 eye, uint32_t width, uint32_t height) {
    View v;
    const uint32_t w = std::max(width, 1u), h = std::max(height, 1u);
    const Vec3 middle = through(invViewProj, eye, 0, 0);
    const Vec3 right = through(invViewProj, eye, 2.0f / float(w), 0), up = through(invViewProj, eye, 0, 2.0f / float(h));
    const float across = std::acos(std::clamp(dot(middle, right), -1.0f, 1.0f));
    const float down = std::acos(std::clamp(dot(middle, up), -1.0f, 1.0f));
    // As length(fwidth(dir)) gives it to a pixel of the middle: a pixel's step across plus down.
    v.pixel = std::hypot(across, down);
    // The frame's edges, sampled finely enough that no azimuth between two samples escapes: the
    // azimuth along an edge turns most where the edge passes near the zenith or the nadir.
    const float centre = azimuth(middle);
    float least = 0, most = 0;
    bool whole = std::abs(middle.y) > 0.97f;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps && !whole; ++i) {
        const float t = -1.0f + 2.0f * float(i) / kSteps;
        for (const auto [x, y] : {std::pair {t, -1.0f}, std::pair {t, 1.0f}, std::pair {-1.0f, t}, std::pair {1.0f, t}}) {
            const Vec3 d = through(invViewProj, eye, x, y);
            if (std::abs(d.y) > 0.97f) whole = true;
            float off = azimuth(d) - centre;
            off -= std::round(off);
            least = std::min(least, off);
            most = std::max(most, off);
        }
    }
    // The columns are as fine as the frame's finest pixels, at its sides, where a pixel spans the
    // least of a turn.
    const Vec3 side = through(invViewProj, eye, 1 - 2.0f / float(w), 0), edge = through(invViewProj, eye, 1, 0);
    const float finest = std::min(across, std::acos(std::clamp(dot(side, edge), -1.0f, 1.0f)));
    const float pixelTurns = std::max(finest, 1e-5f) / kTurn;
    if (!whole && most - least + 4 * pixelTurns < 0.5f) {
        v.first = least - 2 * pixelTurns + centre;
        v.first -= std::floor(v.first);
        v.span = most - least + 4 * pixelTurns;
    } else {
        v.first = 0;
        v.span = 1;
    }
    v.columns = std::clamp(std::ceil(v.span / pixelTurns), 8.0f, float(kMostColumns));
    // Columns coarser than a pixel: the detail the shader keeps is what a column shows.
    v.pixel = std::max(v.pixel, v.span / v.columns * kTurn);
    return v;
}

} // namespace vw::renderer
