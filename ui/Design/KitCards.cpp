/*
 * Hands the shared card style to QML, with its colours resolved for the light or dark appearance
 * and converted to QColor.
 */
#include "KitCards.h"

#include "KitColor.h"

#include "design/VelmoraMetricCard.h"

namespace tarvik {

qreal KitCards::radius(qreal requested) const
{
    return VelmoraCardStyle::cornerRadius(requested);
}

QColor KitCards::hairline(bool dark) const
{
    return toQColor(VelmoraCardStyle::hairline(), dark);
}

QColor KitCards::shadow(bool dark) const
{
    return toQColor(VelmoraCardStyle::shadow(), dark);
}

} // namespace tarvik
