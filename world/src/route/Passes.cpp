/*
 * Levels heights where the route runs along itself again. A grid over x and z lets apply find
 * points that are close and nearly parallel to a part of the route at least 16 points away, and it
 * stores a height correction A and a weight B for each. Then merge carries the corrections along
 * the route in both directions, and the last loop blends the two results. Heights change in that
 * loop alone, so each correction is worked out from the input heights.
 */
#include "route/Passes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>

namespace vw::route::passes {
namespace {

float S(float u) {
    u = std::clamp(u, 0.0f, 1.0f);
    return u * u * (3 - 2 * u);
}

} // namespace

std::vector<Reach> merge(size_t n, const std::vector<float> &A, const std::vector<float> &B,
                         const std::vector<size_t> &order) {
    std::vector<Reach> out(n);
    bool started = false;
    float value = 0;
    size_t since = 0;
    for (size_t raw : order) {
        const size_t k = raw % n;
        if (B[k] >= 0.5f) {
            started = true;
            value = A[k];
            since = 0;
            out[k] = {A[k], 0};
            continue;
        }
        // Points ahead of the first mark have nothing to carry; if never reached they keep the
        // largest float as steps, which apply turns into weight 0.
        if (!started) continue;
        ++since;
        if (float(since) < out[k].steps) out[k] = {value, float(since)};
    }
    return out;
}

void apply(std::vector<Vec3> &p, bool isLoop) {
    const size_t n = p.size();
    if (n < 2) return;
    std::map<std::pair<int32_t, int32_t>, std::vector<uint32_t>> cells;
    // Cells of 10 m exceed the 7.6 m search radius, so the 3 by 3 block around a point holds every
    // candidate.
    auto cellOf = [](const Vec3 &q) { return std::pair<int32_t, int32_t> {int32_t(std::floor(q.x / 10)), int32_t(std::floor(q.z / 10))}; };
    for (size_t i = 0; i < n; ++i) cells[cellOf(p[i])].push_back(uint32_t(i));
    std::vector<std::pair<float, float>> t(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t a = isLoop ? (i + n - 1) % n : (i == 0 ? 0 : i - 1);
        const size_t b = isLoop ? (i + 1) % n : std::min(i + 1, n - 1);
        const float dx = p[b].x - p[a].x, dz = p[b].z - p[a].z, inv = 1 / std::hypot(dx, dz);
        // Coinciding neighbours leave a zero tangent, whose dot product of 0 fails the 0.8 test,
        // so such a point never pairs.
        t[i] = (inv > 0 && std::isfinite(inv)) ? std::pair {dx * inv, dz * inv} : std::pair {0.0f, 0.0f};
    }
    std::vector<float> A(n, 0), B(n, 0);
    for (size_t i = 0; i < n; ++i) {
        std::vector<std::pair<uint32_t, float>> found;
        const auto [cx, cz] = cellOf(p[i]);
        for (int32_t ox = -1; ox <= 1; ++ox)
            for (int32_t oz = -1; oz <= 1; ++oz) {
                const auto it = cells.find({cx + ox, cz + oz});
                if (it == cells.end()) continue;
                for (uint32_t j : it->second) {
                    size_t sep = i > j ? i - j : j - i;
                    if (isLoop) sep = std::min(sep, n - sep);
                    if (sep < 16) continue;
                    const float d = std::hypot(p[i].x - p[j].x, p[i].z - p[j].z);
                    if (!(d < 7.6f)) continue;
                    if (std::fabs(t[i].first * t[j].first + t[i].second * t[j].second) < 0.8f) continue;
                    found.push_back({j, d});
                }
            }
        if (found.empty()) continue;
        std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        float sum = p[i].y, weight = 0;
        size_t clusters = 0;
        // Sorted indexes less than 4 apart count as one pass: 40, 41, 43, 50 make two clusters,
        // and each adds the height of its nearest point.
        for (size_t k = 0; k < found.size();) {
            size_t best = k, e = k + 1;
            while (e < found.size() && found[e].first - found[e - 1].first < 4) {
                if (found[e].second < found[best].second) best = e;
                ++e;
            }
            sum += p[found[best].first].y;
            // The weight is 1 up to 5 m, 0.5 at 6.3 m and 0 at 7.6 m, so the later 0.5 threshold
            // marks points within about 6.3 m.
            weight = std::max(weight, 1 - S((found[best].second - 5) / 2.6f));
            ++clusters;
            k = e;
        }
        A[i] = sum / float(1 + clusters) - p[i].y;
        B[i] = weight;
    }
    std::vector<size_t> forward, backward;
    // On a loop the second lap carries a correction across the seam to points met before the first
    // mark.
    const size_t laps = isLoop ? 2 : 1;
    for (size_t k = 0; k < laps * n; ++k) forward.push_back(k);
    backward.assign(forward.rbegin(), forward.rend());
    const auto F = merge(n, A, B, forward), R = merge(n, A, B, backward);
    for (size_t k = 0; k < n; ++k) {
        if (B[k] >= 0.5f) {
            p[k].y += A[k];
            continue;
        }
        const float wF = 1 - S(F[k].steps / 75), wR = 1 - S(R[k].steps / 75);
        if (wF + wR > 0) {
            // Dividing by the step count lets the nearer mark dominate between two shared
            // stretches; a side 75 or more steps away has weight 0 and drops out.
            const float aF = wF / (F[k].steps + 1), aR = wR / (R[k].steps + 1);
            const float v = (aF * F[k].value + aR * R[k].value) / (aF + aR);
            p[k].y += std::max(wF, wR) * v;
        }
    }
}

} // namespace vw::route::passes
