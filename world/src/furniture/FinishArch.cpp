/*
 * Builds one inflatable arch as a triangle list and appends it to the world's vertices as a single
 * chunk. arch() samples the route, sets two feet on the ground, takes a centre line from axis(),
 * wraps a ring from skin() round each of its points and stitches the rings into a tube. The
 * prints, bands, blocks and ropes then join the same local list. A last pass overwrites extra.w
 * with a wind weight taken from height, so every piece has to be in the list before it runs. The
 * chunk is marked one-way, which obliges every helper to wind its triangles outwards.
 */
#include "furniture/FinishArch.h"

#include <algorithm>
#include <cmath>

#include "furniture/Artwork.h"
#include "furniture/Barriers.h"
#include "furniture/FlammeRouge.h"
#include "terrain/base/MeshPrimitives.h"
#include "terrain/base/SurfaceSample.h"

namespace vw::terrain::finish_arch {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr Vec3 kUp {0, 1, 0};
constexpr float kCell = 0.24347344f; // 2π × 0.62 / 16: the chequered squares
const Vec3 kLitPrint {0.4975637f, 0.4883578f, 0.4525322f};

Vec3 lin(uint32_t rgb) { return srgbToLinear(rgb); }

// Splits a shape triangle into 16 by quartering its edges and hands each corner to `put`.
template <class Put> void quartered(std::array<float, 2> p0, std::array<float, 2> p1, std::array<float, 2> p2, Put put) {
    auto at = [&](int i, int j) {
        const float a = float(i) / 4, b = float(j) / 4;
        return std::array<float, 2> {p0[0] + a * (p1[0] - p0[0]) + b * (p2[0] - p0[0]), p0[1] + a * (p1[1] - p0[1]) + b * (p2[1] - p0[1])};
    };
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j + i < 4; ++j) {
            // Ten small triangles lie the same way up as the large one; the next line adds the six
            // inverted ones between them, which exist only where i + j < 3.
            put(at(i, j)), put(at(i + 1, j)), put(at(i, j + 1));
            if (i + j < 3) put(at(i + 1, j)), put(at(i + 1, j + 1)), put(at(i, j + 1));
        }
}

} // namespace

Axis axis(Vec3 foot1, Vec3 foot2, Vec3 across, float top, float radius) {
    // One foot's leg and corner, from the foot up to the span.
    auto side = [&](Vec3 foot, Vec3 d) {
        std::vector<Vec3> pts;
        const float rise = top - radius - foot.y;
        // A leg is a few metres; a broken height gives one step rather than millions.
        const int n = rise > 0.3f && rise < 1000 ? int(std::ceil(rise / 0.3f)) : 1;
        for (int i = 0; i <= n; ++i) pts.push_back({foot.x, foot.y + rise * float(i) / float(n), foot.z});
        const Vec3 centre = Vec3 {foot.x, top - radius, foot.z} + d * radius;
        // Starts at 1 because k = 0 would repeat the last leg point. At k = 36 the angle is 90°,
        // which puts the point at height `top`, one radius in from the foot.
        for (int k = 1; k <= 36; ++k) {
            const float t = float(k) * 2.5f * kPi / 180;
            pts.push_back(centre - d * (radius * std::cos(t)) + kUp * (radius * std::sin(t)));
        }
        return pts;
    };
    Axis out;
    out.points = side(foot1, across);
    // The second side is also built from the foot up, mirrored by the negated `across`, so both
    // lists end at the span. It is appended in reverse to keep one continuous run from foot to
    // foot.
    std::vector<Vec3> second = side(foot2, -across);
    out.spanStart = out.points.back();
    out.spanEnd = second.back();
    const Vec3 span = out.spanEnd - out.spanStart;
    const float spanLength = length(span);
    const int count = spanLength < 1000 ? int(std::ceil(spanLength / 0.3f)) : 1;
    // Both span ends are already in the two side lists, so only inner points are added; a count of
    // 0 or 1 adds none.
    for (int i = 1; i < count; ++i) out.points.push_back(out.spanStart + span * (float(i) / float(count)));
    out.points.insert(out.points.end(), second.rbegin(), second.rend());
    return out;
}

