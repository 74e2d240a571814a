/*
 * Lays streets on the terrain grid and offers the plan geometry for it. For a simple street,
 * ribbon softens and resamples the line, rejects sections that run along a route, touch a road or
 * leave the ground, and sends the rest to drape, with cap closing the space towards a road. The
 * drape function cuts flat quads along the ground triangles and takes its heights from them,
 * whereas conform keeps a triangle's own heights and lifts them just where the ground would show
 * through. Both rely on cellTriangles for the ground's triangles and on clip for the cutting.
 */
#include "roads/Streets.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "terrain/base/SurfaceSample.h"

namespace vw::roads::streets {
namespace {

using terrain::grid::GridVertex;

// Makes the conversion to an integer defined for values such as infinity, which the clamp brings
// into range; NaN must be caught first because clamping does not remove it. The upper limit is the
// largest float below 2 to the 31st.
int64_t saturated(float v) {
    if (std::isnan(v)) return 0;
    return int64_t(std::clamp(v, -2147483648.0f, 2147483520.0f));
}

// The defaults describe an empty range, since the last index lies before the first.
struct CellRange {
    int64_t c0 = 0, c1 = -1, r0 = 0, r1 = -1;
};

// The cells under a plan box, one cell of margin round it, inside the grid.
CellRange cellsUnder(const terrain::grid::Grid &g, float xmin, float zmin, float xmax, float zmax) {
    CellRange r;
    r.c0 = std::max<int64_t>(0, saturated(std::floor((xmin - g.origin[0]) / 9.0f)) - 1);
    // Cells lie between vertices, so the last one is two below the column count, and cellTriangles
    // can read c + 1. A box from 20 to 30 m past the origin covers cells 2 and 3, or 1 to 4 with
    // the margin. A box far outside the grid gives an empty range.
    r.c1 = std::min<int64_t>(int64_t(g.columns()) - 2, saturated(std::floor((xmax - g.origin[0]) / 9.0f)) + 1);
    r.r0 = std::max<int64_t>(0, saturated(std::floor((zmin - g.origin[1]) / 9.0f)) - 1);
    r.r1 = std::min<int64_t>(int64_t(g.rows()) - 2, saturated(std::floor((zmax - g.origin[1]) / 9.0f)) + 1);
    return r;
}

Plan planOf(const GridVertex &v) { return {v.x, v.z}; }

// Barycentric weights of p in the plan triangle (a, b, c); none when it is degenerate.
std::optional<std::array<float, 3>> weights(Plan a, Plan b, Plan c, Plan p) {
    const float det = cross2(b - a, c - a);
    // Written as a negated comparison so that a NaN determinant is refused along with zero.
    if (!(std::fabs(det) > 0)) return std::nullopt;
    const float wb = cross2(p - a, c - a) / det, wc = cross2(b - a, p - a) / det;
    return std::array<float, 3> {1 - wb - wc, wb, wc};
}

float groundHeight(const std::array<GridVertex, 3> &t, Plan p) {
    const auto w = weights(planOf(t[0]), planOf(t[1]), planOf(t[2]), p);
    if (!w) return t[0].y;
    return (*w)[0] * t[0].y + (*w)[1] * t[1].y + (*w)[2] * t[2].y;
}

// With no road line found the answer is false, so cap treats such a point as outside the road.
bool within(const Ground &g, Plan p, float r) {
    const auto h = g.lines.nearestOf(p.x, p.z, true);
    return h && h->distance <= r;
}

} // namespace

// Returns the cell's two triangles, split along A-C or B-D as the grid's seed decides for that
// cell. The vertices c + 1 and r + 1 must exist.
std::array<std::array<GridVertex, 3>, 2> cellTriangles(const terrain::grid::Grid &g, uint64_t c, uint64_t r) {
    const GridVertex A = g.at(c, r), B = g.at(c + 1, r), C = g.at(c + 1, r + 1), D = g.at(c, r + 1);
    if (terrain::grid::cutsAlongAC(g.seed, c, r)) return {{{A, B, C}, {A, C, D}}};
    return {{{A, B, D}, {B, C, D}}};
}

// Summed in double so that many short steps do not lose precision; no points or a single one give
// 0.
float lengthOf(const std::vector<Plan> &line) {
    double l = 0;
    for (size_t i = 1; i < line.size(); ++i) l += length(line[i] - line[i - 1]);
    return float(l);
}

Vec3 color(uint8_t kind, const look::Look &look) {
    const look::Key key = kind == 0 ? look::Key::street : kind == 1 ? look::Key::gravel : look::Key::footpath;
    return look.color(key).lin();
}

// Cuts corners by replacing each segment with its quarter and three-quarter points, while the two
// end points stay fixed. The new points next to the ends are erased, so n points become 2n - 2.
// One pass turns (0,0), (4,0), (4,4) into (0,0), (3,0), (4,1), (4,4). Lines of fewer than three
// points have no corner and come back unchanged.
std::vector<Plan> soften(std::vector<Plan> line, int passes) {
    for (int pass = 0; pass < passes && line.size() >= 3; ++pass) {
        std::vector<Plan> next;
        next.reserve(2 * line.size());
        next.push_back(line.front());
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const Plan a = line[i], b = line[i + 1];
            next.push_back(a * 0.75f + b * 0.25f);
            next.push_back(a * 0.25f + b * 0.75f);
        }
        next.push_back(line.back());
        next.erase(next.end() - 2);
        next.erase(next.begin() + 1);
        line = std::move(next);
    }
    return line;
}

