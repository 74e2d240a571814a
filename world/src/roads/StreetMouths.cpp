/*
 * Builds the flared paving where a planned street runs into a road line. The outline comes first,
 * and its fixed layout (street corner, nine arc points, the points along the road, nine arc
 * points, street corner) is what the later index arithmetic rests on. The mouth step paves a strip
 * on the road, fills the rest by ear clipping, then adds the dashed edge line and the kerbs.
 * Vertex heights start from one function that follows the road near its line and the street's
 * profile elsewhere, so the pieces meet without steps along shared points.
 */
#include "roads/StreetMouths.h"

#include <algorithm>
#include <cmath>

#include "roads/Splitter.h"
#include "roads/Streets.h"
#include "terrain/base/SurfaceSample.h"

namespace vw::roads::street_mouths {
namespace {

using terrain::road_lines::cross2;
using terrain::road_lines::unitOr;

constexpr float kPi = 3.14159265f;

// Nine points on the fillet from its street tangent toward its road tangent, the road end pulled
// onto the 3.8 m edge and the points between bent smoothly after it.
std::array<Plan, 9> arc(const street_roads::Corner &c, const Ground &g, Plan fallback) {
    const Plan F = c.centre, T = c.streetTangent, U = c.roadTangent;
    const float r = length(T - F);
    const float a0 = std::atan2(T.z - F.z, T.x - F.x), a1 = std::atan2(U.z - F.z, U.x - F.x);
    // Wrapped to between -π and π so that the arc takes the short way round: from 170° to -170° it
    // turns 20°, not -340°.
    float delta = a1 - a0;
    while (delta > kPi) delta -= 2 * kPi;
    while (delta < -kPi) delta += 2 * kPi;
    std::array<Plan, 9> a;
    for (int k = 0; k <= 8; ++k) {
        const float t = a0 + delta * float(k) / 8;
        a[k] = F + Plan {std::cos(t), std::sin(t)} * r;
    }
    Plan end = a[8];
    const auto hit = g.lines.nearestOf(end.x, end.z, true);
    // The arc's end moves only if the nearest line is under 7.8 m away; otherwise the plain circle
    // stays.
    if (hit && std::fabs(hit->distance - 3.8f) < 4) end = snapped(g.lines, end, 3.8f, fallback);
    const Plan d = end - a[8];
    // The shift grows with the square of k, so the street tangent stays put, the middle point
    // takes 16/64 of it and the road end takes all.
    for (int k = 0; k <= 8; ++k) a[k] = a[k] + d * (float(k * k) / 64);
    return a;
}

Vec3 at(Plan p, float y) { return {p.x, y, p.z}; }

float groundAt(const Ground &g, Plan p, float fallback) {
    const terrain::surface::Sample s = terrain::surface::surfaceAt(g.grid, p.x, p.z);
    return s.found ? s.y : fallback;
}

} // namespace

// Keeps p on its own side of the nearest line at distance r. The fallback gives the side when p
// lies on the line itself, and without a line in reach p comes back unchanged.
Plan snapped(const terrain::road_lines::RoadLines &lines, Plan p, float r, Plan fallback) {
    const auto hit = lines.nearestOf(p.x, p.z, true);
    if (!hit) return p;
    return hit->point + unitOr(p - hit->point, fallback) * r;
}

std::vector<Plan> outline(const street_roads::StreetEnd &e, const Ground &g, float x) {
    const Plan d = e.approach, s {-d.z, d.x}, M = e.mouth, N = e.normal;
    const Plan U1 = e.cornerA.roadTangent, U2 = e.cornerB.roadTangent;
    // Spacing along the road is at most 1.5 m before snapping: tangents 7 m apart give 5 steps and
    // an outline of 26 points. The minimum of 1 keeps the division below valid when the tangents
    // coincide.
    const int len = std::max(int(std::ceil(length(U1 - U2) / 1.5f)), 1);
    std::vector<Plan> o;
    o.reserve(size_t(len) + 21);
    o.push_back(M + s * x);
    for (const Plan p : arc(e.cornerA, g, N)) o.push_back(p);
    for (int k = 0; k < len; ++k) o.push_back(snapped(g.lines, U1 + (U2 - U1) * (float(k) / float(len)), 2.736f, N));
    o.push_back(snapped(g.lines, U2, 2.736f, N));
    const std::array<Plan, 9> b = arc(e.cornerB, g, N);
    for (size_t k = 9; k-- > 0;) o.push_back(b[k]);
    o.push_back(M - s * x);
    return o;
}

void quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 colour, std::vector<mesh::Vertex> &out, float baked, float occlusion) {
    Vec3 n = normalizeOr(cross(b - a, d - a), {0, 1, 0});
    // The normal is turned upward whichever way the corners run; the winding of the triangles
    // stays as the caller gave it.
    if (n.y < 0) n = -n;
    const Vec4 extra {0, baked, occlusion, 0};
    for (const Vec3 p : {a, b, c, a, c, d}) out.push_back({p, n, colour, extra});
}

