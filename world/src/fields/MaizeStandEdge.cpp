/*
 * Builds one edge in stages that share a few values worked out first. Distance and density set the
 * layer count and whether row ends are drawn, and the angle between edge and rows picks row ends
 * or plants along the edge. The last layer drawn fixes how deep the backstop and soil reach.
 * Pieces whose sample points fail the road clearance are skipped whole, not clipped. Variation
 * comes from the seed and plan positions, so the same edge and context repeat the same vertices.
 */
#include "fields/MaizeStandEdge.h"

#include <algorithm>
#include <cmath>

#include "terrain/base/MeshPrimitives.h"

namespace vw::terrain::maize {
namespace {

constexpr float kMargin = 4.4f; // every clearance test keeps this far from a road
// These four tables are indexed by layer, outermost first, so a fourth layer would need a new
// entry in each.
constexpr float kInset[3] = {0.15f, 0.9f, 1.65f};
constexpr float kColour[3] = {1.08f, 1.02f, 0.96f};
constexpr float kTexture[3] = {1.0f, 0.87f, 1.13f};
constexpr float kHeight[3] = {0.9f, 0.97f, 1.03f};
constexpr float kFoot = -0.05f, kTop = 3.35f;
// Whatever the plan says, no slot, row or segment loop runs longer than this.
constexpr float kMostSteps = 4096;

Plan lerp(Plan a, Plan b, float t) { return a + (b - a) * t; }

Vec3 unitUp(float x, float y, float z) { return normalizeOr(Vec3 {x, y, z}, {0, 1, 0}); }

// The negated test also turns NaN, zero and negative counts into 1. The cap comes before the cast
// because converting an infinite or huge float to an integer is undefined.
uint32_t steps(float count) {
    if (!(count >= 1)) return 1;
    return uint32_t(std::min(count, kMostSteps));
}

// The sign is dropped: 7.25 and -7.25 both give 0.25.
float fraction(float g) { return std::fabs(g - std::trunc(g)); }

struct Dresser {
    const EdgeContext &c;
    std::vector<mesh::Vertex> &out;

    bool clear(Plan p) const { return c.place.clear(p.x, p.z, kMargin); }
    // Samples both ends and the middle, so a short road overlap between those points goes
    // unnoticed; longer pieces are tested more coarsely.
    bool clear3(Plan p, Plan q) const { return clear(p) && clear((p + q) * 0.5f) && clear(q); }
    // Depends only on seed, salt and position, so neighbouring cards get the same value at the
    // point they share and their edges meet without a step.
    float hc(uint32_t salt, Plan p) const { return maize_edge::plantHash(c.place.seed, salt, p.x, p.z); }

