/*
 * Lays flat artworks over the jersey and returns loose triangles that move with it. For each
 * print, scales() measures how many metres a texture unit covers around the print's centre, and
 * onCloth() uses that to turn artwork points into texture coordinates. split() then cuts each
 * triangle into pieces, locate() finds the cloth under each corner and printVertex() builds the
 * vertex there. Whatever finds no cloth is left out without an error.
 */
#include "render/GamePrints.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace vw::skinning::game::prints {
namespace {

using V2 = std::array<float, 2>;
using V3 = std::array<float, 3>;

// Twice the signed area spanned by a and b; ratios of such areas give the barycentric weights in
// locate().
float cross2(V2 a, V2 b) { return a[0] * b[1] - a[1] * b[0]; }
V2 sub2(V2 a, V2 b) { return {a[0] - b[0], a[1] - b[1]}; }
V3 sub3(const float *a, const float *b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
float len3(V3 v) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }
V2 uvOf(const SkinVertex &v) { return {v.uv[0], v.uv[1]}; }

// Refers to the body mesh without owning it, so the mesh must outlive this. Each triangle is three
// indices into body.vertices.
struct Jersey {
    const mesh::Mesh &body;
    std::vector<std::array<uint32_t, 3>> triangles;
};

// One pass of the metres-per-unit estimate around the print's window; none when no triangle counts.
std::optional<std::pair<float, float>> scales(const Jersey &j, const Print &p, float su, float sv) {
    double wsum = 0, usum = 0, vsum = 0;
    for (const auto &t : j.triangles) {
        const SkinVertex &a = j.body.vertices[t[0]], &b = j.body.vertices[t[1]], &c = j.body.vertices[t[2]];
        const V2 d1 = sub2(uvOf(b), uvOf(a)), d2 = sub2(uvOf(c), uvOf(a));
        const float det = cross2(d1, d2);
        // Skips triangles with almost no texture area, since det is divided by below. Written as a
        // negation so that a NaN is skipped too.
        if (!(std::fabs(det) >= 1e-9f)) continue;
        const float cu = (a.uv[0] + b.uv[0] + c.uv[0]) / 3, cv = (a.uv[1] + b.uv[1] + c.uv[1]) / 3;
        // Half the print's size in metres, divided by metres per unit, gives the window in texture
        // units. A print 0.8028 wide and 0.06 m high at su 2.5 reaches about 0.0096 either side in
        // u. Only the triangle's centroid is tested.
        if (std::fabs(cu - p.centreU) > p.width * p.height / 2 / su || std::fabs(cv - p.centreV) > p.height / 2 / sv) continue;
        const V3 e1 = sub3(b.position, a.position), e2 = sub3(c.position, a.position);
        V3 pu, pv;
        for (int k = 0; k < 3; ++k) {
            // Solves e1 = d1[0]·pu + d1[1]·pv and e2 = d2[0]·pu + d2[1]·pv, so pu and pv are the
            // movement on the cloth per unit of u and v, and their lengths are the scales.
            pu[k] = (e1[k] * d2[1] - e2[k] * d1[1]) / det;
            pv[k] = (e2[k] * d1[0] - e1[k] * d2[0]) / det;
        }
        const double w = std::fabs(det);
        wsum += w;
        usum += len3(pu) * w;
        vsum += len3(pv) * w;
    }
    if (wsum <= 0) return std::nullopt;
    return std::pair<float, float> {float(usum / wsum), float(vsum / wsum)};
}

struct Hit {
    uint32_t triangle;
    float bary[3];
};

// Tries every jersey triangle and keeps the one whose smallest barycentric weight is largest. That
// weight is negative when the point lies outside the triangle.
std::optional<Hit> locate(const Jersey &j, V2 p) {
    std::optional<Hit> best;
    float bestMin = -3.4e38f;
    for (uint32_t i = 0; i < j.triangles.size(); ++i) {
        const auto &t = j.triangles[i];
        const V2 a = uvOf(j.body.vertices[t[0]]), b = uvOf(j.body.vertices[t[1]]), c = uvOf(j.body.vertices[t[2]]);
        const float det = cross2(sub2(b, a), sub2(c, a));
        if (!(std::fabs(det) >= 1e-12f)) continue;
        const float l1 = cross2(sub2(p, a), sub2(c, a)) / det, l2 = cross2(sub2(b, a), sub2(p, a)) / det;
        const float l0 = 1 - l1 - l2;
        const float m = std::min({l0, l1, l2});
        if (m >= bestMin) { // a later triangle wins a tie
            bestMin = m;
            best = Hit {i, {l0, l1, l2}};
        }
    }
    // Leaves room for rounding at shared edges: a smallest weight of -0.00005 still counts as a
    // hit, -0.001 does not.
    if (!best || !(bestMin > -1e-4f)) return std::nullopt;
    return best;
}

SkinVertex printVertex(const Jersey &j, const Hit &h) {
    const auto &t = j.triangles[h.triangle];
    const SkinVertex *v[3] = {&j.body.vertices[t[0]], &j.body.vertices[t[1]], &j.body.vertices[t[2]]};
    SkinVertex out {};
    float n[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k)
        for (int c = 0; c < 3; ++c) {
            n[c] += h.bary[k] * v[k]->normal[c];
            out.position[c] += h.bary[k] * v[k]->position[c];
        }
    const float nl = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (int c = 0; c < 3; ++c) {
        // The blended normal is normalised before the lift uses it. If it cancels to zero it stays
        // zero and the vertex is not lifted.
        out.normal[c] = nl > 0 ? n[c] / nl : 0;
        out.position[c] += 0.002f * out.normal[c];
    }
    // Three corners with two joints each give up to six influences; those on the same joint are
    // summed first, so a shared bone is ranked by its full weight.
    std::vector<std::pair<uint32_t, float>> skin;
    for (int k = 0; k < 3; ++k)
        for (int s = 0; s < 2; ++s) {
            const uint32_t joint = v[k]->joints[s];
            const float w = v[k]->weights[s] * h.bary[k];
            auto it = std::find_if(skin.begin(), skin.end(), [&](const auto &e) { return e.first == joint; });
            if (it == skin.end()) skin.push_back({joint, w});
            else it->second += w;
        }
    // The stable sort keeps equal weights in the order they were met, so ties resolve the same way
    // each time.
    std::stable_sort(skin.begin(), skin.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    // The lines below read two entries, so a lone joint is repeated with weight 0.
    if (skin.size() == 1) skin.push_back({skin[0].first, 0});
    // Influences past the second are dropped and the rest rescaled to sum to 1: 0.5, 0.3 and 0.2
    // become 0.625 and 0.375.
    const float total = skin[0].second + skin[1].second;
    out.joints[0] = skin[0].first;
    out.joints[1] = skin[1].first;
    out.weights[0] = total > 0 ? skin[0].second / total : 1;
    out.weights[1] = total > 0 ? skin[1].second / total : 0;
    out.color[0] = 0.921582f;
    out.color[1] = 0.9130987f;
    out.color[2] = 0.8713672f;
    out.extra[0] = 3;
    out.extra[1] = 0.2f;
    out.extra[2] = 7; // no fabric
    // Mesh::parse refuses region 6, so this value tells print vertices from those of a parsed
    // mesh.
    out.extra[3] = 6;
    out.uv[0] = out.uv[1] = -1;
    return out;
}

} // namespace

void split(const UvTriangle &t, float su, float sv, std::vector<UvTriangle> &out) {
    auto edge = [&](V2 a, V2 b) { return std::hypot((b[0] - a[0]) * su, (b[1] - a[1]) * sv); };
    if (std::max({edge(t[0], t[1]), edge(t[1], t[2]), edge(t[2], t[0])}) <= 0.025f) {
        out.push_back(t);
        return;
    }
    // Each level halves the edges, so a longest edge of 0.08 m takes two levels and gives 16
    // pieces. All four children keep the parent's winding.
    auto mid = [](V2 a, V2 b) { return V2 {(a[0] + b[0]) / 2, (a[1] + b[1]) / 2}; };
    const V2 ab = mid(t[0], t[1]), bc = mid(t[1], t[2]), ca = mid(t[2], t[0]);
    split({t[0], ab, ca}, su, sv, out);
    split({ab, t[1], bc}, su, sv, out);
    split({ca, bc, t[2]}, su, sv, out);
    split({ab, bc, ca}, su, sv, out);
}

std::vector<SkinVertex> onCloth(const mesh::Mesh &body, const std::vector<Print> &prints) {
    Jersey j {body, {}};
    // Looking at the first corner is enough for a parsed mesh, where a triangle never spans two
    // regions.
    for (size_t i = 0; i + 2 < body.indices.size(); i += 3)
        if (body.vertices[body.indices[i]].extra[3] == 1)
            j.triangles.push_back({body.indices[i], body.indices[i + 1], body.indices[i + 2]});
    std::vector<SkinVertex> out;
    for (const Print &p : prints) {
        auto first = scales(j, p, 2.5f, 2.5f);
        if (!first) continue;
        auto [su, sv] = *first;
        // The window depends on the scales and the scales on the triangles in the window, so the
        // estimate is repeated from the 2.5 guess. A pass that finds no triangle keeps the
        // previous scales.
        for (int pass = 0; pass < 3; ++pass)
            if (auto s = scales(j, p, su, sv)) std::tie(su, sv) = *s;
        for (const Shape &shape : p.shapes) {
            std::vector<V2> uv;
            // The artwork's middle (width / 2, 0.5) lands on the print's centre. v runs down the
            // cloth while y runs up, hence 0.5 - y.
            for (const auto &pt : shape.points)
                uv.push_back({p.centreU + p.height / su * (pt[0] - p.width / 2), p.centreV + p.height / sv * (0.5f - pt[1])});
            for (const auto &tri : shape.triangles) {
                if (tri[0] >= uv.size() || tri[1] >= uv.size() || tri[2] >= uv.size()) continue;
                std::vector<UvTriangle> pieces;
                split({uv[tri[0]], uv[tri[1]], uv[tri[2]]}, su, sv, pieces);
                for (const auto &piece : pieces) {
                    std::optional<Hit> hits[3];
                    bool ok = true;
                    for (int k = 0; k < 3 && ok; ++k) ok = bool(hits[k] = locate(j, piece[k]));
                    // A piece with even one corner off the jersey is dropped whole, so a print
                    // ends at the cloth's edge in steps of whole pieces.
                    if (!ok) continue;
                    SkinVertex v[3] = {printVertex(j, *hits[0]), printVertex(j, *hits[1]), printVertex(j, *hits[2])};
                    const V3 e1 = sub3(v[1].position, v[0].position), e2 = sub3(v[2].position, v[0].position);
                    const V3 face {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
                    // Texture space may be mirrored against the cloth, so the winding is checked
                    // in 3D and two corners swapped when the face points against the first
                    // corner's normal.
                    if (face[0] * v[0].normal[0] + face[1] * v[0].normal[1] + face[2] * v[0].normal[2] < 0) std::swap(v[1], v[2]);
                    out.insert(out.end(), v, v + 3);
                }
            }
        }
    }
    return out;
}

} // namespace vw::skinning::game::prints