void edgeStrip(const std::vector<Plan> &o, size_t first, size_t last, Plan F, const std::function<float(Plan)> &height,
               const Ground &g, Vec3 curb, Vec3 verge, float baked, std::vector<mesh::Vertex> &out) {
    struct Foot {
        Vec3 top, kerb, verge;
    };
    auto foot = [&](Plan p) {
        // The fillet's centre lies off the paving, so stepping toward it leads outward from the
        // edge.
        const Plan n = unitOr(F - p, {1, 0});
        const float y = height(p);
        const Vec3 K = at(p + n * 0.04f, y - 0.12f);
        const float g1 = groundAt(g, p + n * 0.3f, y - 0.4f);
        // The verge runs out 1.6 times the drop from the kerb's foot to the ground, plus 0.14 m. A
        // drop of 0.5 m gives 0.94 m; where the land is higher than the kerb's foot, only the 0.14
        // remains.
        const float reach = std::max(K.y - g1, 0.0f) * 1.6f + 0.1f + 0.04f;
        const float g2 = groundAt(g, p + n * reach, g1);
        // Ending 0.04 m below the lower of ground and kerb foot buries the verge's outer edge and
        // keeps it from rising away from the road.
        return Foot {at(p, y), K, at(p + n * reach, std::min(K.y, g2) - 0.04f)};
    };
    for (size_t i = first; i < last; ++i) {
        const Foot a = foot(o[i]), b = foot(o[i + 1]);
        quad(a.top, b.top, b.kerb, a.kerb, curb, out, baked, 0.2f);
        quad(a.kerb, b.kerb, b.verge, a.verge, verge, out, baked, 0.15f);
    }
}

float heightAt(const street_roads::Piece &piece, Which which, const Ground &g, Plan p) {
    const size_t w = which == Which::Start ? 0 : 1;
    // The chosen end must hold a value; mouth checks this before its first call.
    const street_roads::StreetEnd &E = *piece.ends[w];
    const street_profile::Profile &prof = piece.profile;
    const std::optional<street_profile::Junction> &J = prof.junctions[w];
    const size_t m = prof.along.size();
    const auto hit = g.lines.nearestOf(p.x, p.z, true);
    // The limit is slightly over 3.8 so that points snapped to the road edge count as on the road
    // despite rounding.
    const bool onRoad = hit && hit->distance < 3.85f;
    if (!J || m < 2) return E.hit.height + 0.25f + (onRoad ? 0.04f : 0.0f);
    if (onRoad) {
        float base = J->hit.height + 0.25f + J->grad * dot(J->hit.dir, p - J->hit.point);
        // The nearest line's height is used only if it is within 1 m of the junction's own line
        // extended along its gradient, so a nearby line at quite another level cannot pull the
        // mouth up or down.
        if (std::fabs(hit->height + 0.25f - base) < 1) base = hit->height + 0.25f;
        return base + 0.04f;
    }
    const float a = std::clamp(dot(p - J->edgePoint, J->inward), -3.0f, J->gap);
    // The edge point stands 3 m in from the profile's outer station, so a = -3 lands exactly on
    // that station at either end of the street.
    const float pos = w == 0 ? prof.along[0] + 3 + a : prof.along[m - 1] - 3 - a;
    size_t i1 = size_t(std::lower_bound(prof.along.begin(), prof.along.end(), pos) - prof.along.begin());
    // Clamping to 1 and above leaves a station before i1, and positions outside the profile then
    // take its end values through t. The stations must rise strictly, for the search and for the
    // division.
    i1 = std::clamp<size_t>(i1, 1, m - 1);
    const size_t i0 = i1 - 1;
    const float t = std::clamp((pos - prof.along[i0]) / (prof.along[i1] - prof.along[i0]), 0.0f, 1.0f);
    const float H = prof.heights[i0] + (prof.heights[i1] - prof.heights[i0]) * t;
    const float S = prof.slopes[i0] + (prof.slopes[i1] - prof.slopes[i0]) * t;
    float o = cross2(J->inward, p - J->edgePoint);
    // At the far end the inward direction runs against the profile, so the sideways offset changes
    // sign to keep the cross slope on the same side.
    if (w == 1) o = -o;
    return H + o * S;
}