    // A vertical card quad from p0 to p1: foot and top heights, normals, colours and codes per end.
    struct CardEnd {
        Plan p;
        float height; // plant height H
        Vec3 normal, colour;
        float code;
    };
    // Ground is read at each end, so the card follows a slope. Height scales the foot as well as
    // the top: at H = 0.9 they lie at -0.045 and 3.015 m from the ground, while the last extra
    // value stays -0.05 or 3.35.
    void card(const CardEnd &e0, const CardEnd &e1) {
        const maize_edge::GroundAt g0 = c.place.ground(e0.p.x, e0.p.z), g1 = c.place.ground(e1.p.x, e1.p.z);
        auto vertex = [](const CardEnd &e, const maize_edge::GroundAt &g, bool top) {
            const float y = g.height + (top ? kTop : kFoot) * e.height;
            return mesh::Vertex {{e.p.x, y, e.p.z}, e.normal, e.colour, {16, g.shade, e.code, top ? kTop : kFoot}};
        };
        const mesh::Vertex f0 = vertex(e0, g0, false), f1 = vertex(e1, g1, false);
        const mesh::Vertex t0 = vertex(e0, g0, true), t1 = vertex(e1, g1, true);
        for (const mesh::Vertex *v : {&f0, &f1, &t1, &f0, &t1, &t0}) out.push_back(*v);
    }
};

} // namespace

void dressEdge(const EdgeContext &c, const Edge &edge, std::vector<mesh::Vertex> &out) {
    const Plan a = edge.a, b = edge.b, n = edge.n, ma = edge.ma, mb = edge.mb;
    const float len = road_lines::length(b - a);
    // Also rejects a NaN length, and keeps the division by len below finite.
    if (!(len >= 0.001f)) return;
    Dresser d {c, out};
    const maize_edge::Place &place = c.place;
    const Vec3 T = place.tint;

    // Setup: how near the road, how many layers, the cards' lean and the taper at sharp corners.
    const Plan mid = (a + b) * 0.5f;
    const float distance = c.roadDistance(mid.x, mid.z);
    uint32_t layers = 3;
    bool near = true;
    // In a dense scene 100 m gives two layers with row ends, and 250 m gives one layer without
    // them. Otherwise there are three layers at any distance.
    if (c.dense && distance >= 60) {
        layers = distance < 200 ? 2 : 1;
        near = distance < 200;
    }
    const float nearLimit = c.dense ? 20.0f : 45.0f;
    // Leaning the normals along the miters, not the edge normal, lets two edges given the same
    // miter at a corner be lit alike there.
    const Plan ua = road_lines::unitOr(ma, n), ub = road_lines::unitOr(mb, n);
    const Vec3 Na = unitUp(0.3f * ua.x, 1, 0.3f * ua.z), Nb = unitUp(0.3f * ub.x, 1, 0.3f * ub.z);
    const Plan e = (b - a) * (1 / len);
    const Plan row {std::cos(c.rowAngle), std::sin(c.rowAngle)};
    // The absolute value makes the rows' sense irrelevant. It is the cosine of the angle to the
    // rows, so 0.5 means 60 degrees, which counts as across.
    const float rowdot = std::fabs(road_lines::dot(e, row));
    const bool sharpA = road_lines::length(ma) > 1.15f, sharpB = road_lines::length(mb) > 1.15f;
    // At a sharp corner plants start at 0.6 of their height and reach full height 3 m along the
    // edge. With both corners sharp the two factors multiply, so a short edge stays low
    // throughout.
    auto taper = [&](float t) {
        const float ta = sharpA ? 0.6f + 0.4f * smoothstep01(std::min(1.0f, len * t / 3)) : 1.0f;
        const float tb = sharpB ? 0.6f + 0.4f * smoothstep01(std::min(1.0f, std::max(0.0f, len * (1 - t) / 3))) : 1.0f;
        return ta * tb;
    };
    auto lean = [&](float t) { return normalizeOr(Na * (1 - t) + Nb * t, {0, 1, 0}); };

    // Row cards, layer by layer.
    for (uint32_t L = 0; L < layers; ++L) {
        const Plan AL = a - ma * kInset[L], BL = b - mb * kInset[L];
        const float lenL = road_lines::length(AL - BL);
        // Slots are counted on the inset line, whose length can differ from the edge's: 4.2 m
        // gives five slots of 0.84 m.
        const uint32_t slots = steps(std::ceil(lenL));
        const float k = 0.94f + 0.12f * mesh::fbm(2, (place.seed ^ 0x3a70u) ^ L, 0.08f * AL.x, 0.08f * AL.z);
        const float shade = kColour[L] * k;
        const Vec3 colour {T.x * shade, T.y * shade, T.z * shade * std::pow(0.96f, float(L))};
        // Each layer starts at its own offset and advances at its own rate, so the layers do not
        // repeat in step. The tests take card codes below 2000 as cards and those from 2000 up as
        // plants.
        const float phase = 1000 + 1.7f * float(L) + 5 * fraction(road_lines::dot(AL, e) / 5);
        auto end = [&](Plan p, float t) {
            const float H = place.height(p.x, p.z) * taper(t) * kHeight[L] * (0.86f + 0.28f * d.hc(0x3a58, p));
            return Dresser::CardEnd {p, H, lean(t), colour * (0.85f + 0.3f * d.hc(0x3a59, p)), phase + lenL * t * kTexture[L]};
        };
        for (uint32_t i = 0; i < slots; ++i) {
            const float t0 = float(i) / float(slots), t1 = float(i + 1) / float(slots);
            const Plan P0 = lerp(AL, BL, t0), P1 = lerp(AL, BL, t1);
            if (!d.clear3(P0, P1)) continue;
            d.card(end(P0, t0), end(P1, t1));
        }
    }

    // Row ends where the edge cuts across the rows, or single plants along an edge with them.
    float depth = kInset[layers - 1] + 0.55f;
    const Vec3 plantNormal = unitUp(0.3f * n.x, 1, 0.3f * n.z);
    const maize_edge::Shape whole {-0.05f, false, 0};
    if (rowdot <= 0.5f && near) {
        // Turned so that it points along the rows into the field, against the outward normal.
        const Plan r = road_lines::dot(row, n) < 0 ? row : -row;
        const float reach = 2.2f * (layers == 2 ? 0.7f : 1.0f);
        // Numbers the rows by distance from a line through the world origin, so all edges of a
        // field agree on where rows lie. Ends at 0.4 and 3.2 meet rows 1, 2 and 3.
        auto q = [&](Plan p) { return (row.x * p.z - row.z * p.x) / 0.75f; };
        const float qa = q(a), qb = q(b);
        const float first = std::ceil(std::min(qa, qb)), last = std::floor(std::max(qa, qb));
        const uint32_t rows = last >= first ? steps(last - first + 1) : 0;
        for (uint32_t jr = 0; jr < rows; ++jr) {
            const float j = first + float(jr);
            const float tj = (j - qa) / (qb - qa);
            // Equal row numbers at both ends would give 0/0, hence the finite test; the clamp
            // absorbs rounding past the ends.
            const Plan P = lerp(a, b, std::isfinite(tj) ? std::clamp(tj, 0.0f, 1.0f) : 0.0f);
            const Vec3 colour = T * (1.02f * (0.94f + 0.12f * mesh::fbm(2, place.seed ^ 0x3a77u, 0.08f * P.x, 0.08f * P.z)));
            const float psi = 1000 + 5 * d.hc(0x3a57, P);
            const Plan Q = P + r * reach;
            const uint32_t segments = steps(std::ceil(road_lines::length(Q - P) / reach));
            auto end = [&](Plan p, float tau) {
                const float H = place.height(p.x, p.z) * (0.9f + 0.13f * tau) * (0.86f + 0.28f * d.hc(0x3a58, p));
                return Dresser::CardEnd {p, H, plantNormal, colour * (0.85f + 0.3f * d.hc(0x3a59, p)), psi + reach * tau};
            };
            for (uint32_t s = 0; s < segments; ++s) {
                const float tau0 = float(s) / float(segments), tau1 = float(s + 1) / float(segments);
                const Plan R0 = lerp(P, Q, tau0), R1 = lerp(P, Q, tau1);
                if (!d.clear3(R0, R1)) continue;
                d.card(end(R0, tau0), end(R1, tau1));
            }
            // Tested apart from the cards, so a row end whose card was skipped can still get its
            // plant.
            if (distance < nearLimit && d.clear(P + n * 0.7f)) {
                const Plan at = P + n * 0.1f;
                const float angle = std::atan2(r.z, r.x) + 0.7853982f + (d.hc(0x3a22, P) - 0.5f) * 0.6f;
                maize_edge::plant(place, whole, plantNormal, out, at.x, at.z, angle);
            }
        }
        depth = std::max(depth, -road_lines::dot(n, r) * reach * 0.85f);
    } else if (rowdot > 0.5f && distance < nearLimit) {
        // Plants sit at the middle of equal shares: 4 m at 0.3 m spacing gives 14, the first about
        // 0.14 m from the end.
        const uint32_t count = steps(std::ceil(len / (c.dense ? 0.4f : 0.3f)));
        for (uint32_t k = 0; k < count; ++k) {
            const Plan P = lerp(a, b, (float(k) + 0.5f) / float(count));
            const Plan at = P + n * (0.05f + 0.2f * d.hc(0x3a20, P)) + e * (0.15f * (d.hc(0x3a21, P) - 0.5f));
            if (!d.clear(at + n * 0.6f)) continue;
            const float angle = std::atan2(e.z, e.x) + 0.7853982f + (d.hc(0x3a22, P) - 0.5f) * 0.6f;
            maize_edge::plant(place, whole, plantNormal, out, at.x, at.z, angle);
        }
    }

    // The backstop behind the layers, up to the top surface's rim, and the soil in front of it.
    const Plan a2 = a - ma * depth, b2 = b - mb * depth;
    const float lb = road_lines::length(b2 - a2);
    const uint32_t segments = steps(std::ceil(lb / (c.dense ? 4.0f : 2.0f)));
    const Plan u = road_lines::unitOr(b2 - a2, {1, 0});
    const float mu = 50 * fraction(road_lines::dot(u, a2) / 50);
    const Vec3 backNormal = unitUp(n.x, 0.6f, n.z);
    for (uint32_t k = 0; k < segments; ++k) {
        const float t0 = float(k) / float(segments), t1 = float(k + 1) / float(segments);
        const Plan S0 = lerp(a2, b2, t0), S1 = lerp(a2, b2, t1), E0 = lerp(a, b, t0), E1 = lerp(a, b, t1);
        // Both lines must be clear because the soil spans them; a failure drops backstop and soil
        // together.
        if (!d.clear3(S0, S1) || !d.clear3(E0, E1)) continue;
        const Vec3 colour = c.maize * (1 + 0.2f * mesh::fbm(2, place.seed ^ 0x3a79u, 0.08f * S0.x, 0.08f * S0.z));
        const maize_edge::GroundAt g0 = place.ground(S0.x, S0.z), g1 = place.ground(S1.x, S1.z);
        // The factor must match the rim height of the top surface, or a gap opens between the two.
        const float h0 = 1.89f * place.height(S0.x, S0.z), h1 = 1.89f * place.height(S1.x, S1.z);
        auto back = [&](Plan s, const maize_edge::GroundAt &g, float rim, float t, bool top) {
            return mesh::Vertex {{s.x, g.height + (top ? rim : -0.05f), s.z}, backNormal, colour, {17 + 0.4f * g.shade, 100, mu + lb * t, top ? rim : -0.05f}};
        };
        const mesh::Vertex f0 = back(S0, g0, h0, t0, false), f1 = back(S1, g1, h1, t1, false);
        const mesh::Vertex p0 = back(S0, g0, h0, t0, true), p1 = back(S1, g1, h1, t1, true);
        for (const mesh::Vertex *v : {&f0, &f1, &p1, &f0, &p1, &p0}) out.push_back(*v);

        // Decided per end, so the strip outside the edge can narrow to nothing along one segment.
        const float o0 = d.clear(E0 + n * 0.55f) ? 0.55f : 0.0f, o1 = d.clear(E1 + n * 0.55f) ? 0.55f : 0.0f;
        auto soil = [&](Plan p, float t, float w) {
            const maize_edge::GroundAt g = place.ground(p.x, p.z);
            return mesh::Vertex {{p.x, g.height + 0.04f, p.z}, {0, 1, 0}, c.soil, {17 + 0.4f * g.shade, 200, mu + lb * t, w}};
        };
        const mesh::Vertex F0 = soil(E0 + n * o0, t0, -o0), F1 = soil(E1 + n * o1, t1, -o1);
        const mesh::Vertex G0 = soil(E0, t0, 0), G1 = soil(E1, t1, 0);
        const mesh::Vertex H0 = soil(S0, t0, depth), H1 = soil(S1, t1, depth);
        // Two quads meeting on the edge line. With both offsets zero the outer one has no area but
        // is still written, keeping 12 soil vertices per segment.
        for (const mesh::Vertex *v : {&F0, &F1, &G1, &F0, &G1, &G0, &G0, &G1, &H1, &G0, &H1, &H0}) out.push_back(*v);
    }
}

} // namespace vw::terrain::maize
