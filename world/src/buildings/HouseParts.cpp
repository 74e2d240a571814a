/*
 * Builds windows and railings as coloured triangles appended to the caller's vertex list. Both
 * window forms lay their parts out on a WallPlane, giving each a span along the wall, a height
 * range and a distance out of it, and share the pane and flat-shutter helpers, so near and far
 * forms agree in colour and placing. The near window's parts go out in a fixed order, which the
 * tests rely on when they pick elements by index.
 */
#include "buildings/HouseParts.h"

#include <cmath>

#include "buildings/WallPlane.h"
#include "terrain/base/MeshPrimitives.h"

namespace vw::terrain::house_parts {
namespace {

// Two triangles of an upright rectangle along `d` centred on p, facing (−d.z, d.x).
void crossed(std::vector<mesh::Vertex> &out, float px, float pz, float dx, float dz, float half, float y0, float y1,
             Vec3 color, Vec4 extra) {
    // (b − a) × (c − a) = 2·half·(y1 − y0)·(−dz, 0, dx): the corners' own order faces the side.
    const Vec3 a {px - dx * half, y0, pz - dz * half}, b {px + dx * half, y0, pz + dz * half};
    const Vec3 c {b.x, y1, b.z}, d {a.x, y1, a.z};
    mesh::pushTriangle(out, a, b, c, color, extra);
    mesh::pushTriangle(out, a, c, d, color, extra);
}

// The pane, lit or not, over ±hw from y0 to top, `out` in front of the wall plane.
void pane(std::vector<mesh::Vertex> &list, const WallPlane &f, bool lit, const look::Look &look, Vec4 extra, float hw,
          float y0, float top, float out) {
    // A lit pane drops the caller's template altogether, so baked shade can't dim its glow. An
    // unlit one changes only the first component to 8 and keeps the other three.
    if (lit)
        f.plate(list, -hw, hw, y0, top, out,
                look.color(look::Key::window_light).lin() * look.num(look::Key::window_light_intensity), {5, 0, 0, 1});
    else
        f.plate(list, -hw, hw, y0, top, out, look.color(look::Key::window_glass).lin(), {8, extra.y, extra.z, extra.w});
}

// The flat shutter boards either side of a pane, left then right.
void flatShutters(std::vector<mesh::Vertex> &out, const WallPlane &f, Vec3 colour, Vec4 extra, float hw, float y0,
                  float top) {
    for (float side : {-1.0f, 1.0f}) {
        // With hw = 0.5 the right board is centred at 0.93 and spans 0.67 to 1.19, leaving 0.17 m
        // of wall beside the pane.
        const float a = side * (hw + 0.43f);
        f.plate(out, a - 0.26f, a + 0.26f, y0 - 0.05f, top + 0.05f, 0.065f, colour, {9, extra.y, extra.z, extra.w});
    }
}

} // namespace

void window(std::vector<mesh::Vertex> &out, bool lit, const house_detail::WindowStyle &style, const look::Look &look,
            Vec4 extra, float cx, float cz, float ux, float uz, float nx, float nz, float y0, float l) {
    const WallPlane f {cx, cz, ux, uz, nx, nz};
    const float top = y0 + l, hw = style.halfWidth;
    // Every flat layer is stacked from this offset so that none share a plane: flat windows have
    // the frame at 0.03, pane at 0.055 and bars at 0.075; recessed ones -0.22, -0.195 and -0.175.
    const float o = style.recessed ? -0.22f : 0.03f;
    const Vec3 frameLook = look.color(look::Key::window_frame).lin();
    // 1. Frame plate; 2. pane.
    f.plate(out, -(hw + 0.09f), hw + 0.09f, y0 - 0.09f, top + 0.09f, o, style.frame, extra);
    pane(out, f, lit, look, extra, hw, y0, top, o + 0.025f);
    // 3. Reveal: the four faces of the hole, from the wall plane back to the frame.
    if (style.detailed && style.recessed) {
        const Vec3 c = frameLook * 0.7f;
        const Vec4 e {extra.x, extra.y, 0.35f, extra.w};
        const float s = hw + 0.09f, lo = y0 - 0.09f, hi = top + 0.09f, mid = (lo + hi) * 0.5f;
        for (float side : {-1.0f, 1.0f}) {
            const float a = side * s;
            // The fifth point lies 1 m beyond the jamb, outside the hole. The quad is turned away
            // from it, so the face looks into the opening; the bottom and top faces below use
            // points 1 m under and over in the same way.
            mesh::pushQuad(out, f.at(a, lo, 0), f.at(a, lo, -0.22f), f.at(a, hi, -0.22f), f.at(a, hi, 0),
                           f.at(a + side, mid, -0.11f), c, e);
        }
        mesh::pushQuad(out, f.at(-s, lo, 0), f.at(s, lo, 0), f.at(s, lo, -0.22f), f.at(-s, lo, -0.22f),
                       f.at(0, lo - 1, -0.11f), c, e);
        mesh::pushQuad(out, f.at(-s, hi, 0), f.at(s, hi, 0), f.at(s, hi, -0.22f), f.at(-s, hi, -0.22f),
                       f.at(0, hi + 1, -0.11f), c, e);
    }
    // 4. Surround posts and 5. lintel.
    if (style.detailed && style.recessed && style.shutters) {
        // The surround asks only whether the style has shutters, not how tall the window is, so a
        // window of 2 m or more keeps its posts and lintel though step 9 gives it no boards.
        const Vec3 c = frameLook * 0.9f;
        for (float side : {-1.0f, 1.0f}) {
            const float a = side * (hw + 0.16f);
            f.plate(out, a - 0.07f, a + 0.07f, y0 - 0.08f, top + 0.14f, 0.06f, c, extra);
        }
        house_detail::relief(out, c, extra, cx, cz, ux, uz, nx, nz, hw + 0.24f, top + 0.09f, top + 0.22f, 0.1f);
    }
    // 6. Sill.
    if (style.detailed)
        house_detail::relief(out, frameLook * 0.82f, extra, cx - 0.12f * nx, cz - 0.12f * nz, ux, uz, nx, nz,
                             hw + 0.22f, y0 - 0.16f, y0 - 0.08f, 0.36f);
    else
        f.plate(out, -(hw + 0.17f), hw + 0.17f, y0 - 0.17f, y0 - 0.08f, o + 0.01f, frameLook * 0.82f, extra);
    // 7. Mullion; 8. transom on the narrow panes.
    f.plate(out, -0.03f, 0.03f, y0, top, o + 0.045f, style.frame, extra);
    // For y0 = 1 and l = 1.2 the bar is centred at 1.792, two thirds of the way up. Panes with hw
    // of 0.6 or more go without.
    if (hw < 0.6f) f.plate(out, -hw, hw, y0 + 0.66f * l - 0.03f, y0 + 0.66f * l + 0.03f, o + 0.045f, style.frame, extra);
    // 9. Shutters, left then right.
    if (l < 2 && style.shutters) {
        const Vec3 c = *style.shutters;
        const Vec4 planks {9, extra.y, extra.z, extra.w};
        if (!style.detailed) {
            flatShutters(out, f, c, extra, hw, y0, top);
            return;
        }
        for (float side : {-1.0f, 1.0f}) {
            const float a = side * (hw + 0.43f);
            house_detail::relief(out, c, planks, cx + a * ux + 0.02f * nx, cz + a * uz + 0.02f * nz, ux, uz, nx, nz,
                                 0.26f, y0 - 0.05f, top + 0.05f, 0.09f);
            // With y0 = 1 and top = 2.2 the battens start at 1.22 and 1.98. Their plates stand
            // 0.12 m out, more than the board's 0.02 offset and 0.09 depth together.
            for (float lower : {y0 + 0.22f, top - 0.22f})
                f.plate(out, a - 0.24f, a + 0.24f, lower, lower + 0.055f, 0.12f, c * 0.72f, extra);
        }
    }
}

void farWindow(std::vector<mesh::Vertex> &out, bool lit, const house_detail::WindowStyle &style,
               const look::Look &look, Vec4 extra, float cx, float cz, float ux, float uz, float nx, float nz, float y0,
               float l) {
    const WallPlane f {cx, cz, ux, uz, nx, nz};
    const float top = y0 + l, hw = style.halfWidth;
    // From afar a recessed window's frame and reveal read as its hole's dark, a flat one's frame as
    // the wall round its pane.
    const float rim = style.recessed ? 0.09f : 0;
    // One plate does for frame and pane: a recessed window with hw = 0.5 gets glass over ±0.59.
    // The shutters still go by hw, so their inner edge at 0.67 stays clear of it.
    pane(out, f, lit, look, extra, hw + rim, y0 - rim, top + rim, 0.055f);
    if (l < 2 && style.shutters) flatShutters(out, f, *style.shutters, extra, hw, y0, top);
}

void rail(std::vector<mesh::Vertex> &out, Vec3 color, Vec4 extra, float ax, float az, float bx, float bz, float floor) {
    const float L = std::hypot(bx - ax, bz - az);
    // The direction divides by the length, hence the rule that a and b differ; equal points would
    // put NaN into every vertex.
    const float ux = (bx - ax) / L, uz = (bz - az) / L;
    const float mx = (ax + bx) * 0.5f, mz = (az + bz) * 0.5f;
    house_detail::block(out, color, extra, mx, mz, ux, uz, L / 2 + 0.07f, 0.07f, floor + 0.92f, floor + 1.04f);
    house_detail::block(out, color * 0.85f, extra, mx, mz, ux, uz, L / 2, 0.045f, floor + 0.12f, floor + 0.2f);
    // Rounding up keeps the spacing at or under 0.4 m: L = 0.41 gives k = 2, so three balusters
    // 0.205 m apart.
    const int k = int(std::ceil(L / 0.4f));
    const float vx = -uz, vz = ux;
    for (int t = 0; t <= k; ++t) {
        const float s = L * float(t) / float(k);
        const float px = ax + ux * s, pz = az + uz * s;
        // The balusters run from 0.15 to 0.94, ending inside both rails, so no gap shows at either
        // end.
        crossed(out, px, pz, ux, uz, 0.045f, floor + 0.15f, floor + 0.94f, color, extra);
        crossed(out, px, pz, vx, vz, 0.045f, floor + 0.15f, floor + 0.94f, color, extra);
    }
}

} // namespace vw::terrain::house_parts
