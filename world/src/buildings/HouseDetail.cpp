/*
 * Builds boxes and wall slabs out of quads, and picks a house's window look from its kind and
 * random fraction. Each quad is pushed with a reference point lying behind it, which tells its
 * outer side, so corner order alone does not settle the facing. Callers rely on the order of the
 * quads, as their shades differ.
 */
#include "buildings/HouseDetail.h"

#include "terrain/base/MeshPrimitives.h"

namespace vw::terrain::house_detail {

void block(std::vector<mesh::Vertex> &out, Vec3 color, Vec4 extra, float cx, float cz, float ux, float uz,
           float hl, float hw, float bottom, float top) {
    // The axis turned a quarter in plan; it is of unit length only if the given axis is, and the
    // box's width depends on that.
    const float vx = uz, vz = -ux;
    const float p[4][2] = {{cx - ux * hl + vx * hw, cz - uz * hl + vz * hw},
                           {cx + ux * hl + vx * hw, cz + uz * hl + vz * hw},
                           {cx + ux * hl - vx * hw, cz + uz * hl - vz * hw},
                           {cx - ux * hl - vx * hw, cz - uz * hl - vz * hw}};
    const Vec3 centre {cx, (bottom + top) * 0.5f, cz};
    for (int i = 0; i < 4; ++i) {
        const float *a = p[i], *b = p[(i + 1) % 4];
        mesh::pushQuad(out, {a[0], bottom, a[1]}, {b[0], bottom, b[1]}, {b[0], top, b[1]}, {a[0], top, a[1]}, centre,
                       color, extra);
    }
    mesh::pushQuad(out, {p[0][0], top, p[0][1]}, {p[1][0], top, p[1][1]}, {p[2][0], top, p[2][1]},
                   {p[3][0], top, p[3][1]}, centre, color * 1.05f, extra);
}

void relief(std::vector<mesh::Vertex> &out, Vec3 color, Vec4 extra, float bx, float bz, float ax, float az,
            float nx, float nz, float hw, float bottom, float top, float d) {
    const float l0x = bx - ax * hw, l0z = bz - az * hw, r0x = bx + ax * hw, r0z = bz + az * hw;
    const float l1x = l0x + nx * d, l1z = l0z + nz * d, r1x = r0x + nx * d, r1z = r0z + nz * d;
    const float mid = (bottom + top) * 0.5f;
    // One metre behind the front face, whatever the depth: for d = 0.3 it lies 0.7 m inside the
    // wall.
    const Vec3 frontRef {bx + nx * (d - 1), mid, bz + nz * (d - 1)};
    // Centred between the sides and below the top, so it is behind all three remaining faces.
    const Vec3 backRef {bx - nx, mid, bz - nz};
    mesh::pushQuad(out, {l1x, bottom, l1z}, {r1x, bottom, r1z}, {r1x, top, r1z}, {l1x, top, l1z}, frontRef, color, extra);
    mesh::pushQuad(out, {l0x, bottom, l0z}, {l1x, bottom, l1z}, {l1x, top, l1z}, {l0x, top, l0z}, backRef,
                   color * 0.92f, extra);
    mesh::pushQuad(out, {r0x, bottom, r0z}, {r1x, bottom, r1z}, {r1x, top, r1z}, {r0x, top, r0z}, backRef,
                   color * 0.92f, extra);
    mesh::pushQuad(out, {l0x, top, l0z}, {r0x, top, r0z}, {r1x, top, r1z}, {l1x, top, l1z}, backRef, color, extra);
}

WindowStyle WindowStyle::of(uint8_t kind, const look::Look &look, float r) {
    WindowStyle s;
    s.frame = look.color(r < 0.4f ? look::Key::timber : look::Key::window_frame).lin();
    // Shutters need kind 0 and r above 0.6: 0.65 gives timber boards, 0.75 the shutter colour.
    if (kind == 0 && r > 0.6f) s.shutters = look.color(r > 0.7f ? look::Key::shutter : look::Key::timber).lin();
    // Kind 5 is tested first, so its width ignores r.
    s.halfWidth = kind == 5 ? 0.72f : r < 0.35f ? 0.66f : 0.5f;
    // Defaults only; the facade builders overwrite both flags to suit the level of detail and
    // whether walls are drawn.
    s.recessed = false;
    s.detailed = true;
    return s;
}

} // namespace vw::terrain::house_detail