// Clips the polygon against the triangle's edges one after the other. Returns at least three
// points or none, so callers can test the size alone.
std::vector<Plan> clip(const std::vector<Plan> &polygon, const std::array<Plan, 3> &triangle) {
    std::array<Plan, 3> t = triangle;
    // Turns the triangle so that its inside gives positive cross products; otherwise the tests
    // below would keep the outside.
    if (cross2(t[1] - t[0], t[2] - t[0]) < 0) std::swap(t[1], t[2]);
    std::vector<Plan> out = polygon;
    for (int e = 0; e < 3 && out.size() >= 3; ++e) {
        const Plan a = t[e], b = t[(e + 1) % 3];
        std::vector<Plan> in = std::move(out);
        out.clear();
        for (size_t i = 0; i < in.size(); ++i) {
            const Plan P = in[i], O = in[(i + 1) % in.size()];
            const float sP = cross2(b - a, P - a), sO = cross2(b - a, O - a);
            if (sP >= 0) out.push_back(P);
            // The edge crosses the cutting line here. With sP = 3 and sO = -1 the new point lies
            // 3/4 of the way from P to O. The signs differ, so the divisor is not zero.
            if ((sP >= 0) != (sO >= 0)) out.push_back(P + (O - P) * (sP / (sP - sO)));
        }
        if (out.size() < 3) out.clear();
    }
    if (out.size() < 3) out.clear();
    return out;
}

// The quad's corners must follow its outline in order, because its pieces are filled as fans.
// Nothing is drawn where the quad lies outside the grid.
void drape(const std::array<Plan, 4> &quad, const terrain::grid::Grid &g, Vec3 colour, std::vector<mesh::Vertex> &out,
           float shade, float material) {
    float xmin = quad[0].x, xmax = quad[0].x, zmin = quad[0].z, zmax = quad[0].z;
    for (const Plan &p : quad) {
        xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
        zmin = std::min(zmin, p.z), zmax = std::max(zmax, p.z);
    }
    const CellRange cells = cellsUnder(g, xmin, zmin, xmax, zmax);
    const std::vector<Plan> polygon(quad.begin(), quad.end());
    for (int64_t r = cells.r0; r <= cells.r1; ++r)
        for (int64_t c = cells.c0; c <= cells.c1; ++c)
            for (const auto &t : cellTriangles(g, uint64_t(c), uint64_t(r))) {
                // A ground triangle is skipped when its three margins are all negative; one that
                // is partly inside still carries the street.
                if (t[0].margin < 0 && t[1].margin < 0 && t[2].margin < 0) continue;
                const std::vector<Plan> piece = clip(polygon, {planOf(t[0]), planOf(t[1]), planOf(t[2])});
                if (piece.size() < 3) continue;
                const Vec3 a {t[0].x, t[0].y, t[0].z}, b {t[1].x, t[1].y, t[1].z}, cc {t[2].x, t[2].y, t[2].z};
                Vec3 n = normalizeOr(cross(b - a, cc - a), {0, 1, 0});
                // The two ways of splitting a cell need not wind alike, so a normal pointing down
                // is turned up.
                if (n.y < 0) n = -n;
                auto vertex = [&](Plan p) {
                    return mesh::Vertex {{p.x, groundHeight(t, p) + 0.07f, p.z}, n, colour, {material, shade, 0.05f, 0}};
                };
                // Fans out from the first point: a piece of five points gives three triangles.
                for (size_t k = 1; k + 1 < piece.size(); ++k) {
                    out.push_back(vertex(piece[0]));
                    out.push_back(vertex(piece[k]));
                    out.push_back(vertex(piece[k + 1]));
                }
            }
}

