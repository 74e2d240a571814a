#include "ride/hud/live/RideMotionVariant.h"

namespace tarvik {

QVariantMap RideMotionVariant::toVariant(const RideMotion& m)
{
    QVariantMap out {{QStringLiteral("paused"), m.paused}};
    if (m.distance)
        out.insert(QStringLiteral("distance"),
                   QVariantMap {{QStringLiteral("from"), m.distance->from},
                                {QStringLiteral("to"), m.distance->to},
                                {QStringLiteral("start"), m.distance->start.secondsSinceReferenceDate()}});
    return out;
}

std::optional<RideMotion> RideMotionVariant::fromVariant(const QVariant& value)
{
    const QVariantMap map = value.toMap();
    if (!value.isValid() || value.isNull() || map.isEmpty())
        return std::nullopt;
    RideMotion m;
    m.paused = map.value(QStringLiteral("paused")).toBool();
    const QVariantMap d = map.value(QStringLiteral("distance")).toMap();
    if (!d.isEmpty())
        m.distance = RideTween {d.value(QStringLiteral("from")).toDouble(), d.value(QStringLiteral("to")).toDouble(),
                                Date(d.value(QStringLiteral("start")).toDouble())};
    return m;
}

} // namespace tarvik
