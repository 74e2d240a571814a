#include "course/SceneryStreets.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace vw::scenery {
namespace {

float dist(const Point &a, const Point &b) { return std::hypot(a[0] - b[0], a[1] - b[1]); }

bool joinableStreet(const Street &s) {
    return !s.ring && s.points.size() >= 2 && dist(s.points.front(), s.points.back()) > 0.2f;
}

using Cell = std::pair<int64_t, int64_t>;

// Cells of any real coordinate, held inside int64 (a file's reals may be as large as a float).
int64_t cellIndex(double v, double size) { return int64_t(std::clamp(std::floor(v / size), -4e18, 4e18)); }

Cell cellOf(const Point &p, float size) { return {cellIndex(p[0], size), cellIndex(p[1], size)}; }

// A real's bits, −0 and +0 as one: equal keys for equal points, an order even for a NaN.
uint32_t bitsOf(float v) {
    uint32_t u;
    std::memcpy(&u, &v, 4);
    return v == 0 ? 0u : u;
}

} // namespace

namespace chain {

std::vector<Street> joined(std::vector<Street> streets) {
    const size_t ends = streets.size() * 2;
    auto point = [&](size_t e) -> const Point & {
        const Street &s = streets[e / 2];
        return e % 2 ? s.points.back() : s.points.front();
    };
    // Ends by kind and 0.1 m cell. Two ends in one cell lie less than 0.15 m apart, so a cell of
    // three settles each of its ends at once (two others within 0.2 m), and a crowded cell is only
    // scanned from the few ends of the light cells around it: the work grows with the number of
    // streets, not with its square, however many ends a file puts in one place.
    using KindCell = std::tuple<uint8_t, int64_t, int64_t>;
    auto keyOf = [&](size_t e) {
        const Cell c = cellOf(point(e), 0.1f);
        return KindCell {streets[e / 2].kind, c.first, c.second};
    };
    std::map<KindCell, std::vector<size_t>> grid;
    for (size_t e = 0; e < ends; ++e)
        if (!streets[e / 2].points.empty()) grid[keyOf(e)].push_back(e);

    std::vector<std::optional<size_t>> partner(ends);
    bool any = false;
    for (size_t e = 0; e < ends; ++e) {
        const Street &si = streets[e / 2];
        if (!joinableStreet(si)) continue;
        const KindCell key = keyOf(e);
        if (grid.at(key).size() >= 3) continue;
        const auto [kind, cx, cz] = key;
        std::optional<size_t> found;
        int near = 0;
        // Ends within 0.2 m lie at most two cells away; a second one settles the end.
        for (int64_t dx = -2; dx <= 2 && near < 2; ++dx)
            for (int64_t dz = -2; dz <= 2 && near < 2; ++dz) {
                auto it = grid.find({kind, cx + dx, cz + dz});
                if (it == grid.end()) continue;
                for (size_t p : it->second) {
                    if (p == e || !(dist(point(p), point(e)) < 0.2f)) continue;
                    found = p;
                    if (++near == 2) break;
                }
            }
        if (near != 1) continue;
        const Street &sj = streets[*found / 2];
        if (*found / 2 == e / 2 || !joinableStreet(sj) || !(std::fabs(si.width - sj.width) < 0.01f)) continue;
        partner[e] = found;
        any = true;
    }
    if (!any) return streets;

    std::vector<bool> visited(streets.size(), false);
    std::vector<std::pair<size_t, Street>> chains;
    auto run = [&](size_t m) {
        size_t u = m / 2;
        Street out;
        out.width = streets[u].width;
        out.ring = streets[u].ring;
        out.kind = streets[u].kind;
        size_t lowest = u;
        for (;;) {
            visited[u] = true;
            lowest = std::min(lowest, u);
            const Points &pts = streets[u].points;
            const bool forward = m % 2 == 0;
            for (size_t k = 0; k < pts.size(); ++k) {
                if (k == 0 && !out.points.empty()) continue; // the joint
                out.points.push_back(forward ? pts[k] : pts[pts.size() - 1 - k]);
            }
            const size_t f = m ^ 1;
            if (partner[f] && !visited[*partner[f] / 2]) {
                m = *partner[f];
                u = m / 2;
                continue;
            }
            break;
        }
        chains.push_back({lowest, std::move(out)});
    };
    for (size_t e = 0; e < ends; ++e)
        if (!partner[e] && !visited[e / 2]) run(e);
    for (size_t e = 0; e < ends; ++e)
        if (!visited[e / 2]) run(e);
    std::sort(chains.begin(), chains.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<Street> result;
    result.reserve(chains.size());
    for (auto &c : chains) result.push_back(std::move(c.second));
    return result;
}

std::vector<Ring> ringCircles(const std::vector<Street> &streets) {
    std::vector<std::pair<Points, bool>> closed, open;
    std::vector<const Points *> pieces;
    for (const Street &s : streets) {
        if (!s.ring || s.points.size() < 2) continue;
        if (s.points.front() == s.points.back()) closed.push_back({s.points, true});
        else pieces.push_back(&s.points);
    }
    std::vector<bool> used(pieces.size(), false);
    // The open pieces grouped by their exact first point, each group in street order. The next
    // piece of a chain is the first unused one of any group that starts near enough, so a file
    // that repeats one piece thousands of times costs a pass over its few distinct starts per
    // step, not over every copy.
    std::map<std::pair<uint32_t, uint32_t>, size_t> groupOf;
    std::vector<Point> starts;
    std::vector<std::vector<size_t>> members;
    std::vector<size_t> firstUnused;
    for (size_t j = 0; j < pieces.size(); ++j) {
        const Point &f = pieces[j]->front();
        auto [it, fresh] = groupOf.emplace(std::pair {bitsOf(f[0]), bitsOf(f[1])}, starts.size());
        if (fresh) {
            starts.push_back(f);
            members.emplace_back();
            firstUnused.push_back(0);
        }
        members[it->second].push_back(j);
    }
    auto nextAfter = [&](const Point &end) -> std::optional<size_t> {
        std::optional<size_t> best;
        for (size_t g = 0; g < starts.size(); ++g) {
            if (!(dist(starts[g], end) < 0.5f)) continue;
            size_t &k = firstUnused[g];
            while (k < members[g].size() && used[members[g][k]]) ++k;
            if (k < members[g].size() && (!best || members[g][k] < *best)) best = members[g][k];
        }
        return best;
    };
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (used[i]) continue;
        used[i] = true;
        Points chain = *pieces[i];
        while (const auto j = nextAfter(chain.back())) {
            used[*j] = true;
            chain.insert(chain.end(), pieces[*j]->begin() + 1, pieces[*j]->end());
        }
        const bool isClosed = chain.size() >= 3 && dist(chain.front(), chain.back()) < 0.5f;
        open.push_back({std::move(chain), isClosed});
    }
    closed.insert(closed.end(), std::make_move_iterator(open.begin()), std::make_move_iterator(open.end()));

    std::vector<Ring> out;
    for (size_t idx = 0; idx < closed.size(); ++idx) {
        const Points &p = closed[idx].first;
        if (p.size() <= 3) continue;
        if (closed[idx].second) {
            double cx = 0, cz = 0;
            const size_t n = p.size() - 1;
            for (size_t k = 1; k <= n; ++k) cx += p[k][0], cz += p[k][1];
            cx /= n;
            cz /= n;
            double r = 0;
            for (size_t k = 1; k <= n; ++k) r += std::hypot(p[k][0] - cx, p[k][1] - cz);
            out.push_back({{float(cx), float(cz)}, float(r / n)});
            continue;
        }
        const double n = double(p.size());
        double mx = 0, mz = 0;
        for (const Point &q : p) mx += q[0], mz += q[1];
        mx /= n;
        mz /= n;
        double suu = 0, svv = 0, suv = 0, suuu = 0, svvv = 0, suvv = 0, svuu = 0;
        for (const Point &q : p) {
            const double du = q[0] - mx, dv = q[1] - mz;
            suu += du * du;
            svv += dv * dv;
            suv += du * dv;
            suuu += du * du * du;
            svvv += dv * dv * dv;
            suvv += du * dv * dv;
            svuu += du * du * dv;
        }
        const double A = (suuu + suvv) / 2, B = (svvv + svuu) / 2, det = suu * svv - suv * suv;
        if (std::fabs(det) < 0.000001) continue;
        const double cu = (A * svv - B * suv) / det, cv = (B * suu - A * suv) / det;
        out.push_back({{float(mx + cu), float(mz + cv)}, float(std::sqrt((suu + svv) / n + cu * cu + cv * cv))});
    }
    return out;
}

} // namespace chain