// Ear clipping of a simple outline. The triples index V and run in the positive sense of cross2;
// fewer than three points give none.
std::vector<std::array<size_t, 3>> triangulate(const std::vector<Plan> &V) {
    std::vector<std::array<size_t, 3>> tris;
    const size_t n = V.size();
    float area = 0;
    for (size_t i = 0; i < n; ++i) area += cross2(V[i], V[(i + 1) % n]);
    std::vector<size_t> I(n);
    for (size_t i = 0; i < n; ++i) I[i] = i;
    if (area < 0) std::reverse(I.begin(), I.end());
    // The guard also protects n - 3, which is unsigned and would wrap for a smaller outline. Five
    // points take two passes, leaving three for the last triangle.
    if (n >= 4) {
        for (size_t pass = 0; pass < n - 3; ++pass) {
            const size_t mm = I.size();
            bool found = false;
            for (size_t i = 0; i < mm && !found; ++i) {
                const size_t prev = I[(i + mm - 1) % mm], cur = I[i], next = I[(i + 1) % mm];
                const Plan a = V[prev], b = V[cur], c = V[next];
                // An ear needs a real left turn in the cross2 sense, so straight or nearly
                // straight corners are passed over, and no other remaining point may lie strictly
                // inside it.
                if (!(cross2(b - a, c - b) > 1e-6f)) continue;
                bool inside = false;
                for (size_t q : I) {
                    if (q == prev || q == cur || q == next) continue;
                    const Plan p = V[q];
                    if (cross2(b - a, p - a) > 0 && cross2(c - b, p - b) > 0 && cross2(a - c, p - c) > 0) {
                        inside = true;
                        break;
                    }
                }
                if (inside) continue;
                tris.push_back({prev, cur, next});
                I.erase(I.begin() + long(i));
                found = true;
            }
            if (!found) break;
        }
    }
    // Normally three points are left and this adds one triangle. If a pass found no ear, the whole
    // remainder is joined as a fan from its first point.
    for (size_t k = 1; k + 1 < I.size(); ++k) tris.push_back({I[0], I[k], I[k + 1]});
    return tris;
}

