/*
 * Builds the distant land around a route as one triangle list split into consecutive chunks, with
 * a grid of lift values beside it. mesh() derives a road index and a land of nodes, then walks
 * square chunks of cells, appending ground, forest and blocks for one chunk before the next, and
 * adds roads last. Cells turns a cell's four nodes into a small grid near the corridor or two
 * triangles elsewhere, and both go through clip(), which drops what lies inside the corridor. A
 * coarse cell repeats the border points of a refined neighbour so that the two meet. Cells keeps
 * references to the heights, index and land, which must outlive it.
 */
#include "terrain/far/FarMesh.h"

#include <algorithm>
#include <cmath>

#include "terrain/far/Canopy.h"
#include "terrain/far/FarBlocks.h"
#include "terrain/far/FarLevels.h"
#include "terrain/far/FarRoads.h"
#include "terrain/far/Land.h"
#include "terrain/far/RoadIndex.h"

namespace vw::terrain::far {
namespace ground {

// a (1 − t) + b t in every field, so that a side walked either way gives the same points.
V mix(const V &a, const V &b, float t) {
    // For steps such as 1/4 both weights are exact, so t = 0.25 from a to b and t = 0.75 from b to
    // a add the same two products.
    const float s = 1 - t;
    auto m3 = [&](Vec3 p, Vec3 q) { return Vec3 {p.x * s + q.x * t, p.y * s + q.y * t, p.z * s + q.z * t}; };
    return {m3(a.position, b.position), a.d * s + b.d * t, m3(a.normal, b.normal), a.sun * s + b.sun * t,
            a.fade * s + b.fade * t, m3(a.color, b.color)};
}

// One and the same corner must pass both tests: a triangle whose only corner outside the cut is
// wholly faded is dropped, even if a corner inside the cut is not faded.
bool worth(const V &a, const V &b, const V &c) {
    for (const V *p : {&a, &b, &c})
        if (p->d >= 0 && p->fade < 0.999f) return true;
    return false;
}

// extra.w runs from -1 at fade 0 to -2 at fade 1; the tests tell ground from lids, boxes and roads
// by this range.
mesh::Vertex vertexOf(const V &v) { return {v.position, v.normal, v.color, {0, 1 - v.sun, 0, -1 - v.fade}}; }

void clip(const V &p0, const V &p1, const V &p2, const Heights &heights, std::vector<mesh::Vertex> &out) {
    const V *in[3] = {&p0, &p1, &p2};
    // A line through a triangle leaves at most two corners and two crossings, so four slots are
    // enough.
    V kept[4];
    int n = 0;
    for (int k = 0; k < 3; ++k) {
        const V &a = *in[k], &b = *in[(k + 1) % 3];
        if (a.d >= 0) kept[n++] = a;
        // The signs differ here, so a.d - b.d is never zero. With a.d = 10 and b.d = -10 the
        // crossing is at t = 10 / 20 = 0.5. A corner at exactly d = 0 counts as outside the
        // corridor and is kept.
        if ((a.d < 0) != (b.d < 0)) {
            V x = mix(a, b, a.d / (a.d - b.d));
            // The crossing lies where the sink under the near ground is complete.
            x.position.y = heights.corrected(x.position.x, x.position.z) - 1.0f;
            kept[n++] = x;
        }
    }
    // Zero kept points append nothing, three give one triangle and four give two, in the winding
    // of the input.
    for (int k = 1; k + 1 < n; ++k)
        for (const V *v : {&kept[0], &kept[k], &kept[k + 1]}) out.push_back(vertexOf(*v));
}

} // namespace ground

namespace {

using ground::V;

// Eases from 0 to 1 with no slope at either end; values outside that range are clamped, so callers
// may pass any distance ratio.
float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

bool fineCorners(const V v[4]) {
    bool positive = false, negative = false;
    for (int k = 0; k < 4; ++k) {
        if (std::fabs(v[k].d) < 45) return true;
        (v[k].d >= 0 ? positive : negative) = true;
    }
    // Catches a corridor that passes between distant corners: d = 50 and d = -50 both miss the 45
    // test, but the cut still crosses the cell.
    return positive && negative;
}

} // namespace

namespace ground {

// The clamp on refine also bounds fixed arrays: fineCell's 5 × 5 grid and coarseCell's 12 points
// hold no more than four steps per side. Cells are one fewer than nodes each way, so the land
// needs at least one node column and row.
Cells::Cells(const Heights &heights, const RoadIndex &index, const Land &land, uint32_t seed, int refine)
    : heights_(heights), index_(index), land_(land), seed_(seed), refine_(std::clamp(refine, 2, 4)), cols_(land.cols - 1),
      rows_(land.rows - 1) {
    // Both flags are filled for the whole land before any cell is emitted, because a coarse cell
    // asks about neighbours on all four sides, including those emitted later.
    fine_.resize(cols_ * rows_);
    covered_.resize(fine_.size());
    for (size_t r = 0; r < rows_; ++r)
        for (size_t c = 0; c < cols_; ++c) {
            const V v[4] = {node(c, r), node(c + 1, r), node(c, r + 1), node(c + 1, r + 1)};
            fine_[r * cols_ + c] = fineCorners(v);
            // Nodes are indexed with a stride of land.cols, cells with cols_, which is one less;
            // the two indices must not be mixed.
            const size_t i = r * land.cols + c;
            covered_[r * cols_ + c] = land.canopy[i] >= 2 && land.canopy[i + 1] >= 2 &&
                                      land.canopy[i + land.cols] >= 2 && land.canopy[i + land.cols + 1] >= 2;
        }
}

V Cells::node(size_t c, size_t r) const {
    const size_t i = r * land_.cols + c;
    // The sink starts at inside = -8 and reaches its full 1 at inside = 4, so it is complete
    // before the cut at inside = 6, where d becomes 0. At inside = -2 the ratio is 0.5 and the
    // node drops by 0.5.
    const float s = smooth((land_.inside[i] + 8) / 12);
    return {{land_.nodeX(c), land_.heights[i] - s, land_.nodeZ(r)}, 6 - land_.inside[i], land_.normals[i], land_.sun[i], land_.fade[i], land_.colors[i]};
}

bool Cells::fineNeighbour(int64_t c, int64_t r) const {
    // Signed coordinates let the caller pass column - 1 at column 0; anything off the land counts
    // as having no refined neighbour.
    if (c < 0 || r < 0 || c >= int64_t(cols_) || r >= int64_t(rows_)) return false;
    const size_t k = size_t(r) * cols_ + size_t(c);
    // A covered cell emits no ground, so there is no refined border to match even if its fine flag
    // is set.
    return fine_[k] && !covered_[k];
}

void Cells::emit(size_t c, size_t r, std::vector<mesh::Vertex> &out) const {
    if (covered_[r * cols_ + c]) return;
    const V v[4] = {node(c, r), node(c + 1, r), node(c, r + 1), node(c + 1, r + 1)};
    if (fine_[r * cols_ + c]) fineCell(v, out);
    else coarseCell(v, c, r, out);
}

// The point of the cell's n × n refinement at steps (i, j): its sides follow the corners
// linearly, its inside the true height, and every point the corridor afresh.
V Cells::refined(const V v[4], int i, int j) const {
    const int n = refine_;
    const float u = float(i) / float(n), w = float(j) / float(n);
    V p;
    // Border points must equal the ones coarseCell makes with mix() between the same corners, so
    // they are blended along one side only. The j tests come first and take in the four corners.
    if (j == 0) p = mix(v[0], v[1], u);
    else if (j == n) p = mix(v[2], v[3], u);
    else if (i == 0) p = mix(v[0], v[2], w);
    else if (i == n) p = mix(v[1], v[3], w);
    else {
        // Bilinear weights that sum to 1; with refine 2 the single inner point has u = w = 0.5 and
        // takes 0.25 of each corner.
        const float w0 = (1 - u) * (1 - w), w1 = u * (1 - w), w2 = (1 - u) * w, w3 = u * w;
        auto b3 = [&](Vec3 V::*f) { return v[0].*f * w0 + v[1].*f * w1 + v[2].*f * w2 + v[3].*f * w3; };
        auto b1 = [&](float V::*f) { return v[0].*f * w0 + v[1].*f * w1 + v[2].*f * w2 + v[3].*f * w3; };
        p.position = b3(&V::position);
        p.normal = b3(&V::normal);
        p.color = b3(&V::color);
        p.sun = b1(&V::sun);
        p.fade = b1(&V::fade);
    }
    const float inside = index_.inside(seed_, p.position.x, p.position.z);
    // Border points keep their blended height: the true height there would open a crack against a
    // coarse neighbour, which knows only the straight side.
    if (i > 0 && i < n && j > 0 && j < n)
        p.position.y = heights_.corrected(p.position.x, p.position.z) - smooth((inside + 8) / 12);
    p.d = 6 - inside;
    return p;
}

void Cells::fineCell(const V v[4], std::vector<mesh::Vertex> &out) const {
    const int n = refine_;
    V g[5][5];
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) g[j][i] = refined(v, i, j);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const V &a = g[j][i], &b = g[j][i + 1], &c = g[j + 1][i], &e = g[j + 1][i + 1];
            // Splits along the diagonal with the smaller height difference. For a = 50, e = 50, b
            // = 52, c = 56 the differences are 0 and 4, so the split runs from a to e. Both
            // branches wind their triangles the same way.
            if (std::fabs(a.position.y - e.position.y) <= std::fabs(b.position.y - c.position.y)) {
                if (worth(a, b, e)) clip(a, b, e, heights_, out);
                if (worth(a, e, c)) clip(a, e, c, heights_, out);
            } else {
                if (worth(a, b, c)) clip(a, b, c, heights_, out);
                if (worth(b, e, c)) clip(b, e, c, heights_, out);
            }
        }
}