std::array<RingPoint, 29> skin(Vec3 road, Vec3 normal, Vec3 bend, Vec3 tangent, float s, Vec3 point, float radius,
                               uint32_t seed) {
    std::array<RingPoint, 29> ring;
    // The factor runs from 0.97 to 1, so the skin never reaches beyond `radius`. The prints and
    // bands rely on that to stay outside it.
    const float swell = (0.985f + 0.015f * std::cos(2 * kPi * s / 0.9f)) * radius;
    const float pinch = std::sin(kPi * s / 0.22f);
    // The derivative of pinch² along s. It tilts the normal below so that the creases are shaded
    // as well as shaped.
    const float slope = std::sin(2 * kPi * s / 0.22f) * kPi / 0.22f;
    for (int j = 0; j <= 28; ++j) {
        const float theta = 2 * kPi * float(j) / 28;
        const Vec3 g = road * std::cos(theta) + normal * std::sin(theta);
        // Clamped so that the outer side of a bend keeps its round shape. Squaring fades the
        // crease quickly: 60° away from the bend direction, inside is 0.5 and the depth 0.045 ×
        // 0.25 = 0.011 m.
        const float inside = std::max(dot(g, bend), 0.0f);
        const float crease = 0.045f * inside * inside;
        ring[size_t(j)].position = point + g * (swell - pinch * pinch * crease);
        const float na = mesh::fbm(2, seed ^ 0x5eecu, s * 1.7f, theta * 1.1f);
        const float nb = mesh::fbm(2, seed ^ 0x5eefu, s * 0.9f, theta * 2.3f);
        const Vec3 n = g + tangent * (crease * slope) + (tangent * (na - 0.5f) + cross(g, tangent) * (nb - 0.5f)) * 0.45f;
        ring[size_t(j)].normal = normalizeOr(n, g);
    }
    return ring;
}

// `facing` must equal across × up, otherwise the mark is mirrored and wound inwards. `distance`
// has to exceed the tube radius, or the tube hides the print.
void print(std::vector<mesh::Vertex> &out, Vec3 centre, Vec3 across, Vec3 facing, bool dark, Vec3 sun, float height,
           float distance) {
    const artwork::Artwork &mark = artwork::wideMark();
    const float half = height * mark.aspect / 2;
    const Vec3 color = dark ? kLitPrint : Vec3 {1, 1, 1};
    const Vec4 extra {dark ? 5.0f : 0.0f, 0, 0, 0};
    for (const artwork::Shape &shape : mark.shapes)
        for (const auto &t : shape.triangles)
            quartered(shape.points[t[0]], shape.points[t[1]], shape.points[t[2]], [&](std::array<float, 2> p) {
                // Arc length over radius gives the angle, so the mark keeps its height when
                // wrapped. The 0.32 rad turns it about 18° downwards, towards the road. With
                // height 0.4 and distance 0.312 it covers -0.96 to 0.32 rad.
                const float phi = height * (p[1] - 0.5f) / distance - 0.32f;
                const Vec3 radial = facing * std::cos(phi) + kUp * std::sin(phi);
                out.push_back({centre + across * (height * p[0] - half) + radial * distance,
                               normalizeOr(sun + radial * 0.35f, radial), color, extra});
            });
}

void band(std::vector<mesh::Vertex> &out, float cx, float cz, float lower, float upper, float from, float to, float offset,
          Vec3 color, float material) {
    const float r = 0.62f + offset;
    // At 0.12 rad a step, a chord dips about 1 mm inside the arc, well within the 0.01 m offset
    // that keeps a band off the tube. A full turn takes 53 steps. Outward winding needs `from` <
    // `to` and `lower` < `upper`.
    const int n = std::max(int(std::ceil(std::fabs(to - from) / 0.12f)), 1);
    const Vec4 extra {material, 0, 0, 0};
    for (int i = 0; i < n; ++i) {
        const float t0 = from + (to - from) * float(i) / float(n), t1 = from + (to - from) * float(i + 1) / float(n);
        const Vec3 n0 {std::cos(t0), 0, std::sin(t0)}, n1 {std::cos(t1), 0, std::sin(t1)};
        const Vec3 a {cx + r * n0.x, lower, cz + r * n0.z}, b {cx + r * n1.x, lower, cz + r * n1.z};
        const Vec3 c {b.x, upper, b.z}, d {a.x, upper, a.z};
        // Wound outwards, towards its side: the arch faces one way (mesh::Chunk::oneWay).
        out.push_back({a, n0, color, extra}), out.push_back({c, n1, color, extra}), out.push_back({b, n1, color, extra});
        out.push_back({a, n0, color, extra}), out.push_back({d, n0, color, extra}), out.push_back({c, n1, color, extra});
    }
}

