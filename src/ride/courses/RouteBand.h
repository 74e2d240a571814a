#pragma once

namespace tarvik {

// One slice of a course for the band strip: where it runs and the course elevations at its ends.
struct RouteBand {
    double fromMeters = 0;
    double toMeters = 0;
    double fromElevation = 0;
    double toElevation = 0;

    bool operator==(const RouteBand&) const = default;
};

} // namespace tarvik