void Cells::coarseCell(const V v[4], size_t c, size_t r, std::vector<mesh::Vertex> &out) const {
    // Which sides a refined neighbour shares: top 0-1, right 1-3, bottom 2-3, left 0-2.
    const bool top = fineNeighbour(int64_t(c), int64_t(r) - 1), right = fineNeighbour(int64_t(c) + 1, int64_t(r));
    const bool bottom = fineNeighbour(int64_t(c), int64_t(r) + 1), left = fineNeighbour(int64_t(c) - 1, int64_t(r));
    // Takes the corners in either order. The diagonals 0-3 and 1-2 match no side, so the edge
    // shared by the cell's two triangles is never subdivided.
    auto seamed = [&](int a, int b) {
        const int lo = std::min(a, b), hi = std::max(a, b);
        return (lo == 0 && hi == 1 && top) || (lo == 1 && hi == 3 && right) || (lo == 2 && hi == 3 && bottom) ||
               (lo == 0 && hi == 2 && left);
    };
    const bool flat03 = std::fabs(v[0].position.y - v[3].position.y) <= std::fabs(v[1].position.y - v[2].position.y);
    static constexpr int kTris[2][2][3] = {{{0, 1, 2}, {1, 3, 2}}, {{0, 1, 3}, {0, 3, 2}}};
    for (const auto &t : kTris[flat03 ? 1 : 0]) {
        const V &p0 = v[t[0]], &p1 = v[t[1]], &p2 = v[t[2]];
        if (!worth(p0, p1, p2)) continue;
        // Three corners plus up to three seam points on each of three sides make 12.
        V poly[12];
        int n = 0;
        for (int k = 0; k < 3; ++k) {
            const int a = t[k], b = t[(k + 1) % 3];
            poly[n++] = v[a];
            // The points match the refined neighbour's border step for step. The inner k hides the
            // outer one, which a and b have already used.
            if (seamed(a, b))
                for (int k = 1; k < refine_; ++k) poly[n++] = mix(v[a], v[b], float(k) / float(refine_));
        }
        if (n == 3) {
            clip(p0, p1, p2, heights_, out);
            continue;
        }
        // The fan starts at the centroid, not at a corner, since a corner would form zero-area
        // triangles with the seam points on its own sides. With refine 4 and one seamed side, n is
        // 6 and the fan has six triangles.
        V centre;
        const float third = 1.0f / 3;
        centre.position = (p0.position + p1.position + p2.position) * third;
        centre.normal = (p0.normal + p1.normal + p2.normal) * third;
        centre.color = (p0.color + p1.color + p2.color) * third;
        centre.d = (p0.d + p1.d + p2.d) * third;
        centre.sun = (p0.sun + p1.sun + p2.sun) * third;
        centre.fade = (p0.fade + p1.fade + p2.fade) * third;
        for (int k = 0; k < n; ++k) clip(centre, poly[k], poly[(k + 1) % n], heights_, out);
    }
}

} // namespace ground

