#include "RideMiniProfile.h"

#include "DeskRideInk.h"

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
    const double scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const auto g = RideMiniProfileGeometry::make(profile.trace, profile.zones, w, h, scale);
    painter->setRenderHint(QPainter::Antialiasing, true);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, w, h), onlyBlocks ? 0 : 8, onlyBlocks ? 0 : 8);
    painter->setClipPath(clip);
    if (g.dashed) {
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
    // Each run twice: a halo in the surface colour, then the power colour over it; a run of one
    // point is a dot.
    for (int pass = 0; pass < 2; ++pass) {
        const QColor ink = pass == 0 ? haloInk : powerInk;
        const double lineWidth = pass == 0 ? 1.75 + 3.0 : 1.75;
        const double radius = pass == 0 ? 1.75 + 1.5 : 1.75;
        for (const auto& line : g.lines) {
            if (line.size() == 1) {
                painter->setPen(Qt::NoPen);
                painter->setBrush(ink);
                painter->drawEllipse(QPointF(line[0].x, line[0].y), radius, radius);
                continue;
            }
            QPainterPath path;
            path.moveTo(line[0].x, line[0].y);
            for (std::size_t i = 1; i < line.size(); ++i)
                path.lineTo(line[i].x, line[i].y);
            painter->setPen(QPen(ink, lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(path);
        }
    }
}

} // namespace tarvik