// Extends an open ribbon end along the given direction until both corners reach 3.85 m from a road
// line. Nothing is drawn if a corner already lies within that distance or does not meet it within
// 6 m.
void cap(Plan a, Plan b, const Ground &ground, Vec3 colour, std::vector<mesh::Vertex> &out, Plan direction, float shade,
         float material) {
    const Plan d = terrain::road_lines::unitOr(direction, {0, 0});
    auto reach = [&](Plan e) -> std::optional<Plan> {
        if (within(ground, e, 3.85f)) return std::nullopt;
        float outside = 0;
        for (int i = 1; i <= 24; ++i) {
            const float step = 0.25f * float(i);
            if (!within(ground, e + d * step, 3.85f)) {
                outside = step;
                continue;
            }
            // Halves the last 0.25 m step twenty times and returns the outer side of the bracket.
            // A corner 5 m out, heading straight for the road, is outside at 1.0 m and inside at
            // 1.25 m, and ends up at about 1.15 m.
            float lo = outside, hi = step;
            for (int k = 0; k < 20; ++k) {
                const float mid = 0.5f * (lo + hi);
                (within(ground, e + d * mid, 3.85f) ? hi : lo) = mid;
            }
            return e + d * lo;
        }
        return std::nullopt;
    };
    const auto ra = reach(a), rb = reach(b);
    if (ra && rb) drape({a, b, *rb, *ra}, ground.grid, colour, out, shade, material);
}

void ribbon(const scenery::Street &street, const Ground &ground, const look::Look &look, Plan offset,
            std::vector<mesh::Vertex> &out) {
    if (street.points.empty()) return;
    std::vector<Plan> line;
    line.reserve(street.points.size());
    for (const scenery::Point &p : street.points) line.push_back(Plan {p[0], p[1]} + offset);
    line = soften(std::move(line));
    // The negated form also refuses a line whose length is NaN.
    if (!(lengthOf(line) <= kLongestStreet)) return;
    std::vector<Plan> pts {line.front()};
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        const Plan a = line[i], b = line[i + 1];
        // Steps are at most 2.5 m, so a 6 m segment gets three of 2 m. At least one step is taken,
        // which keeps the division defined for a segment of zero length.
        const int n = std::max(int(std::ceil(length(b - a) / 2.5f)), 1);
        for (int k = 1; k <= n; ++k) pts.push_back(a + (b - a) * (float(k) / float(n)));
    }
    const Vec3 colour = color(street.kind, look);
    const float half = 0.5f * (street.kind == 1 ? std::min(street.width, 3.0f) : street.width);
    struct Section {
        bool valid = false;
        Plan left, right;
        float shade = 0;
    };
    const size_t n = pts.size();
    std::vector<Section> sections(n);
    bool overlapped = false;
    for (size_t i = 0; i < n; ++i) {
        const Plan p = pts[i];
        const Plan t = terrain::road_lines::unitOr(pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0], {0, 0});
        const auto route = ground.lines.nearestOf(p.x, p.z, false);
        // Near the route and within about 37 degrees of its direction, the street would double the
        // road, so the section is left out. A street crossing at a steeper angle passes this test.
        if (route && route->distance < 8.8f && std::fabs(dot(route->dir, t)) > 0.8f) {
            overlapped = true;
            continue;
        }
        const Plan left = p + Plan {-t.z, t.x} * half, right = p + Plan {t.z, -t.x} * half;
        float light = 0;
        bool ok = true;
        for (const Plan e : {left, right}) {
            const terrain::surface::Sample s = terrain::surface::surfaceAt(ground.grid, e.x, e.z);
            const auto h = ground.lines.nearestOf(e.x, e.z, true);
            // Both edges must stand on found ground with more than 0.5 margin and lie over 4.2 m
            // from a road line, if there is one.
            if (!s.found || !(s.margin > 0.5f) || (h && !(h->distance > 4.2f))) ok = false;
            light += 1 - s.light;
        }
        if (ok) sections[i] = {true, left, right, light * 0.5f};
    }
    if (overlapped)
        for (size_t i = 0; i < n;) {
            if (!sections[i].valid) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < n && sections[j].valid) ++j;
            // Once part of the street was dropped for running along a route, short leftovers go
            // too. Eleven sections count as 27.5 m and are removed; twelve count as 30 m and stay.
            if (float(j - i) * 2.5f < 30.0f)
                for (size_t k = i; k < j; ++k) sections[k].valid = false;
            i = j;
        }
    // Two valid neighbours are joined. Where just one is valid, the ribbon breaks off, and cap
    // tries to carry it towards the missing side, forwards from a or backwards from b.
    for (size_t i = 1; i < n; ++i) {
        const Section &a = sections[i - 1], &b = sections[i];
        if (a.valid && b.valid)
            drape({a.left, a.right, b.right, b.left}, ground.grid, colour, out, 0.5f * (a.shade + b.shade), 0);
        else if (a.valid)
            cap(a.left, a.right, ground, colour, out, pts[i] - pts[i - 1], a.shade, 0);
        else if (b.valid)
            cap(b.left, b.right, ground, colour, out, pts[i - 1] - pts[i], b.shade, 0);
    }
}

