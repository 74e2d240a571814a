/*
 * Packs a cover map's painted cells into one atlas, fills it with their texels and a coarse copy
 * of the map, and halves it into mips. `layout` joins `coarseMap` and `pack`, then swaps in the
 * whole map as a single rectangle when that takes no more room. `fill` writes what `layout`
 * decided, and `atlasMips` makes the smaller levels from it. `check` has to pass before the rest,
 * which index the pages by cell values. A texel is 32 bits with its first channel in the lowest
 * byte, and an unpainted cell has no page.
 */
#include "render/CoverAtlas.h"

#include <algorithm>
#include <cmath>

#include "core/base/Fault.h"
#include "textures/Workers.h"

namespace vw::cover {

namespace {

// The next multiple of `m` at or above `v`: 70 to 64 gives 128, while 64 stays 64.
uint32_t roundUp(uint32_t v, uint32_t m) { return (v + m - 1) / m * m; }
uint32_t ceilDiv(uint64_t a, uint64_t b) { return uint32_t((a + b - 1) / b); }
uint32_t channel(uint32_t texel, int c) { return (texel >> (8 * c)) & 255u; }
uint32_t fallbackTexel(const CoverMap &m) {
    return uint32_t(m.fallback[0]) | uint32_t(m.fallback[1]) << 8 | uint32_t(m.fallback[2]) << 16 | uint32_t(m.fallback[3]) << 24;
}

} // namespace

void check(const CoverMap &m) {
    // Multiplied as size_t, so that a large grid can't wrap at 32 bits and match by accident.
    if (m.cells.size() != size_t(m.cellsAcross) * m.cellsDown) VW_FAULT("cover map: cell count disagrees with its grid");
    if (m.pages.size() % kPageTexels != 0) VW_FAULT("cover map: pages are not whole");
    const size_t pages = m.pages.size() / kPageTexels;
    for (uint32_t c : m.cells)
        if (c != kUnpainted && c >= pages) VW_FAULT("cover map: a cell names a page past the pages");
    // Written as a negated comparison so that NaN fails too; infinity needs the second test.
    if (!(m.texelM > 0) || !std::isfinite(m.texelM)) VW_FAULT("cover map: texel size is not positive");
}

// The shift that brings the map's longer side to at most 2048 coarse texels, and never less than
// 3. Up to 16384 texels, 3 is enough (16384 / 8 = 2048). For 40960, shift 4 still gives 2560, so
// the result is 5 with 1280.
uint32_t coarseShift(uint32_t cellsAcross, uint32_t cellsDown) {
    const uint64_t M = uint64_t(kPageSide) * std::max(cellsAcross, cellsDown);
    if (M <= 16384) return 3;
    uint32_t s = 4;
    while (ceilDiv(M, uint64_t(1) << s) > 2048) ++s;
    return s;
}

// Averages blocks of 2^shift by 2^shift map texels into one. Coarse texels with no colour of their
// own then take it from their neighbours, and what is still empty gets the fallback.
Coarse coarseMap(const CoverMap &m) {
    Coarse out;
    out.shift = coarseShift(m.cellsAcross, m.cellsDown);
    const uint32_t s = out.shift;
    // Both sides are rounded up to a multiple of 4, so the last columns and rows can lie past the
    // map, where nothing is ever counted.
    out.width = (ceilDiv(uint64_t(kPageSide) * m.cellsAcross, uint64_t(1) << s) + 3) / 4 * 4;
    out.height = (ceilDiv(uint64_t(kPageSide) * m.cellsDown, uint64_t(1) << s) + 3) / 4 * 4;
    const size_t n = size_t(out.width) * out.height;
    std::vector<uint64_t> sum(n * 4, 0);
    std::vector<uint32_t> count(n, 0);
    for (uint32_t cy = 0; cy < m.cellsDown; ++cy)
        for (uint32_t cx = 0; cx < m.cellsAcross; ++cx) {
            const uint32_t page = m.cells[size_t(cy) * m.cellsAcross + cx];
            if (page == kUnpainted) continue;
            const uint32_t *texels = &m.pages[size_t(page) * kPageTexels];
            for (uint32_t ty = 0; ty < kPageSide; ++ty)
                for (uint32_t tx = 0; tx < kPageSide; ++tx) {
                    const uint32_t gx = (cx * kPageSide + tx) >> s, gy = (cy * kPageSide + ty) >> s;
                    if (gx >= out.width || gy >= out.height) continue;
                    const size_t i = size_t(gy) * out.width + gx;
                    const uint32_t t = texels[ty * kPageSide + tx];
                    for (int c = 0; c < 4; ++c) sum[i * 4 + c] += channel(t, c);
                    ++count[i];
                }
        }
    out.texels.assign(n, 0);
    std::vector<uint8_t> filled(n, 0);
    const uint64_t block = uint64_t(1) << (2 * s);
    for (size_t i = 0; i < n; ++i) {
        uint32_t t = 0;
        // In a map that is not sparse, texels without paint count as the fallback colour. At shift
        // 3 a block has 64 texels: 16 painted 200 over a fallback of 100 give (3200 + 4800 + 32)
        // >> 6 = 125. The added half block rounds to nearest.
        if (!m.sparse) {
            for (int c = 0; c < 4; ++c)
                t |= uint32_t((sum[i * 4 + c] + (block - count[i]) * m.fallback[c] + block / 2) >> (2 * s)) << (8 * c);
        } else if (count[i]) {
            // In a sparse map only painted texels count, so the same 16 texels give 200 and no
            // fallback bleeds into the edge.
            for (int c = 0; c < 4; ++c) t |= uint32_t((sum[i * 4 + c] + count[i] / 2) / count[i]) << (8 * c);
        } else {
            continue;
        }
        out.texels[i] = t;
        filled[i] = 1;
    }
    // Spreads colour outwards by one coarse texel a pass. Reading from copies of the last pass
    // keeps the result independent of the scan order; read in place, colour would run right and
    // down across the map in one go. In a map that is not sparse everything is filled already.
    for (int pass = 0; pass < 3; ++pass) {
        const std::vector<uint8_t> before = filled;
        const std::vector<uint32_t> was = out.texels;
        for (uint32_t y = 0; y < out.height; ++y)
            for (uint32_t x = 0; x < out.width; ++x) {
                const size_t i = size_t(y) * out.width + x;
                if (before[i]) continue;
                uint32_t acc[4] = {0, 0, 0, 0}, k = 0;
                auto take = [&](size_t j) {
                    if (!before[j]) return;
                    for (int c = 0; c < 4; ++c) acc[c] += channel(was[j], c);
                    ++k;
                };
                if (x > 0) take(i - 1);
                if (x + 1 < out.width) take(i + 1);
                if (y > 0) take(i - out.width);
                if (y + 1 < out.height) take(i + out.width);
                // No coloured neighbour yet: a later pass may reach this texel, otherwise it ends
                // as fallback.
                if (!k) continue;
                uint32_t t = 0;
                for (int c = 0; c < 4; ++c) t |= ((acc[c] + k / 2) / k) << (8 * c);
                out.texels[i] = t;
                filled[i] = 1;
            }
    }
    for (size_t i = 0; i < n; ++i)
        if (!filled[i]) out.texels[i] = fallbackTexel(m);
    return out;
}

// Covers the painted cells with rectangles of at most `k` by `k` cells. From each free cell in
// reading order it grows right as far as it can, then down while the whole width is free. Cells
// are marked as they are used, so each painted cell lands in exactly one rectangle.
std::vector<Rect> rectangles(const CoverMap &m, uint32_t k) {
    std::vector<Rect> out;
    std::vector<uint8_t> taken(m.cells.size());
    // Unpainted cells start as taken, which both skips them and stops a rectangle from growing
    // over them.
    for (size_t i = 0; i < m.cells.size(); ++i) taken[i] = m.cells[i] == kUnpainted;
    auto free = [&](uint32_t x, uint32_t y) { return !taken[size_t(y) * m.cellsAcross + x]; };
    for (uint32_t y = 0; y < m.cellsDown; ++y)
        for (uint32_t x = 0; x < m.cellsAcross; ++x) {
            if (!free(x, y)) continue;
            uint32_t w = 0;
            while (w < k && x + w < m.cellsAcross && free(x + w, y)) ++w;
            uint32_t h = 1;
            while (h < k && y + h < m.cellsDown) {
                bool whole = true;
                for (uint32_t i = 0; i < w && whole; ++i) whole = free(x + i, y + h);
                if (!whole) break;
                ++h;
            }
            for (uint32_t j = 0; j < h; ++j)
                for (uint32_t i = 0; i < w; ++i) taken[size_t(y + j) * m.cellsAcross + x + i] = 1;
            // Leaves a border of 8 texels on all four sides, hence the 16, for `fill` to write so
            // that filtering at an edge stays within the rectangle. The atlas position is 0, 0
            // until `pack` sets it.
            out.push_back({x, y, w, h, 0, 0, w * kPageSide + 16, h * kPageSide + 16, 8});
        }
    return out;
}

// Tries five rectangle limits with twenty widths each and keeps the smallest atlas. Rectangles go
// on shelves, left to right, around a region at the top left kept for the coarse map.
Packing pack(const CoverMap &m, const Coarse &coarse) {
    // A multiple of 64 keeps the region's edge between texels down to mip 6, the last one of a
    // packed atlas (64 / 2^6 = 1).
    const uint32_t regionW = roundUp(coarse.width, 64), regionH = roundUp(coarse.height, 64);
    Packing best;
    uint64_t bestArea = UINT64_MAX;
    for (uint32_t k : {4u, 6u, 8u, 12u, 16u}) {
        std::vector<Rect> rects = rectangles(m, k);
        // Tallest first, so that a shelf holds rectangles of similar height and wastes little. A
        // stable sort keeps ties in their order, so the same map gives the same atlas, and with it
        // the same cache key.
        std::stable_sort(rects.begin(), rects.end(), [](const Rect &a, const Rect &b) {
            return a.height != b.height ? a.height > b.height : a.width > b.width;
        });
        uint64_t area = uint64_t(regionW) * regionH;
        uint32_t widest = 0;
        for (const Rect &r : rects) {
            area += uint64_t(r.width) * r.height;
            widest = std::max(widest, r.width);
        }
        for (uint32_t a = 0; a < 20; ++a) {
            // Starts near the side of a square of the total area and widens by 2% a step, up to
            // 38%.
            uint32_t W = roundUp(uint32_t(std::ceil(std::sqrt(double(area)) * (1 + 0.02 * a))), 8);
            // Lets the widest rectangle fit beside the coarse region, so that one which starts a
            // new shelf always has room.
            W = std::max(W, widest + regionW);
            Packing p;
            p.rects = rects;
            uint32_t x = regionW, y = 0, shelf = 0;
            for (Rect &r : p.rects) {
                if (x + r.width > W) {
                    y += shelf;
                    // Shelves that start above the region's lower edge begin to its right; those
                    // further down use the full width.
                    x = y < regionH ? regionW : 0;
                    shelf = 0;
                }
                r.atlasX = x;
                r.atlasY = y;
                x += r.width;
                shelf = std::max(shelf, r.height);
            }
            p.width = W;
            p.height = std::max({y + shelf, regionH, 8u});
            const uint64_t got = uint64_t(p.width) * p.height;
            // On equal area the earlier candidate stays.
            if (got < bestArea) {
                bestArea = got;
                best = std::move(p);
            }
        }
    }
    return best;
}

Layout layout(const CoverMap &m) {
    Layout out;
    out.coarse = coarseMap(m);
    out.packing = pack(m, out.coarse);
    const uint32_t ta = roundUp(m.texelsAcross, 4), td = roundUp(m.texelsDown, 4);
    // Compares areas in 64 bits. A 1024 × 1024 map against a 1200 × 1000 packing is used whole, as
    // 1048576 is less than 1200000, and then needs neither borders nor a coarse copy.
    if (std::max(ta, td) <= 8192 && uint64_t(ta) * td <= uint64_t(out.packing.width) * out.packing.height) {
        out.wholeMap = true;
        out.packing.rects = {{0, 0, m.cellsAcross, m.cellsDown, 0, 0, ta, td, 0}};
        out.packing.width = ta;
        out.packing.height = td;
    }
    return out;
}

// Writes the atlas as four bytes a texel. Workers share the rectangles by bands of atlas rows, and
// the coarse copy goes in afterwards.
std::vector<uint8_t> fill(const CoverMap &m, const Layout &l) {
    const uint32_t W = l.packing.width, H = l.packing.height;
    std::vector<uint8_t> atlas(size_t(W) * H * 4, 0);
    const uint32_t fb = fallbackTexel(m);
    const int64_t gridW = int64_t(m.cellsAcross) * kPageSide, gridH = int64_t(m.cellsDown) * kPageSide;
    // Expects coordinates inside the cell grid. For an unpainted cell it returns false and leaves
    // `out` as it was.
    auto texelAt = [&](int64_t tx, int64_t ty, uint32_t &out) {
        const uint32_t cx = uint32_t(tx / kPageSide), cy = uint32_t(ty / kPageSide);
        const uint32_t page = m.cells[size_t(cy) * m.cellsAcross + cx];
        if (page == kUnpainted) return false;
        out = m.pages[size_t(page) * kPageTexels + size_t(ty % kPageSide) * kPageSide + size_t(tx % kPageSide)];
        return true;
    };
    const uint32_t threads = texcomp::workerCount();
    // For 1000 rows and 3 workers a band is 334 rows, the last one 332. With more workers than
    // rows, the bands left over are empty.
    const uint32_t band = std::max(ceilDiv(H, threads), 1u);
    texcomp::runWorkers(threads, [&](uint32_t index) {
        const uint32_t y0 = index * band, y1 = std::min(H, y0 + band);
        for (const Rect &r : l.packing.rects)
            for (uint32_t row = 0; row < r.height; ++row) {
                const uint32_t ay = r.atlasY + row;
                // Every worker walks all the rectangles but writes only rows of its own band, so
                // no two touch the same bytes and no lock is needed.
                if (ay < y0 || ay >= y1) continue;
                for (uint32_t col = 0; col < r.width; ++col) {
                    // Signed, because the border reaches outside the map: column 0 of a rectangle
                    // at cell 0 is texel -8.
                    const int64_t tx = int64_t(r.cellX) * kPageSide - r.border + col;
                    const int64_t ty = int64_t(r.cellY) * kPageSide - r.border + row;
                    uint32_t t = fb;
                    // A border texel takes the real neighbour from the map where that is painted,
                    // so colours run on across the edges of rectangles.
                    bool got = tx >= 0 && ty >= 0 && tx < gridW && ty < gridH && texelAt(tx, ty, t);
                    if (!got) {
                        // Otherwise the nearest texel inside the rectangle is repeated. It can
                        // itself be unpainted in a whole map, whose one rectangle spans all cells;
                        // then the fallback is used.
                        const int64_t cx = std::clamp<int64_t>(tx, int64_t(r.cellX) * kPageSide,
                                                               int64_t(r.cellX + r.cellsWide) * kPageSide - 1);
                        const int64_t cy = std::clamp<int64_t>(ty, int64_t(r.cellY) * kPageSide,
                                                               int64_t(r.cellY + r.cellsHigh) * kPageSide - 1);
                        if (!texelAt(cx, cy, t)) t = fb;
                    }
                    uint8_t *p = &atlas[(size_t(ay) * W + r.atlasX + col) * 4];
                    for (int c = 0; c < 4; ++c) p[c] = uint8_t(channel(t, c));
                }
            }
    });
    if (!l.wholeMap) {
        const uint32_t regionW = std::min(roundUp(l.coarse.width, 64), W), regionH = std::min(roundUp(l.coarse.height, 64), H);
        for (uint32_t y = 0; y < regionH; ++y)
            for (uint32_t x = 0; x < regionW; ++x) {
                // Past the coarse map's own size its last column and row are repeated, up to the
                // region's rounded edge.
                const uint32_t sx = std::min(x, l.coarse.width - 1), sy = std::min(y, l.coarse.height - 1);
                const uint32_t t = l.coarse.texels[size_t(sy) * l.coarse.width + sx];
                uint8_t *p = &atlas[(size_t(y) * W + x) * 4];
                for (int c = 0; c < 4; ++c) p[c] = uint8_t(channel(t, c));
            }
    }
    return atlas;
}

std::vector<texcomp::Level> atlasMips(texcomp::Level level0, bool packed) {
    std::vector<texcomp::Level> out;
    out.push_back(std::move(level0));
    // A packed atlas stops at seven levels, beyond which the coarse region and the rectangles
    // beside it would share texels. A whole map goes on down to 1 × 1.
    while (!(out.back().width == 1 && out.back().height == 1) && !(packed && out.size() == 7)) {
        const texcomp::Level &a = out.back();
        texcomp::Level b;
        b.width = std::max(a.width / 2, 1u);
        b.height = std::max(a.height / 2, 1u);
        b.bytes.resize(size_t(b.width) * b.height * 4);
        for (uint32_t y = 0; y < b.height; ++y)
            for (uint32_t x = 0; x < b.width; ++x) {
                // The clamp matters once a side is 1: the same texel is then taken twice, and the
                // sum still has four parts.
                const uint32_t x0 = std::min(2 * x, a.width - 1), x1 = std::min(2 * x + 1, a.width - 1);
                const uint32_t y0 = std::min(2 * y, a.height - 1), y1 = std::min(2 * y + 1, a.height - 1);
                for (int c = 0; c < 4; ++c) {
                    const uint32_t s = a.bytes[(size_t(y0) * a.width + x0) * 4 + c] + a.bytes[(size_t(y0) * a.width + x1) * 4 + c] +
                                       a.bytes[(size_t(y1) * a.width + x0) * 4 + c] + a.bytes[(size_t(y1) * a.width + x1) * 4 + c];
                    // Drops the fraction: 1, 2, 2 and 2 add up to 7 and give 1.
                    b.bytes[(size_t(y) * b.width + x) * 4 + c] = uint8_t(s >> 2);
                }
            }
        // May move the levels in memory, so `a` must not be used after it.
        out.push_back(std::move(b));
    }
    return out;
}

} // namespace vw::cover
