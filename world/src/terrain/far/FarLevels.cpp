/*
 * Chooses a block size for each chunk of far cells, emits the ground of coarse chunks, and answers
 * what height that ground has at a point. The constructor settles steps and sides first, because
 * emitting a block looks up the steps of the neighbouring chunks. emitGround then records where
 * each block's triangles lie, and surface reads them back, so it finds nothing until the ground is
 * emitted and needs the same vertex list with those vertices still in place.
 */
#include "terrain/far/FarLevels.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "course/FarFieldCut.h"

namespace vw::terrain::far {

// The box comes in the field's own coordinates; the offset moves it into world metres.
CutBox CutBox::of(const farfield::FarField &field) {
    const auto [x0, z0, x1, z1] = skyline::farFieldCutBox(field.data());
    const float ox = field.offset()[0], oz = field.offset()[1];
    return {float(x0) + ox, float(z0) + oz, float(x1) + ox, float(z1) + oz};
}

// Cells, land and heights are kept by reference and must outlive this object. An asked chunk of 6
// becomes 4, 0 becomes 2 and 64 becomes 16.
Levels::Levels(const ground::Cells &cells, const Land &land, const Heights &heights, const std::vector<Vec3> &route,
               const CutBox &box, const Grain &grain)
    : cells_(cells), land_(land), heights_(heights), box_(box) {
    // Only the chunk sides whose steps nest (2 to 16) keep a block's side on its neighbour's lattice.
    chunk_ = std::clamp<size_t>(std::bit_floor(std::max<size_t>(grain.chunk, 2)), 2, 16);
    const size_t cols = cells.columns(), rows = cells.rows();
    // Rounds up so that a partial chunk at the far edge counts: 50 columns in chunks of 16 make 4,
    // the last 2 cells wide.
    chunkCols_ = (cols + chunk_ - 1) / chunk_;
    chunkRows_ = (rows + chunk_ - 1) / chunk_;
    steps_.assign(chunkCols_ * chunkRows_, 1);
    sides_.assign(steps_.size(), Side::Both);
    for (size_t r0 = 0; r0 < rows; r0 += chunk_)
        for (size_t c0 = 0; c0 < cols; c0 += chunk_) {
            const size_t c1 = std::min(c0 + chunk_, cols), r1 = std::min(r0 + chunk_, rows);
            // Inside the box when every cell centre is, beyond it when none is.
            const float half = land.cell / 2;
            const float xa = land.nodeX(c0) + half, xb = land.nodeX(c1 - 1) + half;
            const float za = land.nodeZ(r0) + half, zb = land.nodeZ(r1 - 1) + half;
            Side s = Side::Both;
            if (xa >= box.x0 && xb <= box.x1 && za >= box.z0 && zb <= box.z1) s = Side::Inside;
            else if (xb < box.x0 || xa > box.x1 || zb < box.z0 || za > box.z1) s = Side::Beyond;
            // Set before refined chunks are skipped below, as they need a side too; their step
            // stays at the initial 1.
            sides_[index(c0, r0)] = s;
            bool refined = false;
            for (size_t r = r0; r < r1 && !refined; ++r)
                for (size_t c = c0; c < c1 && !refined; ++c) refined = cells.fine(c, r);
            if (refined) continue;
            // The chunk's distance from the route, in the ground plane.
            const float bx0 = land.nodeX(c0), bx1 = land.nodeX(c1), bz0 = land.nodeZ(r0), bz1 = land.nodeZ(r1);
            // Squared distance to the chunk's rectangle, zero for a route point within it. With no
            // route points it stays huge and the step grows to the whole chunk.
            float nearest = 3.4028235e38f;
            for (const Vec3 &p : route) {
                const float dx = std::max({bx0 - p.x, 0.0f, p.x - bx1}), dz = std::max({bz0 - p.z, 0.0f, p.z - bz1});
                nearest = std::min(nearest, dx * dx + dz * dz);
            }
            // For 50 m cells 3600 m away at a reach of 1/16 this is 225 m: blocks of 2 (100 m) and
            // 4 (200 m) fit, 8 (400 m) does not, so the step is 4.
            const float reach = std::sqrt(nearest) * grain.reach;
            size_t step = 1;
            while (step < chunk_ && float(2 * step) * land.cell <= reach) step *= 2;
            steps_[index(c0, r0)] = uint8_t(step);
        }
}

size_t Levels::step(size_t c0, size_t r0) const { return steps_[index(c0, r0)]; }

Levels::Side Levels::side(size_t c0, size_t r0) const { return sides_[index(c0, r0)]; }

// Judging a block by its middle gives one answer for the whole block, so it goes into exactly one
// of the inside and beyond passes of emitGround.
bool Levels::inside(size_t c, size_t r, size_t c2, size_t r2) const {
    return box_.inside((land_.nodeX(c) + land_.nodeX(c2)) / 2, (land_.nodeZ(r) + land_.nodeZ(r2)) / 2);
}

// Signed, because the chunk before the first one has a negative start.
size_t Levels::neighbourStep(int64_t c0, int64_t r0) const {
    if (c0 < 0 || r0 < 0 || size_t(c0) >= cells_.columns() || size_t(r0) >= cells_.rows()) return 0;
    return step(size_t(c0), size_t(r0));
}

void Levels::emitGround(size_t c0, size_t r0, bool in, std::vector<mesh::Vertex> &out) {
    const size_t s = step(c0, r0);
    const size_t c1 = std::min(c0 + chunk_, cells_.columns()), r1 = std::min(r0 + chunk_, cells_.rows());
    for (size_t b = r0; b < r1; b += s)
        for (size_t a = c0; a < c1; a += s) {
            if (inside(a, b, std::min(a + s, c1), std::min(b + s, r1)) != in) continue;
            const size_t first = out.size();
            // Under a forest lid too: the lid's coarse blocks leave slivers that the ground fills.
            emitBlock(c0, r0, a, b, std::min(a + s, c1), std::min(b + s, r1), out);
            // The range is half-open and may be empty when no triangle of the block was kept.
            blocks_[{a, b}] = {first, out.size()};
        }
}

void Levels::emitBlock(size_t c0, size_t r0, size_t a, size_t b, size_t a2, size_t b2, std::vector<mesh::Vertex> &out) const {
    const size_t s = step(c0, r0);
    const int64_t k = int64_t(chunk_);
    // A side on the chunk's border takes the points of a finer neighbour chunk there.
    const size_t c1 = std::min(c0 + chunk_, cells_.columns()), r1 = std::min(r0 + chunk_, cells_.rows());
    // A neighbour of equal or coarser step adds nothing here; along a coarser one, it is the
    // neighbour's blocks that take this chunk's points.
    auto finer = [&](size_t t) { return t > 0 && t < s ? t : 0; };
    const size_t top = b == r0 ? finer(neighbourStep(int64_t(c0), int64_t(r0) - k)) : 0;
    const size_t bottom = b2 == r1 ? finer(neighbourStep(int64_t(c0), int64_t(r0) + k)) : 0;
    const size_t left = a == c0 ? finer(neighbourStep(int64_t(c0) - k, int64_t(r0))) : 0;
    const size_t right = a2 == c1 ? finer(neighbourStep(int64_t(c0) + k, int64_t(r0))) : 0;
    const ground::V v[4] = {cells_.node(a, b), cells_.node(a2, b), cells_.node(a, b2), cells_.node(a2, b2)};
    if (!top && !bottom && !left && !right) {
        // Two triangles along the flatter diagonal, as a plain cell.
        const bool flat03 = std::fabs(v[0].position.y - v[3].position.y) <= std::fabs(v[1].position.y - v[2].position.y);
        // The first pair splits along corners 1 and 2, the second along 0 and 3, which also wins a
        // tie.
        static constexpr int kTris[2][2][3] = {{{0, 1, 2}, {1, 3, 2}}, {{0, 1, 3}, {0, 3, 2}}};
        for (const auto &t : kTris[flat03 ? 1 : 0])
            if (ground::worth(v[t[0]], v[t[1]], v[t[2]])) ground::clip(v[t[0]], v[t[1]], v[t[2]], heights_, out);
        return;
    }
    // Round the block from corner 0: the top side, the right, the bottom backwards, the left upwards,
    // with the neighbours' points between the corners; then a fan about the block's middle.
    std::vector<ground::V> ring;
    // For a block over columns 16 to 24 beside a neighbour of step 2 this adds 18, 20 and 22. Both
    // ends are left out because the corners are pushed separately. Going backwards, i stops at
    // `to`, so the unsigned index can't wrap below zero.
    auto along = [&](size_t t, size_t from, size_t to, bool columns, size_t fixed) {
        // Points strictly between `from` and `to` on the neighbour's lattice of step t from the chunk's start.
        const size_t origin = columns ? c0 : r0;
        if (from < to) {
            for (size_t i = from + 1; i < to; ++i)
                if ((i - origin) % t == 0) ring.push_back(columns ? cells_.node(i, fixed) : cells_.node(fixed, i));
        } else {
            for (size_t i = from - 1; i > to; --i)
                if ((i - origin) % t == 0) ring.push_back(columns ? cells_.node(i, fixed) : cells_.node(fixed, i));
        }
    };
    // Corners go 0, 1, 3, 2, which gives the fan the same winding as the plain triangles above.
    ring.push_back(v[0]);
    if (top) along(top, a, a2, true, b);
    ring.push_back(v[1]);
    if (right) along(right, b, b2, false, a2);
    ring.push_back(v[3]);
    if (bottom) along(bottom, a2, a, true, b2);
    ring.push_back(v[2]);
    if (left) along(left, b2, b, false, a);
    // The mean of the four corners. It lies inside the block, so no neighbour has to match its
    // height.
    ground::V centre = ground::mix(ground::mix(v[0], v[1], 0.5f), ground::mix(v[2], v[3], 0.5f), 0.5f);
    for (size_t i = 0; i < ring.size(); ++i) {
        // The modulo closes the ring: four corners and three added points give seven triangles.
        const ground::V &p = ring[i], &q = ring[(i + 1) % ring.size()];
        if (ground::worth(centre, p, q)) ground::clip(centre, p, q, heights_, out);
    }
}

std::optional<float> Levels::surface(float x, float z, const std::vector<mesh::Vertex> &vertices) const {
    const float u = land_.u(x), w = land_.v(z);
    // Written as a negated test so that a NaN coordinate is turned away as well, before the casts
    // to an index.
    if (!(u >= 0 && w >= 0 && u < float(cells_.columns()) && w < float(cells_.rows()))) return std::nullopt;
    const size_t c = size_t(u), r = size_t(w);
    const size_t c0 = c / chunk_ * chunk_, r0 = r / chunk_ * chunk_, s = step(c0, r0);
    if (s <= 1) return std::nullopt;
    // Rebuilds the key emitGround used: cell column 37 in a chunk from 32 with step 4 gives 32 + 5
    // / 4 × 4 = 36.
    const auto it = blocks_.find({c0 + (c - c0) / s * s, r0 + (r - r0) / s * s});
    if (it == blocks_.end()) return std::nullopt;
    for (size_t i = it->second.first; i + 2 < it->second.second; i += 3) {
        const Vec3 &p = vertices[i].position, &q = vertices[i + 1].position, &t = vertices[i + 2].position;
        const float det = (q.x - p.x) * (t.z - p.z) - (t.x - p.x) * (q.z - p.z);
        // Twice the triangle's area in the ground plane; a sliver near zero would blow up the
        // divisions below.
        if (std::fabs(det) < 1e-6f) continue;
        const float l1 = ((x - p.x) * (t.z - p.z) - (t.x - p.x) * (z - p.z)) / det;
        const float l2 = ((q.x - p.x) * (z - p.z) - (x - p.x) * (q.z - p.z)) / det;
        // l1 and l2 are the weights of q and t. The small tolerance lets a point on an edge shared
        // by two triangles still hit one despite rounding.
        if (l1 >= -1e-4f && l2 >= -1e-4f && l1 + l2 <= 1 + 1e-4f) return p.y + l1 * (q.y - p.y) + l2 * (t.y - p.y);
    }
    return std::nullopt;
}

} // namespace vw::terrain::far