void boxy(std::vector<mesh::Vertex> &out, Vec3 centre, Vec3 e0, Vec3 e1, Vec3 e2, Vec3 color) {
    const Vec3 e[3] = {e0, e1, e2};
    const Vec4 extra {0, 0, 0.2f, 0};
    for (int i = 0; i < 3; ++i) {
        const Vec3 ej = e[(i + 1) % 3], ek = e[(i + 2) % 3];
        for (float s : {-1.0f, 1.0f}) {
            const Vec3 f = centre + e[i] * s;
            // Each face wound towards its outside (away from the centre), whichever way the edges turn.
            mesh::pushQuad(out, f - ej - ek, f + ej - ek, f + ej + ek, f - ej + ek, centre, color, extra);
        }
    }
}

// The defaults in Form are the start arch, so changing one there changes this arch and every value
// climbArch() leaves alone.
Form startArch() { return {}; }

// Some values depend on each other: printDistance is the tube radius plus 0.012, sway is top plus
// tube, and ballastOut less the block's half-width (0.55 - 0.18 = 0.37) clears the 0.3 tube.
// `decorated` must stay false here, since the bands and leg marks are built for a 0.62 tube.
Form climbArch() {
    Form f;
    f.top = 6.4f, f.corner = 0.8f, f.tube = 0.3f, f.darkBelow = 0.5f;
    f.printHeight = 0.4f, f.printDistance = 0.312f, f.sway = 6.7f;
    f.ballastOut = 0.55f, f.ballast = {0.18f, 0.16f, 0.15f};
    f.decorated = false;
    return f;
}

Form flammeRouge() {
    Form f = climbArch();
    f.flag = true;
    return f;
}