Mesh mesh(const RouteLine &route, const Heights &heights, const look::Look &look, uint32_t seed) {
    return mesh(route, heights, look, seed, Grain {});
}

Mesh mesh(const RouteLine &route, const Heights &heights, const look::Look &look, uint32_t seed, const Grain &grain) {
    const RoadIndex index(route.points, route.isLoop);
    const Land land = Land::build(heights, index, look, seed);
    Mesh m;
    // Sized to the shorter list so that the loop stays within both. A route blend of 10, a datum
    // of 12 and a ground blend of 15 give 22 - 15 + 0.2 = 7.2.
    std::vector<float> lift(std::min(heights.routeHeights.size(), heights.groundHeights.size()));
    for (size_t i = 0; i < lift.size(); ++i)
        lift[i] = (((heights.routeHeights[i] + route.datum) - heights.groundHeights[i]) + 0.25f) + (-0.05f);
    // This sets the optional even for a list without entries, so a mesh returned from here never
    // reports empty().
    m.lift = std::move(lift);
    m.liftOrigin = heights.origin;
    m.liftCols = heights.cols;
    m.liftRows = heights.rows;
    const ground::Cells cells(heights, index, land, seed, grain.refine);
    const canopy::Colors forest(look);
    const CutBox box = CutBox::of(heights.field);
    Levels levels(cells, land, heights, route.points, box, grain);
    const size_t chunk = levels.chunk();
    // Buckets are looked up below by a chunk's first column and row, so they must be placed with
    // the same chunk size as the loops use.
    const blocks::Buckets buckets = blocks::place(land, heights.field, chunk);
    // The coarse ground under a point where a chunk is drawn coarse, else the land's own.
    auto groundAt = [&](float x, float z) { return levels.surface(x, z, m.vertices).value_or(land.at(land.heights, x, z)); };
    for (size_t r0 = 0; r0 < cells.rows(); r0 += chunk)
        for (size_t c0 = 0; c0 < cells.columns(); c0 += chunk) {
            // The last chunk may be short: with 16 cells per chunk over 100 cells it runs from 96
            // to 100.
            const size_t r1 = std::min(r0 + chunk, cells.rows()), c1 = std::min(c0 + chunk, cells.columns());
            const size_t step = levels.step(c0, r0);
            const Levels::Side side = levels.side(c0, r0);
            const auto bucket = buckets.find({c0, r0});
            // The land inside the cut box, then the land beyond it in a chunk of its own.
            for (const bool inside : {true, false}) {
                if ((side == Levels::Side::Inside && !inside) || (side == Levels::Side::Beyond && inside)) continue;
                // A chunk wholly on one side runs a single pass, and its fine cells and blocks
                // need no test of their own.
                const bool whole = side != Levels::Side::Both;
                const size_t first = m.vertices.size();
                if (step > 1) {
                    levels.emitGround(c0, r0, inside, m.vertices);
                    for (size_t r = r0; r < r1; r += step)
                        for (size_t c = c0; c < c1; c += step) {
                            const size_t c2 = std::min(c + step, c1), r2 = std::min(r + step, r1);
                            // In a chunk that straddles the box each step block matches exactly
                            // one of the two passes, so its forest is not drawn twice.
                            if (levels.inside(c, r, c2, r2) == inside)
                                canopy::emitCells(land, forest, seed, c, c2, r, r2, m.vertices, step);
                        }
                } else {
                    for (size_t r = r0; r < r1; ++r)
                        for (size_t c = c0; c < c1; ++c)
                            if (whole || levels.inside(c, r, c + 1, r + 1) == inside) cells.emit(c, r, m.vertices);
                    if (whole) canopy::emitCells(land, forest, seed, c0, c1, r0, r1, m.vertices);
                    else
                        for (size_t r = r0; r < r1; ++r)
                            for (size_t c = c0; c < c1; ++c)
                                if (levels.inside(c, r, c + 1, r + 1) == inside)
                                    canopy::emitCells(land, forest, seed, c, c + 1, r, r + 1, m.vertices);
                }
                // Blocks follow the chunk's ground because groundAt reads the vertices appended so
                // far. Each p is a copy, so lowering its base leaves the bucket unchanged.
                if (bucket != buckets.end())
                    for (blocks::Placed p : bucket->second) {
                        if (!whole && box.inside(p.x, p.z) != inside) continue;
                        // With a base of 50, ground at 49.8 under one corner lowers it to 49.5,
                        // while ground at 51 leaves it at 50: the base can only go down.
                        if (step > 1) {
                            // On coarse ground: the lowest drawn ground under the footprint.
                            for (const auto &q : blocks::corners(p.x, p.z, p.block)) p.base = std::min(p.base, groundAt(q[0], q[1]) - 0.3f);
                        }
                        blocks::emit(p, look, seed, m.vertices);
                    }
                // A pass that appended nothing gets no chunk; the others cover their vertices back
                // to back. The local chunk hides the chunk size used by the loops.
                if (m.vertices.size() > first) {
                    mesh::Chunk chunk = mesh::chunkOf(m.vertices, first, m.vertices.size());
                    if (!inside) chunk.detail = mesh::kBeyondCut;
                    m.chunks.push_back(chunk);
                }
            }
        }
    for (const farfield::FarRoad &road : heights.field.data().roads)
        for (const bool inside : {true, false}) {
            const size_t first = m.vertices.size();
            // The road is emitted once per pass with a filter that accepts points on that pass's
            // side of the box.
            roads::Ground on {groundAt, [&](float x, float z) { return box.inside(x, z) == inside; }, grain.roadPiece};
            roads::emit(road, land, heights.field, look, m.vertices, &on);
            // The road's triangles come in its order: a chunk closes once the next one would
            // stretch it past the grain's span.
            const size_t end = m.vertices.size();
            size_t start = first;
            float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
            for (size_t t = first; t + 2 < end; t += 3) {
                // a0 to b1 are a trial box that includes this triangle; it is stored in x0 to z1
                // only if the triangle joins the current chunk. The first corner of a chunk starts
                // the box, so the initial zeros never count.
                float a0 = x0, b0 = z0, a1 = x1, b1 = z1;
                for (size_t k = 0; k < 3; ++k) {
                    const Vec3 &p = m.vertices[t + k].position;
                    const bool fresh = t == start && k == 0;
                    a0 = fresh ? p.x : std::min(a0, p.x), a1 = fresh ? p.x : std::max(a1, p.x);
                    b0 = fresh ? p.z : std::min(b0, p.z), b1 = fresh ? p.z : std::max(b1, p.z);
                }
                // t > start lets a single triangle longer than the span stand as its own chunk;
                // without it the step back below would repeat forever. With a span of 1000, a
                // chunk reaching from x = 0 to 990 closes before a triangle that reaches 1005. A
                // roadChunk of 0 or less never splits.
                if (grain.roadChunk > 0 && t > start && (a1 - a0 > grain.roadChunk || b1 - b0 > grain.roadChunk)) {
                    m.chunks.push_back(mesh::chunkOf(m.vertices, start, t));
                    if (!inside) m.chunks.back().detail = mesh::kBeyondCut;
                    start = t;
                    t -= 3; // this triangle opens the next chunk
                    continue;
                }
                x0 = a0, z0 = b0, x1 = a1, z1 = b1;
            }
            // Closes the last open run; a road with nothing on this side of the box adds no chunk.
            if (end > start) {
                mesh::Chunk chunk = mesh::chunkOf(m.vertices, start, end);
                if (!inside) chunk.detail = mesh::kBeyondCut;
                m.chunks.push_back(chunk);
            }
        }
    return m;
}

} // namespace vw::terrain::far
