/*
 * Finds ramps in a list of targets with one entry per second. Equal neighbours are first gathered
 * into stairs; a series of stairs that keeps rising or falling close to one straight line then
 * becomes a ramp. find tries each stair as a start and, after a ramp, goes on from the stair that
 * ended it, so one plateau can close a ramp and open the next. Range ends are exclusive
 * throughout.
 */
#include "ride/analysis/RideRamps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tarvik {

// Seconds without a target compare equal to each other and form stairs too. 100, 100, none, 120
// gives the stairs 0 to 2, 2 to 3 and 3 to 4.
std::vector<RideRamps::Stair> RideRamps::stairs(const std::vector<std::optional<int>>& targets)
{
    std::vector<Stair> out;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (!out.empty() && out.back().value == targets[i])
            out.back().end = static_cast<int>(i) + 1;
        else
            out.push_back({targets[i], static_cast<int>(i), static_cast<int>(i) + 1});
    }
    return out;
}

std::optional<std::pair<RideRamps::Ramp, std::size_t>> RideRamps::ramp(const std::vector<Stair>& stairs, std::size_t a)
{
    if (a + 1 >= stairs.size())
        return std::nullopt;
    // A step must be 1 W, or the stair must last a single second, as on a ramp too steep to show
    // every watt. The values are dereferenced unchecked, so both uses test them first. The wider
    // type keeps the subtraction from overflowing.
    const auto stepOK = [&](std::size_t j) {
        return std::abs(static_cast<long long>(*stairs[j + 1].value) - *stairs[j].value) == 1 || stairs[j].length() == 1;
    };
    if (!stairs[a].value || !stairs[a + 1].value || *stairs[a].value == *stairs[a + 1].value || !stepOK(a))
        return std::nullopt;
    const bool rising = *stairs[a].value < *stairs[a + 1].value;
    const auto middle = [&](std::size_t j) { return (stairs[j].start + stairs[j].end - 1) / 2.0; };
    // The line is pinned to the middle of the second stair, because the first may be a long
    // plateau that says nothing about the slope. A stair from 10 to 14 covers seconds 10 to 13,
    // with its middle at 11.5.
    const double m = middle(a + 1);
    const double c = *stairs[a + 1].value;
    // The slopes still possible for the line; every stair that joins narrows this range.
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();

    std::size_t j = a + 1;
    std::size_t last = j;
    for (;; ++j) {
        if (j + 1 >= stairs.size()) {
            last = j; // the last stair is never joined
            break;
        }
        const Stair& s = stairs[j];
        const Stair& next = stairs[j + 1];
        bool joins = s.value && next.value && (rising ? *next.value > *s.value : *next.value < *s.value) && s.length() <= 60 && stepOK(j);
        if (joins) {
            // A line through (m, c) must stay within 1 W of the stair at its first and last second.
            double lo = low;
            double hi = high;
            for (double t : {static_cast<double>(s.start), static_cast<double>(s.end - 1)}) {
                // The pinned point itself allows any slope, and would divide by zero.
                if (t == m)
                    continue;
                const double dt = t - m;
                // With 100 W pinned at second 10, a 103 W stair at second 13 allows slopes from
                // 2/3 to 4/3 W per second. Before the pinned point the two bounds swap, hence the
                // min and max below.
                const double a1 = (*s.value - c - 1) / dt;
                const double a2 = (*s.value - c + 1) / dt;
                lo = std::max(lo, std::min(a1, a2));
                hi = std::min(hi, std::max(a1, a2));
            }
            joins = lo <= hi;
            if (joins) {
                low = lo;
                high = hi;
            }
        }
        if (!joins) {
            last = j;
            break;
        }
    }
    const std::size_t L = last;
    // At least two stairs must lie between the end stairs, and they must span 15 s or more. The
    // first condition also keeps the two middles below apart, so the slope's divisor is not zero.
    if (L < a + 3 || stairs[L].start - stairs[a + 1].start < 15)
        return std::nullopt;
    const double slope = (*stairs[L - 1].value - c) / (middle(L - 1) - m);
    if (slope == 0 || !std::isfinite(slope))
        return std::nullopt;
    const double magnitude = std::abs(slope);
    // At 0.25 W per second a step lasts 4 s and half of one 2 s. A 300 s plateau before the ramp
    // then gives up only its last 2 s, while an end stair of 5 s or less is taken whole.
    const double step = std::ceil(1.0 / magnitude);
    const double half = std::round(0.5 / magnitude);
    // The ramp takes about half a step of the plateaus at its ends.
    double lower = stairs[a].start;
    if (stairs[a].length() > step + 1)
        lower = std::max<double>(stairs[a].start, stairs[a + 1].start - half);
    double upper = stairs[L].end;
    if (stairs[L].length() > step + 1)
        upper = std::min<double>(stairs[L].start + half, stairs[L].end);
    if (upper <= lower)
        upper = lower + 1;
    return std::pair {Ramp {{static_cast<int>(lower), static_cast<int>(upper)}, rising}, L};
}

std::vector<RideRamps::Ramp> RideRamps::find(const std::vector<std::optional<int>>& targets)
{
    const auto all = stairs(targets);
    std::vector<Ramp> out;
    if (all.size() < 2)
        return out;
    std::size_t a = 0;
    int previousEnd = 0;
    while (a + 1 < all.size()) {
        const auto found = ramp(all, a);
        if (!found) {
            ++a;
            continue;
        }
        Ramp r = found->first;
        // Two ramps meeting at a short peak may both claim its stair whole. The earlier one keeps
        // it, and the later starts where that ended, or is dropped if nothing remains.
        r.range.start = std::max(r.range.start, previousEnd);
        if (r.range.start < r.range.end) {
            out.push_back(r);
            previousEnd = r.range.end;
        }
        // The closing stair is at least three past a, so the search always moves forward.
        a = found->second;
    }
    return out;
}

} // namespace tarvik