void arch(const route::Route &route, float d, const Form &form, const grid::Grid &grid, Vec3 sun, bool dark,
          std::vector<mesh::Vertex> &vertices, std::vector<mesh::Chunk> &chunks) {
    // An empty route leaves both output lists untouched.
    if (route.points.empty()) return;
    const route::Sample at = route.sample(d);
    const float tx = at.dx, tz = at.dz;
    const Vec3 P = at.position;
    // A points along the road and C across it, from the first foot to the second; C × up = -A,
    // which the print calls below depend on.
    const Vec3 A {tx, 0, tz}, C {-tz, 0, tx};
    const float base = P.y + 0.25f;
    auto ground = [&](float x, float z) {
        const surface::Sample s = surface::surfaceAt(grid, x, z);
        // Where the grid has no surface, the base height stands in, so an arch off the terrain
        // still gets feet near the road.
        return s.found ? s.y : base;
    };
    Vec3 f1 {P.x + 4.65f * tz, 0, P.z - 4.65f * tx}, f2 {P.x - 4.65f * tz, 0, P.z + 4.65f * tx};
    // Sinking the feet 0.1 m hides the open tube ends. Each foot follows its own ground while
    // `top` is measured from the road, so on a side slope the legs differ in length and the span
    // stays level.
    f1.y = ground(f1.x, f1.z) - 0.1f;
    f2.y = ground(f2.x, f2.z) - 0.1f;
    const float low = std::min(f1.y, f2.y);
    const float top = base + form.top;
    const Axis ax = axis(f1, f2, C, top, form.corner);
    std::vector<mesh::Vertex> out;

    // The tube: ring points once per axis point, then stitched.
    const std::vector<Vec3> &a = ax.points;
    const size_t k = a.size();
    if (k >= 2) {
        const float x0 = a[0].x * 13;
        // The seed comes from the foot's position, so a rebuild gives the same wrinkles. The
        // bounds keep the cast defined: a negative or NaN value gives 0, and the cap is the
        // largest float below 2^32.
        const uint32_t seed = x0 > 0 ? uint32_t(std::min(x0, 4294967040.0f)) : 0u;
        auto chord = [&](size_t from, size_t to) { return normalizeOr(a[to] - a[from], kUp); };
        const Vec3 light = lin(0x8452e6), shade = lin(0x4a2a9e);
        std::vector<std::array<RingPoint, 29>> rings(k);
        std::vector<std::array<bool, 29>> dim(k);
        float s = 0;
        for (size_t i = 0; i < k; ++i) {
            if (i > 0) s += length(a[i] - a[i - 1]);
            const Vec3 T = chord(i > 0 ? i - 1 : 0, std::min(i + 1, k - 1));
            // A is square to the whole arch plane, so the frame never twists and ring point j
            // faces the same side on neighbouring rings. That is what allows stitching by equal
            // index.
            const Vec3 N = normalizeOr(cross(T, A), C);
            const size_t next = std::min(i + 1, k - 1);
            // Tangents at the next and the previous axis point, with indices clamped at the ends;
            // their difference points into the bend.
            const Vec3 ahead = chord(next > 0 ? next - 1 : 0, std::min(i + 2, k - 1));
            const Vec3 behind = chord(i >= 2 ? i - 2 : 0, std::min(std::max<size_t>(i, 1), k - 1));
            const Vec3 turn = ahead - behind;
            // On straight parts the difference is only rounding noise, and normalizing it would
            // crease the tube in random directions. In a corner the tangents lie 5° apart, a
            // length of about 0.087, far above the limit.
            const Vec3 K = length(turn) < 0.001f ? Vec3 {} : normalizeOr(turn, {});
            rings[i] = skin(A, N, K, T, s, a[i], form.tube, seed);
            for (size_t j = 0; j < 29; ++j) {
                const Vec3 &p = rings[i][j].position;
                dim[i][j] = p.y - ground(p.x, p.z) < form.darkBelow;
            }
        }
        const Vec4 extra {3, 0.25f, 0, 0};
        auto put = [&](size_t i, size_t j) {
            out.push_back({rings[i][j].position, rings[i][j].normal, dim[i][j] ? shade : light, extra});
        };
        for (size_t i = 1; i < k; ++i)
            for (size_t j = 0; j < 28; ++j) {
                // Wound outwards given N = T × A. An axis of 125 points yields 124 × 28 × 6 =
                // 20832 vertices.
                put(i - 1, j), put(i - 1, j + 1), put(i, j + 1);
                put(i - 1, j), put(i, j + 1), put(i, j);
            }
    }

    // The wide mark on both faces of the span, reading left to right from either approach.
    const Vec3 M = (ax.spanStart + ax.spanEnd) * 0.5f;
    // Across and facing flip together, which keeps both prints readable and wound outwards.
    print(out, M, C, -A, dark, sun, form.printHeight, form.printDistance);
    print(out, M, -C, A, dark, sun, form.printHeight, form.printDistance);

    // 0.15 m below the axis is still inside the 0.3 m tube, so the flag's upper edge is hidden and
    // no gap shows.
    if (form.flag) flamme_rouge::flag(out, M - kUp * 0.15f, C, A);

    const Vec3 ballast = lin(0x3a3840);
    const Vec3 outward1 {tz, 0, -tx}, outward2 {-tz, 0, tx};
    if (form.decorated) {
        const Vec3 collar = dark ? Vec3 {0.55f, 0.55f, 0.55f} : Vec3 {1, 1, 1};
        const float collarMaterial = dark ? 5.0f : 0.0f;
        const Vec3 ink = lin(0x1a1625);
        // The chequers end 0.15 m below the point where the leg starts to bend, because band()
        // only fits a vertical cylinder.
        const float h1 = top - form.corner - 0.15f;
        const artwork::Artwork &mark = artwork::smallMark();
        const Vec3 markColor = dark ? kLitPrint : Vec3 {1, 1, 1};
        const Vec4 markExtra {dark ? 5.0f : 0.0f, 0, 0, 0};
        for (const auto &foot : {std::pair {f1, outward1}, std::pair {f2, outward2}}) {
            const Vec3 F = foot.first, O = foot.second;
            band(out, F.x, F.z, F.y + 0.85f, F.y + 0.95f, 0, 2 * kPi, 0.01f, collar, collarMaterial);
            for (int m = 0; m < 16; ++m) {
                const float t0 = 2 * kPi * float(m) / 16, t1 = 2 * kPi * float(m + 1) / 16;
                const bool odd = m % 2 == 1;
                band(out, F.x, F.z, h1 - kCell, h1, t0, t1, 0.012f, odd ? ink : collar, odd ? 0.0f : collarMaterial);
                // The lower row swaps the two colours to make the chequer. Material follows
                // colour, so ink squares stay unlit in the dark.
                band(out, F.x, F.z, h1 - 2 * kCell, h1 - kCell, t0, t1, 0.012f, odd ? collar : ink, odd ? collarMaterial : 0.0f);
            }
            // Halfway between the collar's top and the lower edge of the chequers, so the mark
            // stays centred on a leg of any length.
            const float hm = ((F.y + 0.95f) + (h1 - 2 * kCell)) / 2;
            for (float e : {-1.0f, 1.0f}) {
                const Vec3 D = A * e, R = Vec3 {tz, 0, -tx} * e;
                for (const artwork::Shape &shape : mark.shapes)
                    for (const auto &t : shape.triangles)
                        quartered(shape.points[t[0]], shape.points[t[1]], shape.points[t[2]], [&](std::array<float, 2> p) {
                            // Arc length over radius again, for a mark 0.95 m tall; p[0] of about
                            // 0.401 lands at angle 0, straight along the road.
                            const float phi = (0.95f * p[0] - 0.38133f) / 0.632f;
                            const Vec3 radial = D * std::cos(phi) + R * std::sin(phi);
                            const Vec3 pos = Vec3 {F.x, hm + 0.95f * (p[1] - 0.5f), F.z} + radial * 0.632f;
                            out.push_back({pos, normalizeOr(sun + radial * 0.35f, radial), markColor, markExtra});
                        });
            }
            // Adding 0.1 undoes the sinking of the foot, so the block's centre is at ground level
            // and its lower half is buried.
            boxy(out, F + O * form.ballastOut + kUp * 0.1f, C * form.ballast.x, kUp * form.ballast.y, A * form.ballast.z, ballast);
        }
        const Vec3 rope = lin(0x2a2830), peg = lin(0xc9a227);
        // The sign points away from the road along C: -1 for the first foot, 1 for the second.
        for (const auto &foot : {std::pair {f1, -1.0f}, std::pair {f2, 1.0f}})
            for (float e : {-1.0f, 1.0f}) {
                const Vec3 F = foot.first;
                const float sigma = foot.second;
                const Vec3 q = F + C * (1.6f * sigma) + A * (3.2f * e);
                const float g = ground(q.x, q.z);
                const Vec3 u = normalizeOr(C * (0.6f * sigma) + A * (0.8f * e), C);
                // The rope starts 0.6 m from the leg's axis, about at the skin, and ends 0.08 m
                // above the ground, inside the peg, which reaches from 0.05 below to 0.15 above.
                // Each peg takes the ground height at its own spot.
                barriers::tube(out, Vec3 {F.x, P.y + 4.25f, F.z} + u * 0.6f, {q.x, g + 0.08f, q.z}, 0.009f, rope, {0, 0, 0.2f, 0}, 3);
                boxy(out, {q.x, g + 0.05f, q.z}, {0.03f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0.03f}, peg);
            }
    } else {
        for (const auto &[F, O] : {std::pair {f1, outward1}, std::pair {f2, outward2}})
            boxy(out, F + O * form.ballastOut + kUp * 0.1f, C * form.ballast.x, kUp * form.ballast.y, A * form.ballast.z, ballast);
    }

    // The higher a vertex, the more the wind moves it.
    for (mesh::Vertex &v : out) {
        // Measured from the lower foot for the whole arch, so touching pieces at one height move
        // together. Halfway up the sway height t² is 0.25 and w is 2.25; w stays within 2 to 3.
        const float t = std::clamp((v.position.y - low) / form.sway, 0.0f, 1.0f);
        v.extra.w = 2 + t * t;
    }
    if (out.empty()) return;
    // Taken before the insert, so that the chunk covers this arch's vertices and none that were
    // there already.
    const size_t first = vertices.size();
    vertices.insert(vertices.end(), out.begin(), out.end());
    chunks.push_back(mesh::chunkOf(vertices, first, vertices.size()));
    // Its prints, marks, collars, blocks and ropes are each wound towards where they are seen
    // from, their backs inside the tube or the block.
    chunks.back().oneWay = 1;
}

} // namespace vw::terrain::finish_arch
