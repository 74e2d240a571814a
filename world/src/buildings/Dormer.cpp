/*
 * Appends the triangles of small gabled dormers to a mesh that the caller owns. Heights and depth
 * are worked out once from the main ridge, run and slope, so a pair of dormers shares them. The
 * loop then sets each front on the slope and adds walls, gable, roof and window around it.
 * Triangles sent through awayFrom are turned away from the inner point M, so their corner order is
 * free.
 */
#include "buildings/Dormer.h"

#include <algorithm>

#include "buildings/HouseDetail.h"
#include "buildings/HouseParts.h"
#include "terrain/base/MeshPrimitives.h"

namespace vw::terrain::roof_detail {
namespace {

// A triangle whose face normal points away from `inner`.
void awayFrom(std::vector<mesh::Vertex> &out, Vec3 a, Vec3 b, Vec3 c, Vec3 inner, Vec3 color, Vec4 extra) {
    // Swapping two corners reverses the winding and so the normal, which is compared with the
    // direction from `inner` to the triangle's centre.
    if (dot(mesh::faceNormal(a, b, c), (a + b + c) / 3 - inner) < 0) std::swap(b, c);
    mesh::pushTriangle(out, a, b, c, color, extra);
}

} // namespace

void dormer(std::vector<mesh::Vertex> &out, const RoofShape &shape, const RoofHouse &house, const look::Look &look,
            float rx, float rz, float sx, float sz, float RL, float RW, float G, bool far) {
    const float HR = shape.ridgeY;
    const int count = RL > 7 ? 2 : 1;
    // Height of the main slope at the front, 0.58 of the run down: ridge 10, run 5 and slope 0.8
    // give 7.68, and an eave at 9.23. The 0.75 cap keeps the dormer's ridge at least 0.15 under
    // the main one.
    const float hf = HR - 0.58f * RW * G;
    const float he = std::min(hf + 1.55f, HR - 0.75f);
    const float fh = he - hf;
    // The main slope climbs to eave height fh / G behind the front: 1.55 / 0.8 is 1.94, under the
    // cap.
    const float d = std::min(fh / G, 2.2f);
    const float hr = he + 0.6f;
    house_detail::WindowStyle style = house_detail::WindowStyle::of(house.style, look, house.variant);
    style.shutters.reset();
    style.halfWidth = 0.42f;
    const Vec3 W = house.wallColor, Q = house.roofColor, T = look.color(look::Key::timber).lin();
    const Vec4 plaster {6, house.shade, 0.18f, HR}, roof {7, house.shade, 0.08f, 1}, planks {9, house.shade, 0.18f, HR};
    const Vec3 R {rx, 0, rz}, S {sx, 0, sz};
    auto at = [](Vec3 p, float y) { return Vec3 {p.x, y, p.z}; };
    for (int i = 0; i < count; ++i) {
        const float offset = (float(i) - float(count - 1) / 2) * 3.6f;
        const Vec3 D = Vec3 {shape.centre[0], 0, shape.centre[1]} + R * offset + S * (0.58f * RW);
        const Vec3 B = D - S * d;
        const Vec3 M = at((D + B) * 0.5f, hf);
        mesh::pushQuad(out, at(D - R * 0.95f, hf - 0.03f), at(D + R * 0.95f, hf - 0.03f), at(D + R * 0.95f, he),
                       at(D - R * 0.95f, he), at(D - S, (hf - 0.03f + he) / 2), W, plaster);
        awayFrom(out, at(D + R * 0.95f, he), at(D - R * 0.95f, he), at(D, hr), M, W, plaster);
        for (float s : {-1.0f, 1.0f}) {
            const Vec3 side = R * (0.95f * s);
            awayFrom(out, at(D + side, hf), at(B + side, he), at(D + side, he), M, W * 0.85f, plaster);
            const Vec3 F = D + S * 0.16f, E = F + R * (1.1f * s), E2 = B + R * (1.1f * s);
            awayFrom(out, at(E, he - 0.08f), at(F, hr + 0.08f), at(B, hr + 0.08f), M, Q, roof);
            awayFrom(out, at(E, he - 0.08f), at(B, hr + 0.08f), at(E2, he - 0.08f), M, Q, roof);
            // Leaves out the bargeboards alone; the window after this loop is still added.
            if (far) continue;
            awayFrom(out, at(E, he - 0.08f), at(F, hr + 0.08f), at(F, hr - 0.05f), M, T * 0.75f, planks);
            awayFrom(out, at(E, he - 0.08f), at(F, hr - 0.05f), at(E, he - 0.21f), M, T * 0.75f, planks);
        }
        (far ? house_parts::farWindow : house_parts::window)(out, false, style, look, plaster, D.x, D.z, rx, rz, sx, sz,
                                                             hf + 0.12f, std::clamp(fh - 0.22f, 0.3f, 1.1f));
    }
}

} // namespace vw::terrain::roof_detail