// Appends the triangle either as it came or cut along the ground triangles, with its low vertices
// raised to 0.08 m above the ground. Vertices already higher keep their height, so a street can
// stand clear of a dip.
void conform(const std::array<mesh::Vertex, 3> &tri, const terrain::grid::Grid &g, std::vector<mesh::Vertex> &out) {
    const Plan a {tri[0].position.x, tri[0].position.z}, b {tri[1].position.x, tri[1].position.z},
        c {tri[2].position.x, tri[2].position.z};
    // This is twice the triangle's plan area, which matters for the coverage test at the end.
    const float area = std::fabs(cross2(b - a, c - a));
    auto unchanged = [&] { out.insert(out.end(), tri.begin(), tri.end()); };
    // Slivers and NaN positions go through uncut, since weights within them would be unreliable.
    if (!(area >= 1e-6f)) return unchanged();
    const CellRange cells = cellsUnder(g, std::min({a.x, b.x, c.x}), std::min({a.z, b.z, c.z}), std::max({a.x, b.x, c.x}),
                                       std::max({a.z, b.z, c.z}));
    const std::vector<Plan> polygon {a, b, c};
    std::vector<std::vector<mesh::Vertex>> pieces;
    float covered = 0;
    bool raised = false;
    for (int64_t r = cells.r0; r <= cells.r1; ++r)
        for (int64_t cc = cells.c0; cc <= cells.c1; ++cc)
            for (const auto &t : cellTriangles(g, uint64_t(cc), uint64_t(r))) {
                const std::vector<Plan> piece = clip(polygon, {planOf(t[0]), planOf(t[1]), planOf(t[2])});
                if (piece.size() < 3) continue;
                float pa = 0;
                // The cross products round the outline sum to twice the piece's area, hence the
                // half below.
                for (size_t k = 0; k < piece.size(); ++k) pa += cross2(piece[k], piece[(k + 1) % piece.size()]);
                covered += std::fabs(pa) * 0.5f;
                std::vector<mesh::Vertex> vs;
                for (const Plan p : piece) {
                    const auto w = weights(a, b, c, p);
                    const std::array<float, 3> k = w ? *w : std::array<float, 3> {1, 0, 0};
                    auto mix3 = [&](Vec3 mesh::Vertex::*f) {
                        return tri[0].*f * k[0] + tri[1].*f * k[1] + tri[2].*f * k[2];
                    };
                    mesh::Vertex v;
                    v.position = mix3(&mesh::Vertex::position);
                    v.normal = mix3(&mesh::Vertex::normal);
                    v.color = mix3(&mesh::Vertex::color);
                    const Vec4 &e0 = tri[0].extra, &e1 = tri[1].extra, &e2 = tri[2].extra;
                    v.extra = {e0.x * k[0] + e1.x * k[1] + e2.x * k[2], e0.y * k[0] + e1.y * k[1] + e2.y * k[2],
                               e0.z * k[0] + e1.z * k[1] + e2.z * k[2], e0.w * k[0] + e1.w * k[1] + e2.w * k[2]};
                    // The exact cut position replaces the interpolated one, so rounding does not
                    // shift the vertex off the cut.
                    v.position.x = p.x;
                    v.position.z = p.z;
                    const float ground = groundHeight(t, p) + 0.08f;
                    // The tolerance keeps a ribbon that already lies at 0.08 m from being split
                    // over rounding noise.
                    if (ground - v.position.y > 1e-4f) {
                        v.position.y = ground;
                        raised = true;
                    }
                    vs.push_back(v);
                }
                pieces.push_back(std::move(vs));
            }
    // The plan area of the triangle itself is half the cross product.
    if (!raised || covered < 0.99f * area * 0.5f) return unchanged();
    for (const auto &vs : pieces)
        for (size_t k = 1; k + 1 < vs.size(); ++k) {
            out.push_back(vs[0]);
            out.push_back(vs[k]);
            out.push_back(vs[k + 1]);
        }
}

} // namespace vw::roads::streets
