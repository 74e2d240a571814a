/*
 * Builds the front door of a plastered house and the balcony above it, appending geometry to the
 * caller's vertex list. The door is either one flat plate on the wall or a recessed assembly whose
 * hole goes into `openings`, which the plaster needs because those parts lie behind the wall line.
 * The balcony test and the door's canopy choice split at the same random fraction, 0.55, so their
 * conditions have to change together.
 */
#include "buildings/HouseFront.h"

#include <algorithm>

#include "buildings/HouseDetail.h"
#include "buildings/HouseParts.h"
#include "terrain/base/MeshPrimitives.h"

namespace vw::terrain::house_front {
namespace {

Vec3 lin(const look::Look &look, look::Key k) { return look.color(k).lin(); }

// A box along the wall centred `along` and `out` from the frame's origin.
void box(std::vector<mesh::Vertex> &out, const WallPlane &f, Vec3 color, Vec4 extra, float along, float outward,
         float halfLength, float halfWidth, float bottom, float top) {
    const Vec3 c = f.at(along, 0, outward);
    house_detail::block(out, color, extra, c.x, c.z, f.ux, f.uz, halfLength, halfWidth, bottom, top);
}

} // namespace

bool hasBalcony(const FacadeWall &w, const Front &f) {
    // The length and storey limits mirror the large-front test in `door`: a 6 m front of two
    // storeys with r 0.5 gets a balcony, one with r 0.6 a canopy.
    return w.kind == 0 && w.random < 0.55f && f.length >= 5 && f.rawStoreys >= 2 && !w.roadFacing;
}

void door(const FacadeWall &w, const Front &f, const look::Look &look, std::vector<mesh::Vertex> &out,
          std::vector<facade_wall::Opening> &openings) {
    const WallPlane &p = f.bay;
    const float y = w.floor, r = w.random;
    const Vec3 timber = lin(look, look::Key::timber), frame = lin(look, look::Key::window_frame);
    const Vec4 timberExtra {9, w.shade, 0.1f, 1}, plain {0, w.shade, 0.1f, 1};
    // Here the wall gets no hole to set a door into, so the leaf stands 5 cm in front of it and
    // `openings` stays untouched.
    if (!w.fullWalls || w.roadFacing) {
        p.plate(out, -0.5f, 0.5f, y, y + 2.1f, 0.05f, timber, timberExtra);
        return;
    }
    openings.push_back({f.t - 0.62f, f.t + 0.62f, y, y + 2.2f});
    // The layers step forward from -0.2 to -0.15 (frame, leaf, panels, glass), so that no two
    // share a plane and flicker.
    p.plate(out, -0.62f, 0.62f, y, y + 2.2f, -0.2f, frame, plain);
    p.plate(out, -0.5f, 0.5f, y, y + 2.1f, -0.175f, timber, timberExtra);
    // The reveal: sides facing into the hole, the sill facing up, the head facing down.
    const Vec3 reveal = frame * 0.7f;
    const Vec4 revealExtra {0, w.shade, 0.35f, 1};
    const float mid = y + 1.1f;
    // The fifth point lies a metre beyond the jamb and marks the side the quad turns away from,
    // which is how both sides end up facing the hole.
    for (float s : {-1.0f, 1.0f})
        mesh::pushQuad(out, p.at(0.62f * s, y, 0), p.at(0.62f * s, y, -0.2f), p.at(0.62f * s, y + 2.2f, -0.2f),
                       p.at(0.62f * s, y + 2.2f, 0), p.at(0.62f * s + s, mid, -0.1f), reveal, revealExtra);
    for (float level : {y, y + 2.2f})
        mesh::pushQuad(out, p.at(-0.62f, level, 0), p.at(0.62f, level, 0), p.at(0.62f, level, -0.2f),
                       p.at(-0.62f, level, -0.2f), p.at(0, level == y ? level - 1 : level + 1, -0.1f), reveal,
                       revealExtra);
    p.plate(out, -0.37f, 0.37f, y + 0.5f, y + 0.93f, -0.16f, timber * 0.78f, timberExtra);
    p.plate(out, -0.37f, 0.37f, y + 1.15f, y + 1.58f, -0.16f, timber * 0.78f, timberExtra);
    p.plate(out, -0.36f, 0.36f, y + 1.68f, y + 1.98f, -0.15f, lin(look, look::Key::window_glass), {8, w.shade, 0.1f, 1});
    box(out, p, {0.45f, 0.34f, 0.15f}, plain, 0.36f, -0.12f, 0.035f, 0.025f, y + 0.95f, y + 1.13f);

    // Canopy and porch by kind.
    const bool wide = r < 0.35f;
    float cH = wide ? 2.65f : 2.55f;
    bool canopy = true, porch = wide;
    // A front large enough for a balcony takes a canopy only from r 0.55 up and has no porch here;
    // below 0.35 `balcony` brings its own posts.
    if (w.kind == 0 && !(f.length < 5 || f.rawStoreys < 2)) {
        canopy = r >= 0.55f;
        cH = 2.55f;
        porch = false;
    }
    const float wA = wide ? 1.45f : 1.05f, dA = wide ? 1.7f : 1.15f;
    if (canopy) {
        const Vec4 roof {7, w.shade, 0.1f, 1};
        mesh::pushQuad(out, p.at(-wA, y + cH, 0), p.at(wA, y + cH, 0), p.at(wA, y + cH - 0.3f, dA),
                       p.at(-wA, y + cH - 0.3f, dA), p.at(0, y + cH - 1, -1), w.roofColor, roof);
        for (float s : {-1.0f, 1.0f}) {
            const float a = s * wA;
            mesh::pushQuad(out, p.at(a, y + cH, 0), p.at(a, y + cH - 0.3f, dA), p.at(a, y + cH - 0.42f, dA),
                           p.at(a, y + cH - 0.12f, 0), p.at(0, y + cH - 0.2f, 0.5f * dA), timber * 0.7f, timberExtra);
        }
    }
    if (canopy && porch) {
        for (float s : {-1.0f, 1.0f}) {
            // The posts start inside their 28 cm feet and stop level with the canopy's front edge;
            // at 1.55 m out the sloping roof is still about 3 cm higher.
            box(out, p, timber, timberExtra, 1.33f * s, 1.55f, 0.09f, 0.09f, y + 0.14f, y + cH - 0.3f);
            box(out, p, frame * 0.65f, plain, 1.33f * s, 1.55f, 0.16f, 0.16f, y, y + 0.28f);
        }
        box(out, p, lin(look, look::Key::paved), plain, 0, 0.75f, 1.45f, 0.9f, y - 0.05f, y + 0.16f);
    }
    const Vec3 step = lin(look, look::Key::paved) * 1.1f;
    box(out, p, step, plain, 0, 0.45f, 0.8f, 0.45f, y - 0.3f, y + 0.17f);
    box(out, p, step, plain, 0, 0.25f, 0.7f, 0.25f, y + 0.17f, y + 0.34f);
}

void balcony(const FacadeWall &w, const Front &f, const WallPlane &m, const look::Look &look,
             std::vector<mesh::Vertex> &out) {
    const float L = f.length, h = f.storey, y = w.floor;
    // Half the balcony's length: a 5 m front gives 1.9 and a 12 m front 4.56. The second term,
    // which keeps half a metre free at each corner, wins only below about 4.17 m.
    const float bw = std::min(0.38f * L, 0.5f * L - 0.5f);
    const Vec3 timber = lin(look, look::Key::timber);
    const Vec4 timberExtra {9, w.shade, 0.1f, 1}, plain {0, w.shade, 0.1f, 1};
    box(out, m, timber * 0.85f, timberExtra, 0, 0.55f, bw, 0.55f, y + h - 0.18f, y + h);
    auto rail = [&](Vec3 a, Vec3 b) { house_parts::rail(out, timber, timberExtra, a.x, a.z, b.x, b.z, y + h); };
    rail(m.at(-bw, 0, 1.1f), m.at(bw, 0, 1.1f));
    rail(m.at(-bw, 0, 0), m.at(-bw, 0, 1.1f));
    rail(m.at(bw, 0, 0), m.at(bw, 0, 1.1f));
    if (w.random < 0.35f && w.fullWalls)
        for (float s : {-1.0f, 1.0f}) {
            box(out, m, timber, timberExtra, (bw - 0.12f) * s, 0.98f, 0.09f, 0.09f, y + 0.12f, y + h - 0.18f);
            box(out, m, lin(look, look::Key::window_frame) * 0.7f, plain, (bw - 0.12f) * s, 0.98f, 0.16f, 0.16f, y,
                y + 0.26f);
        }
    // The brackets run 3 cm into the wall and 2 cm into the slab, leaving no gap at either joint.
    for (float s : {-1.0f, 1.0f})
        box(out, m, timber * 0.8f, timberExtra, 0.7f * bw * s, 0.25f, 0.1f, 0.28f, y + h - 0.65f, y + h - 0.16f);
}

} // namespace vw::terrain::house_front
