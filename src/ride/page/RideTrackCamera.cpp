/*
 * Maps between coordinates and view points for a camera held as a centre and two spans in degrees.
 * point() and coordinate() are inverses built on the one scale of metersPerPoint(), so they must
 * change together. Panning and zooming find the coordinate under a view point and return a new
 * camera.
 */
#include "ride/page/RideTrackCamera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tarvik {

namespace {

constexpr double metersPerLatitude = 110540;
constexpr double metersPerLongitude = 111320;

double cosDegrees(double degrees)
{
    return std::cos(degrees * std::numbers::pi / 180);
}

} // namespace

RideTrackCamera RideTrackCamera::of(const RideTrack::Bounds& b)
{
    const auto p = b.padded(0.16, 400);
    return {(p.south + p.north) / 2, (p.west + p.east) / 2, p.north - p.south, p.east - p.west};
}

// A selection without a drawable slice has no bounds and falls through to the whole track.
RideTrackCamera RideTrackCamera::framing(const RideTrack& track, const std::optional<RideSecondRange>& selection)
{
    if (selection) {
        const auto slice = track.slice(*selection);
        if (const auto bounds = RideTrack::Bounds::of(slice))
            return of(*bounds);
    }
    return of(track.bounds);
}

// The larger of the two scales serves both axes, so both spans fit and the map is not stretched.
// The minimums keep an empty view or span from causing a division by zero.
double RideTrackCamera::metersPerPoint(double width, double height) const
{
    const double tall = latitudeSpan * metersPerLatitude / std::max(height, 1.0);
    const double wide = longitudeSpan * metersPerLongitude * cosDegrees(latitude) / std::max(width, 1.0);
    return std::max({tall, wide, 1e-6});
}

RideTrackCamera::Point RideTrackCamera::point(double lat, double lon, double width, double height) const
{
    const double m = metersPerPoint(width, height);
    return {width / 2 + (lon - longitude) * metersPerLongitude * cosDegrees(latitude) / m,
            height / 2 - (lat - latitude) * metersPerLatitude / m};
}

RideTrackCamera::Coordinate RideTrackCamera::coordinate(double x, double y, double width, double height) const
{
    const double m = metersPerPoint(width, height);
    return {latitude - (y - height / 2) * m / metersPerLatitude,
            longitude + (x - width / 2) * m / (metersPerLongitude * cosDegrees(latitude))};
}

RideTrackCamera RideTrackCamera::panned(double dx, double dy, double width, double height) const
{
    // Dragging right brings the ground from the left to the centre, so the offset is subtracted.
    const auto c = coordinate(width / 2 - dx, height / 2 - dy, width, height);
    RideTrackCamera out = *this;
    // Staying short of the poles keeps the cosine in coordinate() away from zero.
    out.latitude = std::clamp(c.lat, -85.0, 85.0);
    out.longitude = c.lon;
    return out;
}

RideTrackCamera RideTrackCamera::zoomed(double factor, double x, double y, double width, double height) const
{
    // Written this way round so that NaN is refused as well. A factor of 2 halves the spans.
    if (!(factor > 0))
        return *this;
    const auto anchor = coordinate(x, y, width, height);
    RideTrackCamera out = *this;
    out.latitudeSpan = std::clamp(latitudeSpan / factor, 1e-5, 90.0);
    out.longitudeSpan = std::clamp(longitudeSpan / factor, 1e-5, 180.0);
    // Keep the anchor under the same view point; the scale east follows the centre's latitude,
    // so a few rounds settle it.
    for (int round = 0; round < 4; ++round) {
        const auto moved = out.coordinate(x, y, width, height);
        out.latitude += anchor.lat - moved.lat;
        out.longitude += anchor.lon - moved.lon;
    }
    return out;
}

// t is not clamped; 0 gives a and 1 gives b.
RideTrackCamera RideTrackCamera::between(const RideTrackCamera& a, const RideTrackCamera& b, double t)
{
    const auto mix = [t](double x, double y) { return x + (y - x) * t; };
    return {mix(a.latitude, b.latitude), mix(a.longitude, b.longitude), mix(a.latitudeSpan, b.latitudeSpan),
            mix(a.longitudeSpan, b.longitudeSpan)};
}

// Only the map is rounded and the other part takes the rest: 1000 wide with a share of 0.6 and
// spacing 20 gives 392 and 588.
RideTrackCamera::Split RideTrackCamera::split(double width, double share, double spacing)
{
    const double map = std::round(share * (width - spacing));
    return {width - spacing - map, map};
}

} // namespace tarvik
