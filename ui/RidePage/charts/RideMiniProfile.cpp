/*
 * Turns a profile value into bars and a trace line through one geometry helper, then paints them
 * in item coordinates. Property changes meet in the one `changed` signal, which the constructor
 * ties to update(), so a repaint is scheduled rather than done at once. The geometry is worked out
 * anew while painting, so nothing derived has to be kept in step with the size or the profile.
 */
#include "RideMiniProfile.h"

#include "DeskRideInk.h"

#include "RideScreen/ChartTrace.h"

#include "ride/page/RideMiniProfileGeometry.h"
#include "ride/page/qt/RideMiniProfileData.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>

namespace tarvik {

RideMiniProfile::RideMiniProfile(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &RideMiniProfile::changed, this, [this] { update(); });
}

void RideMiniProfile::setProfile(const QVariant& value)
{
    data = value;
    emit changed();
}

void RideMiniProfile::paint(QPainter* painter)
{
    const double w = width();
    const double h = height();
    if (w <= 0 || h <= 0)
        return;
    const auto profile = data.value<RideMiniProfileData>();
    // Until the item is in a window there is no pixel ratio to ask for, so 1 is used.
    const double scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const auto g = RideMiniProfileGeometry::make(profile.trace, profile.zones, w, h, scale, onlyBlocks);
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, w, h), onlyBlocks ? 0 : 8, onlyBlocks ? 0 : 8);
    painter->setClipPath(clip);
    if (g.dashed) {
        // Dash lengths count in pen widths, so a pen of 1 gives 4 on and 3 off.
        QPen dash(dashInk, 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        dash.setDashPattern({4, 3});
        painter->setPen(dash);
        painter->drawLine(QPointF(0, g.baseline), QPointF(w, g.baseline));
        return;
    }
    painter->setPen(Qt::NoPen);
    for (const auto& bar : g.bars)
        painter->fillRect(QRectF(QPointF(bar.x0, bar.top), QPointF(bar.x1, h)), DeskRideInk::zone(bar.zone));
    if (onlyBlocks)
        return;
    QList<QList<QPointF>> lines;
    for (const auto& line : g.lines) {
        QList<QPointF> points;
        for (const auto& p : line)
            points.push_back(QPointF(p.x, p.y));
        lines.push_back(std::move(points));
    }
    drawChartTrace(*painter, lines, powerInk, 1.75, haloInk);
}

} // namespace tarvik
