#pragma once

#include "ride/analysis/RideSeries.h"
#include "ride/courses/ClimbEffort.h"
#include "ride/engine/RideRecord.h"

#include <optional>
#include <vector>

namespace tarvik {

// The GPS trace of a finished ride for the ride page's map: every positioned second for exact
// look-ups, a thinned copy for drawing, the box around it, the lit stretches and the climbs.
// Distances use a flat earth, good at ride scale.
struct RideTrack {
    struct Point {
        int second = 0;
        double lat = 0;
        double lon = 0;
        bool operator==(const Point&) const = default;
    };
    struct Bounds {
        double south = 0, west = 0, north = 0, east = 0;
        static std::optional<Bounds> of(const std::vector<Point>& points);
        Bounds padded(double fraction, double minimumMeters) const;
        bool operator==(const Bounds&) const = default;
    };
    struct ClimbMark {
        Climb climb;
        RideSecondRange range;
        bool operator==(const ClimbMark&) const = default;
    };

    std::vector<Point> points;
    std::vector<Point> drawn;
    Bounds bounds;

    // None without at least two positions or when they all lie within 30 m.
    static std::optional<RideTrack> make(const std::vector<RideRecord>& records);
    static std::vector<Point> thinned(const std::vector<Point>& points, double spacing, int limit);
    static std::vector<RideSecondRange> tidy(std::vector<RideSecondRange> ranges, int length, int maxSegments);
    static std::vector<ClimbMark> climbMarks(std::vector<ClimbEffort> efforts);
    static double distance(double lat1, double lon1, double lat2, double lon2, double cosLatitude);

    std::vector<Point> slice(RideSecondRange range) const;
    std::vector<std::vector<Point>> segments(const std::vector<RideSecondRange>& ranges, int maxSegments) const;
    std::optional<Point> point(int second) const;
    std::optional<int> nearestSecond(double lat, double lon, double within, std::optional<int> near) const;
    bool endsMeet() const;

    bool operator==(const RideTrack&) const = default;
};

} // namespace tarvik
