#include "render/SkylineColumns.h"

#include <cmath>
#include <optional>
#include <utility>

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

namespace {

// The azimuths along the edges of the NDC rectangle [x0, x1] × [y0, y1], sampled finely enough that
// no azimuth between two samples escapes (along an edge the azimuth turns most where the edge
// passes near the zenith or the nadir), about the azimuth of its middle: the least and most
// offsets, or none where it may look straight up or down.
std::optional<std::pair<float, float>> spread(const Mat4 &invViewProj, Vec3 eye, float x0, float x1, float y0, float y1,
                                              float centre) {
    float least = 0, most = 0;
    constexpr int kSteps = 16;
    for (int i = 0; i <= kSteps; ++i) {
        const float t = float(i) / kSteps;
        const float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
        for (const auto &[px, py] : {std::pair {x, y0}, std::pair {x, y1}, std::pair {x0, y}, std::pair {x1, y}}) {
            const Vec3 d = through(invViewProj, eye, px, py);
            if (std::abs(d.y) > 0.97f) return std::nullopt;
            float off = SkylineColumns::azimuth(d) - centre;
            off -= std::round(off);
            least = std::min(least, off);
            most = std::max(most, off);
        }
    }
    return std::pair {least, most};
}

} // namespace

SkylineColumns::View SkylineColumns::view(const Mat4 &invViewProj, Vec3 eye, uint32_t width, uint32_t height) {
    View v;
    const uint32_t w = std::max(width, 1u), h = std::max(height, 1u);
    const Vec3 middle = through(invViewProj, eye, 0, 0);
    const Vec3 right = through(invViewProj, eye, 2.0f / float(w), 0), up = through(invViewProj, eye, 0, 2.0f / float(h));
    const float across = std::acos(std::clamp(dot(middle, right), -1.0f, 1.0f));
    const float down = std::acos(std::clamp(dot(middle, up), -1.0f, 1.0f));
    // As length(fwidth(dir)) gives it to a pixel of the middle: a pixel's step across plus down.
    v.pixel = std::hypot(across, down);
    // The columns are as fine as the frame's finest pixels, at its sides, where a pixel spans the
    // least of a turn.
    const Vec3 side = through(invViewProj, eye, 1 - 2.0f / float(w), 0), edge = through(invViewProj, eye, 1, 0);
    const float finest = std::min(across, std::acos(std::clamp(dot(side, edge), -1.0f, 1.0f)));
    const float pixelTurns = std::max(finest, 1e-5f) / kTurn;
    const float centre = azimuth(middle);
    const auto offsets = std::abs(middle.y) > 0.97f ? std::nullopt : spread(invViewProj, eye, -1, 1, -1, 1, centre);
    if (offsets && offsets->second - offsets->first + 4 * pixelTurns < 0.5f) {
        v.first = offsets->first - 2 * pixelTurns + centre;
        v.first -= std::floor(v.first);
        v.span = offsets->second - offsets->first + 4 * pixelTurns;
    } else {
        v.first = 0;
        v.span = 1;
    }
    v.columns = std::clamp(std::ceil(v.span / pixelTurns), 8.0f, float(kMostColumns));
    // Columns coarser than a pixel: the detail the shader keeps is what a column shows.
    v.pixel = std::max(v.pixel, v.span / v.columns * kTurn);
    return v;
}

SkylineColumns::View SkylineColumns::azimuthsOf(const Mat4 &invViewProj, Vec3 eye, uint32_t width, uint32_t height,
                                                uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1) {
    View v;
    const float w = float(std::max(width, 1u)), h = float(std::max(height, 1u));
    // Pixel edges in NDC, y up.
    const float nx0 = 2 * float(x0) / w - 1, nx1 = 2 * float(x1) / w - 1;
    const float ny0 = 1 - 2 * float(y1) / h, ny1 = 1 - 2 * float(y0) / h;
    const Vec3 middle = through(invViewProj, eye, 0.5f * (nx0 + nx1), 0.5f * (ny0 + ny1));
    const float centre = azimuth(middle);
    const auto offsets = std::abs(middle.y) > 0.97f ? std::nullopt : spread(invViewProj, eye, nx0, nx1, ny0, ny1, centre);
    const float spare = 2.0f / w / kTurn;                                           // about a pixel's turn at the widest
    if (!offsets || offsets->second - offsets->first + 2 * spare >= 0.5f) return v; // the whole circle
    v.first = offsets->first - spare + centre;
    v.first -= std::floor(v.first);
    v.span = offsets->second - offsets->first + 2 * spare;
    return v;
}

uint32_t SkylineColumns::firstRowUnder(const Mat4 &invViewProj, Vec3 eye, uint32_t width, uint32_t height, uint32_t x0,
                                       uint32_t x1, uint32_t y0, uint32_t y1, float ceiling) {
    if (x1 <= x0 || width == 0 || height == 0) return y1;
    // A row's lowest line of sight is at one of its ends or, looking down, at its middle: the
    // ray's height is the same along a level row and its length grows towards the ends.
    const float xs[3] = {float(x0) + 0.5f, 0.5f * float(x0 + x1), float(x1) - 0.5f};
    for (uint32_t y = y0; y < y1; ++y) {
        const float ndcY = 1 - 2 * (float(y) + 0.5f) / float(height);
        for (float x : xs)
            if (through(invViewProj, eye, 2 * x / float(width) - 1, ndcY).y < ceiling) return y;
    }
    return y1;
}

} // namespace vw::renderer
