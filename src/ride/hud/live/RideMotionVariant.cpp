/*
 * Packs the pause and the distance glide of a ride's motion into a QVariant and unpacks them
 * again, taking either the typed value or a plain map.
 */
#include "ride/hud/live/RideMotionVariant.h"

#include <QVariantMap>

namespace tarvik {

QVariant RideMotionVariant::toVariant(const RideMotion& m)
{
    // Only what the gliding views follow, so that a model's value changes only when that does.
    RideMotion shown;
    shown.paused = m.paused;
    shown.distance = m.distance;
    return QVariant::fromValue(RideMotionValue {shown});
}

std::optional<RideMotion> RideMotionVariant::fromVariant(const QVariant& value)
{
    // An exact type match comes first, so a typed value is returned whole without the map
    // conversion below.
    if (value.metaType() == QMetaType::fromType<RideMotionValue>())
        return value.value<RideMotionValue>().motion;
    const QVariantMap map = value.toMap();
    if (!value.isValid() || value.isNull() || map.isEmpty())
        return std::nullopt;
    RideMotion m;
    m.paused = map.value(QStringLiteral("paused")).toBool();
    const QVariantMap d = map.value(QStringLiteral("distance")).toMap();
    // Without a distance object the tween stays unset; a key missing inside it reads as 0.
    if (!d.isEmpty())
        m.distance = RideTween {d.value(QStringLiteral("from")).toDouble(), d.value(QStringLiteral("to")).toDouble(),
                                Date(d.value(QStringLiteral("start")).toDouble())};
    return m;
}

} // namespace tarvik