void mouth(const street_roads::Piece &piece, Which which, const Ground &g, float width, Vec3 curb, Vec3 verge,
           std::vector<mesh::Vertex> &out) {
    const size_t w = which == Which::Start ? 0 : 1;
    if (!piece.ends[w]) return;
    const street_roads::StreetEnd &E = *piece.ends[w];
    const Plan M = E.mouth, d = E.approach, N = E.normal;
    // M1. The outline at the street's half width (flared toward an island) and one shade.
    const float x = width * 0.5f + (E.island ? street_roads::flare(*E.island, M) : 0.0f);
    const std::vector<Plan> O = outline(E, g, x);
    // Undoes the count in outline: 21 points are fixed, and len is the number of steps along the
    // road. A change to that layout must be carried through the indices here and below.
    const size_t L = O.size(), len = L - 21;
    const terrain::surface::Sample sm = terrain::surface::surfaceAt(g.grid, M.x, M.z);
    const float baked = sm.found ? 1 - sm.light : 0.0f;
    auto h = [&](Plan p) { return heightAt(piece, which, g, p); };
    auto asphalt = [&](Plan a, Plan b, Plan c) {
        // Swapping two corners gives the triangles one winding, so callers need not care about
        // order.
        if (cross2(b - a, c - a) < 0) std::swap(b, c);
        auto v = [&](Plan p) {
            const float sM = d.x * (p.z - M.z) - d.z * (p.x - M.x) + 500;
            return mesh::Vertex {at(p, h(p)), {0, 1, 0}, {baked, 0, 0}, {2, 0.5f, sM, 0}};
        };
        streets::conform({v(a), v(b), v(c)}, g.grid, out);
    };
    // M2. The road points moved out to the road edge; M3. the strip between them.
    std::vector<Plan> Ed;
    // These are len + 1 points, one for each road point of the outline. The strip and the clipped
    // polygon both use them, so the two meet along the same line.
    for (size_t i = 10; i <= L - 11; ++i) Ed.push_back(snapped(g.lines, O[i], 3.8f, N));
    for (size_t k = 0; k < len; ++k) {
        asphalt(O[10 + k], O[11 + k], Ed[k + 1]);
        asphalt(O[10 + k], Ed[k + 1], Ed[k]);
    }
    // M4. The rest of the outline, its inner line replaced by the road edge, by ear clipping.
    std::vector<Plan> P(O.begin(), O.begin() + 10);
    P.insert(P.end(), Ed.begin(), Ed.end());
    P.insert(P.end(), O.end() - 10, O.end());
    std::vector<Plan> V;
    // The arc's end and the first edge point can fall together at 3.8 m from the line. Points
    // closer than 0.01 m to the one before are dropped, as they would give slivers that have no
    // usable turn.
    for (const Plan p : P)
        if (V.empty() || length(p - V.back()) >= 0.01f) V.push_back(p);
    for (const auto &t : triangulate(V)) asphalt(V[t[0]], V[t[1]], V[t[2]]);
    // M5. The broken edge line across the mouth.
    const Plan U1 = E.cornerA.roadTangent, U2 = E.cornerB.roadTangent;
    const float c = length(U1 - U2);
    if (c >= 1) {
        // Dashes and gaps are 1 m each, centred between the tangents. For c = 8 there are 4 dashes
        // over 7 m with 0.5 m left at either end; c of at least 1 guarantees one dash.
        const int k = int(std::floor((c + 1) / 2));
        const float off = (c - float(2 * k - 1)) / 2;
        for (int i = 0; i < k; ++i) {
            const Plan p0 = U1 + (U2 - U1) * ((off + 2 * float(i)) / c), p1 = U1 + (U2 - U1) * ((off + 2 * float(i) + 1) / c);
            const Plan A = snapped(g.lines, p0, 3.04f, N), B = snapped(g.lines, p1, 3.04f, N), C = snapped(g.lines, p1, 3.192f, N),
                       D = snapped(g.lines, p0, 3.192f, N);
            for (const Plan p : {A, B, C, A, C, D})
                out.push_back({at(p, h(p) + 0.006f), {0, 1, 0}, splitter::kPaint, {0, baked, 0, 0}});
        }
    }
    // M6. Kerb and verge along both fillets.
    edgeStrip(O, 1, 9, E.cornerA.centre, h, g, curb, verge, baked, out);
    // The second arc ends at L - 2, the last point before the street corner; the first one covers
    // 1 to 9 in the same way.
    edgeStrip(O, L - 10, L - 2, E.cornerB.centre, h, g, curb, verge, baked, out);
}

} // namespace vw::roads::street_mouths
