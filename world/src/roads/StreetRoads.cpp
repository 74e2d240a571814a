/*
 * Draws planned street pieces as meshes. The points chosen by kept become cross-sections of three
 * vertices, taken from the piece's profile or, where that is unset, from the ground. Neighbouring
 * complete sections are joined by ribbon triangles that streets::conform lifts clear of the
 * terrain, then by kerb and verge quads on both sides. The mouths at the road are appended after
 * the ribbon, and their outlines can also be had without a mesh.
 */
#include "roads/StreetRoads.h"

#include <algorithm>
#include <cmath>

#include "roads/StreetMouths.h"
#include "roads/Streets.h"
#include "terrain/base/SurfaceSample.h"

namespace vw::roads::street_roads {
namespace {

using terrain::road_lines::unitOr;

Vec3 at(Plan p, float y) { return {p.x, y, p.z}; }

struct Section {
    bool complete = false;
    Vec3 left, centre, right;
    float shade = 0;
    Plan side;
};

} // namespace

std::vector<size_t> kept(const Piece &piece, const Ground &g, bool dense) {
    std::vector<size_t> out;
    const size_t n = piece.points.size();
    for (size_t i = 0; i < n; ++i) {
        // The first and last points pass here, so build can match the first and last kept points
        // to the piece's two ends.
        if (i % 2 == 0 || i + 1 == n || !dense) {
            out.push_back(i);
            continue;
        }
        const Plan p = piece.points[i];
        const terrain::surface::Sample s = terrain::surface::surfaceAt(g.grid, p.x, p.z);
        if (!s.found) continue;
        float road = 1e30f;
        if (const std::vector<uint32_t> *cell = g.lines.cellOf(p.x, p.z))
            for (uint32_t k : *cell) road = std::min(road, g.lines.near(k, p.x, p.z).distance);
        // The listed lines are trusted up to 24 m. Beyond that the ground's own route distance
        // decides, but counts as at least 24, since no listed line was nearer.
        if (road > 24) road = std::max(s.routeDistance, 24.0f);
        if (road <= 40) out.push_back(i);
    }
    return out;
}

void build(const Piece &piece, const Ground &g, Vec3 curb, Vec3 verge, bool dense, float width,
           std::vector<mesh::Vertex> &out) {
    const std::vector<size_t> keep = kept(piece, g, dense);
    const size_t n = keep.size();
    // Wide streets get a coordinate across from -0.9 to 0.9; narrower ones a constant 0.5, so
    // nothing varies across them.
    const bool lines = width >= 4.9f;
    const float uLeft = lines ? -0.9f : 0.5f, uCentre = lines ? 0.0f : 0.5f, uRight = lines ? 0.9f : 0.5f;
    std::vector<float> s(n, 10);
    for (size_t k = 1; k < n; ++k) s[k] = s[k - 1] + length(piece.points[keep[k]] - piece.points[keep[k - 1]]);
    std::vector<Section> sec(n);
    for (size_t k = 0; k < n; ++k) {
        const size_t i = keep[k];
        const Plan p = piece.points[i];
        const bool startEnd = k == 0 && piece.ends[0], endEnd = k + 1 == n && piece.ends[1];
        Plan t;
        // At a fitted end the approach replaces the direction between points, so the section lies
        // square to it. The approach points towards the road, hence the minus at the start, where
        // the piece leads away.
        if (startEnd)
            t = -piece.ends[0]->approach;
        else if (endEnd)
            t = piece.ends[1]->approach;
        else
            t = unitOr(piece.points[keep[std::min(k + 1, n - 1)]] - piece.points[keep[k > 0 ? k - 1 : 0]], {1, 0});
        const float w = piece.halfWidths[i];
        const Plan l {-t.z, t.x};
        Section &c = sec[k];
        c.side = l;
        c.complete = true;
        std::array<Vec3, 3> v;
        float light = 0;
        const std::array<float, 3> o {1, 0, -1};
        for (int j = 0; j < 3; ++j) {
            const Plan q = p + l * (w * o[j]);
            const terrain::surface::Sample sm = terrain::surface::surfaceAt(g.grid, q.x, q.z);
            // One missing ground sample drops the whole section, and with it the spans on both
            // sides.
            if (!sm.found) {
                c.complete = false;
                break;
            }
            const auto &sides = i < piece.profile.sides.size() ? piece.profile.sides[i] : std::nullopt;
            v[j] = at(q, sides ? (*sides)[j] : sm.y + 0.08f);
            light += 1 - sm.light;
        }
        if (!c.complete) continue;
        // Puts the centre on the straight line between the edges where the ribbon meets the mouth:
        // edges at 1.0 and 1.2 give 1.1.
        if (startEnd || endEnd) v[1].y = (v[0].y + v[2].y) * 0.5f;
        c.left = v[0], c.centre = v[1], c.right = v[2];
        c.shade = light / 3;
    }
    for (size_t k = 1; k < n; ++k) {
        const Section &a = sec[k - 1], &b = sec[k];
        if (!a.complete || !b.complete) continue;
        const float baked = (a.shade + b.shade) * 0.5f;
        auto v = [&](Vec3 p, float u, float sv) { return mesh::Vertex {p, {0, 1, 0}, {baked, 0, 0}, {2, u, sv, 0}}; };
        const mesh::Vertex L0 = v(a.left, uLeft, s[k - 1]), C0 = v(a.centre, uCentre, s[k - 1]), R0 = v(a.right, uRight, s[k - 1]);
        const mesh::Vertex L1 = v(b.left, uLeft, s[k]), C1 = v(b.centre, uCentre, s[k]), R1 = v(b.right, uRight, s[k]);
        streets::conform({L0, C0, C1}, g.grid, out);
        streets::conform({L0, C1, L1}, g.grid, out);
        streets::conform({C0, R0, R1}, g.grid, out);
        streets::conform({C0, R1, C1}, g.grid, out);
        for (int side = 0; side < 2; ++side) {
            const Vec3 E0 = side == 0 ? a.left : a.right, E1 = side == 0 ? b.left : b.right;
            // Both ends of the span share the outward direction of section b.
            const Plan nn = side == 0 ? b.side : -b.side;
            const Vec3 n3 {nn.x, 0, nn.z};
            const Vec3 K0 = E0 + n3 * 0.04f - Vec3 {0, 0.12f, 0}, K1 = E1 + n3 * 0.04f - Vec3 {0, 0.12f, 0};
            street_mouths::quad(E0, E1, K1, K0, curb, out, baked, 0.2f);
            // Finds where the verge meets the ground, from the drop 0.3 m outside the edge. With
            // the kerb foot at 1.00 and ground at 0 the reach is 1.6 + 0.14 = 1.74 m. The ground
            // is sampled again there, and the foot is sunk 0.04 m below it, or below the kerb foot
            // if the ground is higher.
            auto foot = [&](Vec3 E, Vec3 K) {
                const Plan e {E.x, E.z};
                const terrain::surface::Sample s1 = terrain::surface::surfaceAt(g.grid, e.x + 0.3f * nn.x, e.z + 0.3f * nn.z);
                const float g1 = s1.found ? s1.y : E.y - 0.4f;
                const float reach = std::max(K.y - g1, 0.0f) * 1.6f + 0.1f + 0.04f;
                const Plan f = e + nn * reach;
                const terrain::surface::Sample s2 = terrain::surface::surfaceAt(g.grid, f.x, f.z);
                return at(f, std::min(K.y, s2.found ? s2.y : g1) - 0.04f);
            };
            street_mouths::quad(K0, K1, foot(E1, K1), foot(E0, K0), verge, out, baked, 0.15f);
        }
    }
    street_mouths::mouth(piece, street_mouths::Which::Start, g, width, curb, verge, out);
    street_mouths::mouth(piece, street_mouths::Which::End, g, width, curb, verge, out);
}

std::vector<std::vector<Plan>> mouths(const scenery::Street &street, const Ground &g, Plan offset) {
    std::vector<std::vector<Plan>> out;
    const float half = street.width * 0.5f;
    for (std::vector<Plan> &run : pieces(street.points, g, offset)) {
        const auto e = ends(run, g, half);
        // An end with an island gets a wider outline, by the flare at its mouth.
        for (const auto &end : e)
            if (end) out.push_back(street_mouths::outline(*end, g, half + (end->island ? flare(*end->island, end->mouth) : 0.0f)));
    }
    return out;
}

} // namespace vw::roads::street_roads
