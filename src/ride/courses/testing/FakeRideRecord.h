#pragma once

// Test support: the least ride record the climb and lap timing templates read, so their tests
// need no ride engine. Header only; never used by the library itself.

#include "ride/courses/Route.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tarvik::fakeride {

struct FakeSample {
    std::optional<int> powerWatts;
    std::optional<int> heartRateBPM;
    std::optional<double> cadenceRPM;
};
struct FakeCourseSample {
    double distanceMeters = 0;
};
struct FakeRecord {
    FakeSample sample;
    std::optional<FakeCourseSample> route;
};

// The last record whose distance steps back, or forward by more than 100 m (found by the
// templates through argument-dependent lookup, as the engine's own lineIndex is).
inline std::size_t lineIndex(const std::vector<FakeRecord>& records)
{
    std::size_t line = 0;
    std::optional<double> previous;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i].route)
            continue;
        const double d = records[i].route->distanceMeters;
        if (previous && (d < *previous || d > *previous + 100))
            line = i;
        previous = d;
    }
    return line;
}

inline Route course(double length, bool loop)
{
    Route route;
    route.lengthMeters = length;
    route.loop = loop;
    return route;
}

} // namespace tarvik::fakeride