namespace clear {

std::vector<Tree> offStreets(std::vector<Tree> trees, const std::vector<Street> &streets) {
    if (trees.empty() || streets.empty()) return trees;
    // Each segment listed in the 16 m cells its box (grown by h + 0.8 m) covers, and a tree tested
    // against the segments of its own cell: a segment near enough always covers the tree's cell,
    // so this is the same as testing the tree against every segment near it. The trees are put in
    // the grid instead, and a segment whose box spans more cells than there are trees visits the
    // trees directly, so a stretched segment cannot make the work grow without bound.
    // A file may crowd tens of thousands of trees and segments into one cell, where each segment
    // would test each tree: an xz file of a few hundred bytes unpacks to that by repeating one
    // record. Trees that stand on the same spot and clear alike are tested once for all (the grid
    // holds one of each), and a segment met before is passed over. Past that, the clearing stops at
    // a budget of tests far above what a real file needs; the trees not yet cleared then stay.
    using Spot = std::tuple<uint32_t, uint32_t, bool>;
    std::map<Spot, size_t> firstAt;
    std::vector<size_t> same(trees.size());
    std::map<Cell, std::vector<size_t>> grid;
    for (size_t i = 0; i < trees.size(); ++i) {
        const Tree &t = trees[i];
        auto [it, fresh] = firstAt.emplace(Spot {bitsOf(t.position[0]), bitsOf(t.position[1]), t.kind == 2}, i);
        same[i] = it->second;
        if (fresh) grid[cellOf(t.position, 16.0f)].push_back(i);
    }
    std::vector<bool> removed(trees.size(), false);
    uint64_t segments = 0;
    for (const Street &s : streets)
        if (s.kind != 2 && s.points.size() >= 2) segments += s.points.size() - 1;
    const uint64_t budget = 1024 * (uint64_t(trees.size()) + segments) + (uint64_t(1) << 26);
    uint64_t work = 0;
    using Segment = std::array<uint32_t, 5>;
    std::set<Segment> seen;
    auto test = [&](size_t i, const Point &a, const Point &b, float h) {
        ++work;
        if (removed[i]) return;
        const Tree &t = trees[i];
        const float ex = b[0] - a[0], ez = b[1] - a[1];
        float u = ((t.position[0] - a[0]) * ex + (t.position[1] - a[1]) * ez) / std::max(ex * ex + ez * ez, 0.000001f);
        u = std::clamp(u, 0.0f, 1.0f);
        const float d = std::hypot(t.position[0] - (a[0] + u * ex), t.position[1] - (a[1] + u * ez));
        if (d < h + (t.kind == 2 ? 0.8f : 0.4f)) removed[i] = true;
    };
    for (const Street &s : streets) {
        if (s.kind == 2 || s.points.size() < 2) continue;
        const float h = s.width * 0.5f;
        for (size_t k = 0; k + 1 < s.points.size() && work <= budget; ++k) {
            const Point &a = s.points[k], &b = s.points[k + 1];
            if (!seen.insert(Segment {bitsOf(a[0]), bitsOf(a[1]), bitsOf(b[0]), bitsOf(b[1]), bitsOf(h)}).second) continue;
            const double g = double(h) + 0.8;
            const int64_t lx = cellIndex(std::min(a[0], b[0]) - g, 16), hx = cellIndex(std::max(a[0], b[0]) + g, 16);
            const int64_t lz = cellIndex(std::min(a[1], b[1]) - g, 16), hz = cellIndex(std::max(a[1], b[1]) + g, 16);
            // A width below −1.6 m shrinks the box instead of growing it: it may cover no cell in one
            // direction and billions in the other, and no tree lies nearer than a negative distance.
            if (hx < lx || hz < lz) continue;
            const double cells = (double(hx) - double(lx) + 1) * (double(hz) - double(lz) + 1);
            if (cells > double(trees.size())) {
                work += trees.size();
                for (size_t i = 0; i < trees.size(); ++i) {
                    if (same[i] != i) continue;
                    const Cell c = cellOf(trees[i].position, 16.0f);
                    if (c.first >= lx && c.first <= hx && c.second >= lz && c.second <= hz) test(i, a, b, h);
                }
                continue;
            }
            for (int64_t x = lx; x <= hx; ++x)
                for (int64_t z = lz; z <= hz; ++z) {
                    ++work;
                    auto it = grid.find({x, z});
                    if (it == grid.end()) continue;
                    for (size_t i : it->second) test(i, a, b, h);
                }
        }
    }
    std::vector<Tree> kept;
    kept.reserve(trees.size());
    for (size_t i = 0; i < trees.size(); ++i)
        if (!removed[same[i]]) kept.push_back(trees[i]);
    return kept;
}

} // namespace clear
} // namespace vw::scenery
