/*
 * Picks one rideable course at random on construction and prepares its name and line for drawing.
 * The constructor loads the route and hands it to outline, which works from its argument alone. An
 * empty catalogue or a failed load ends construction without an error.
 */
#include "DesktopLiveCourseLogic.h"

#include "ride/courses/Route.h"
#include "ride/courses/RouteCatalog.h"

#include <QPointF>
#include <QRandomGenerator>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace tarvik {

DesktopLiveCourseLogic::DesktopLiveCourseLogic(QObject* parent) : QObject(parent)
{
    const auto ids = RouteCatalog::rideableIDs();
    if (ids.empty())
        return;
    auto it = ids.begin();
    // bounded(n) gives 0 to n - 1, so the iterator stops short of the end.
    std::advance(it, QRandomGenerator::global()->bounded(static_cast<int>(ids.size())));
    try {
        const Route route = RouteCatalog::load(*it);
        id = QString::fromStdString(route.id);
        displayName = QString::fromStdString(RouteCatalog::displayName(route.id));
        line = outline(route);
    } catch (const std::exception&) {
        // No course on show: no pill, no line.
    }
}

QVariantList DesktopLiveCourseLogic::outline(const Route& route)
{
    if (route.points.size() < 2)
        return {};
    const double midLat = route.points.front().lat * M_PI / 180;
    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    std::vector<QPointF> flat;
    flat.reserve(route.points.size());
    for (const auto& p : route.points) {
        // One cosine, from the first point, scales all longitudes; latitude is negated because y
        // grows downwards.
        const QPointF q(p.lon * std::cos(midLat), -p.lat);
        minX = std::min(minX, q.x());
        maxX = std::max(maxX, q.x());
        minY = std::min(minY, q.y());
        maxY = std::max(maxY, q.y());
        flat.push_back(q);
    }
    // The 1e-12 keeps the divisions below off zero when all points coincide.
    const double side = std::max({maxX - minX, maxY - minY, 1e-12});
    // Centres the shorter side: 0.02 wide and 0.01 high gives padY 0.005, so y runs from 0.25 to
    // 0.75.
    const double padX = (side - (maxX - minX)) / 2;
    const double padY = (side - (maxY - minY)) / 2;
    QVariantList out;
    // Enough points for a smooth line without drawing every course point.
    const std::size_t step = std::max<std::size_t>(1, flat.size() / 400);
    for (std::size_t i = 0; i < flat.size(); i += step)
        out.append(QVariantMap {{QStringLiteral("x"), (flat[i].x() - minX + padX) / side},
                                {QStringLiteral("y"), (flat[i].y() - minY + padY) / side}});
    return out;
}

} // namespace tarvik
