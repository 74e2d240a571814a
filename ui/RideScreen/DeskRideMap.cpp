/*
 * Gives QML the map's label and a course made by formula. The course is walked step by step: each
 * point is stored first, then the bearing swings and the position moves on along it.
 */
#include "DeskRideMap.h"

#include "DeskFollowMapView.h"

#include "foundation/TextFormat.h"
#include "ride/courses/RouteCatalog.h"

#include <cmath>
#include <numbers>

namespace tarvik {

QString DeskRideMap::label(const QString& routeID, double lapDistanceMeters) const
{
    const std::string name = RouteCatalog::displayName(routeID.toStdString());
    // NaN and infinity become 0, since casting them to an integer is undefined; 1234.9 becomes
    // 1234.
    const double whole = std::isfinite(lapDistanceMeters) ? std::trunc(lapDistanceMeters) : 0;
    return QString::fromStdString(formatText("Map of %@, %lld metres in", name, static_cast<long long>(whole)));
}

QVariant DeskRideMap::galleryRoute() const
{
    Route route;
    route.id = "gallery";
    route.name = "Gallery loop";
    route.lengthMeters = 12000;
    // 1201 points make 1200 steps of 10 m over 12000 m; the step length below has to match.
    const int count = 1201;
    double lat = 46.05;
    double lon = 14.5;
    double bearing = 20;
    for (int i = 0; i < count; ++i) {
        const double d = route.lengthMeters * i / (count - 1);
        // Runs between -0.13 and 0.09.
        const double grade = 0.11 * std::sin(d / 1300.0) - 0.02;
        route.points.push_back({d, lat, lon, 300 + 80 * std::sin(d / 1300.0), grade});
        bearing += 2.2 * std::sin(d / 700.0);
        const double b = bearing * std::numbers::pi / 180;
        lat += 10 * std::cos(b) / 110540;
        // A degree of longitude shrinks with the cosine of the latitude.
        lon += 10 * std::sin(b) / (111320 * std::cos(lat * std::numbers::pi / 180));
    }
    return QVariant::fromValue(route);
}

} // namespace tarvik
