/*
 * Finds climbs in four steps: a grade over the last 100 m at each point, runs of points at 3 % or
 * more trimmed to their foot and top, joining of neighbouring runs until nothing more joins, and a
 * final test of steepness and gain. Runs hold point indices throughout; only the result holds
 * distances.
 */
#include "route/Climbs.h"

#include <algorithm>
#include <cmath>

namespace vw::route::climbs {

std::vector<Climb> climbs(const std::vector<double> &dist, const std::vector<double> &elev, double spacing) {
    const size_t n = std::min(dist.size(), elev.size());
    if (n < 3) return {};
    const size_t w = std::max<size_t>(1, size_t(std::llround(100 / std::max(spacing, 1.0))));
    std::vector<double> grade(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const size_t k = i - std::min(w, i);
        const double run = dist[i] - dist[k];
        grade[i] = run > 0 ? (elev[i] - elev[k]) / run : 0;
    }
    auto gradeOf = [&](size_t a, size_t b) {
        const double run = dist[b] - dist[a];
        return run > 0 ? (elev[b] - elev[a]) / run : 0.0;
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < n;) {
        if (grade[i] < 0.03) {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < n && grade[j] >= 0.03) ++j;
        // The grade looks back, so it passes 3 % late: with 10 m spacing and 8 % from 500 m on,
        // first at 540 m. The foot is therefore sought w points earlier as well, and the top
        // within the run, which outlasts the real summit.
        const size_t lo = i - std::min(w, i), hi = j - 1;
        size_t start = lo;
        for (size_t k = lo; k <= hi; ++k)
            if (elev[k] <= elev[start]) start = k; // the last of equal lows
        size_t end = start;
        for (size_t k = start; k <= hi; ++k)
            if (elev[k] > elev[end]) end = k; // the first of equal highs
        runs.push_back({start, end, gradeOf(start, end)});
        i = j;
    }
    for (bool merged = true; merged;) {
        merged = false;
        std::vector<Run> next;
        for (const Run &r : runs) {
            if (!next.empty()) {
                Run &p = next.back();
                if (elev[r.end] > elev[p.end]) {
                    double low = elev[p.end];
                    // A foot sought backwards may lie before the previous top; the range is then
                    // that top alone and the dip 0.
                    for (size_t k = p.end; k <= std::max(r.start, p.end); ++k) low = std::min(low, elev[k]);
                    const double allowed = std::clamp(0.25 * (elev[p.end] - elev[p.start]), 10.0, 30.0);
                    const double combined = gradeOf(p.start, r.end);
                    if (elev[p.end] - low <= allowed && combined >= std::max(0.75 * std::max(p.grade, r.grade), 0.03)) {
                        p.end = r.end;
                        p.grade = std::max(p.grade, r.grade);
                        merged = true;
                        continue;
                    }
                }
            }
            next.push_back(r);
        }
        runs = std::move(next);
    }
    std::vector<Climb> out;
    for (const Run &r : runs) {
        const double L = dist[r.end] - dist[r.start];
        if (!(L > 0)) continue;
        const double G = 100 * (elev[r.end] - elev[r.start]) / L;
        // L · G is 100 times the gain, so 8000 asks for 80 m of height.
        if (G >= 3 && L * G >= 8000) out.push_back({dist[r.start], dist[r.end]});
    }
    return out;
}

} // namespace vw::route::climbs
