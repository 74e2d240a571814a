#pragma once

#include "ride/page/RideTrack.h"

#include <optional>

namespace tarvik {

// The camera of the ride page's own track map (no tiles): a region of the earth, a centre and a
// span in degrees, fitted into a view so that the whole span shows, with an equirectangular
// projection scaled by the cosine of the centre's latitude. Converts between view points and
// coordinates and answers pans and zooms.
struct RideTrackCamera {
    double latitude = 0;
    double longitude = 0;
    double latitudeSpan = 0.01;
    double longitudeSpan = 0.01;

    // The region of padded bounds: the selection's slice when it has points, else the whole track.
    static RideTrackCamera framing(const RideTrack& track, const std::optional<RideSecondRange>& selection);
    static RideTrackCamera of(const RideTrack::Bounds& bounds);

    // Metres per view point for a view of that size.
    double metersPerPoint(double width, double height) const;
    struct Point {
        double x = 0, y = 0;
    };
    Point point(double lat, double lon, double width, double height) const;
    struct Coordinate {
        double lat = 0, lon = 0;
    };
    Coordinate coordinate(double x, double y, double width, double height) const;
    // Moves the region by a drag of (dx, dy) points.
    RideTrackCamera panned(double dx, double dy, double width, double height) const;
    // Zooms by `factor` (above 1 closer) keeping the coordinate under (x, y) in place.
    RideTrackCamera zoomed(double factor, double x, double y, double width, double height) const;
    // The way between two cameras at t in 0 … 1, for the animated moves.
    static RideTrackCamera between(const RideTrackCamera& from, const RideTrackCamera& to, double t);

    // The widths of the chart and of the map beside it: the map takes a share of the width less
    // the gap, rounded.
    struct Split {
        double content = 0;
        double map = 0;
    };
    static Split split(double width, double share = 1.0 / 3, double spacing = 16);
};

} // namespace tarvik
