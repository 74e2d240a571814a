/*
 * Paints a small silhouette of a workout's segments, rebuilt from the properties at the item's
 * current size on each paint. A change to a property, the width or the height only asks for an
 * update, and paint() does the rest.
 */
#include "DeskBlockShape.h"

#include "editor/DeskSilhouette.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tarvik {

DeskBlockShape::DeskBlockShape(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setOpacity(0.88);
    connect(this, &DeskBlockShape::changed, this, [this] { update(); });
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void DeskBlockShape::paint(QPainter* painter)
{
    std::vector<DeskSegment> list;
    for (const DeskShapeSegment& segment : segments)
        list.push_back(segment.segment());
    TrainingZoneSet zones;
    for (const QVariant& b : bounds)
        zones.upperBounds.push_back(b.toInt());
    const DeskSilhouette shape(list, ftp, zones, width(), height());
    // Zones past the end of the palette wrap round: with five colours, zone 6 takes index 1. An
    // empty palette falls back to dashColor.
    auto color = [&](int zone) {
        return zoneColors.isEmpty() ? dashColor : zoneColors.at(zone % zoneColors.size()).value<QColor>();
    };
    QPainter& p = *painter;
    p.setRenderHint(QPainter::Antialiasing);
    QPen dash(dashColor, 1.5, Qt::CustomDashLine, Qt::FlatCap);
    // Dash lengths count in pen widths, so dividing by 1.5 gives dashes of 3 and gaps of 2.5.
    dash.setDashPattern({3 / 1.5, 2.5 / 1.5});
    p.setPen(dash);
    for (const auto& d : shape.dashes)
        p.drawLine(QPointF(d.x0, d.y), QPointF(d.x1, d.y));
    p.setPen(Qt::NoPen);
    for (const auto& s : shape.slopes) {
        QPainterPath path;
        path.moveTo(s.x0, height());
        path.lineTo(s.x0, s.y0);
        path.lineTo(s.x1, s.y1);
        path.lineTo(s.x1, height());
        path.closeSubpath();
        QLinearGradient fill(QPointF(s.x0, 0), QPointF(s.x1, 0));
        fill.setColorAt(0, color(s.from));
        fill.setColorAt(1, color(s.to));
        p.fillPath(path, fill);
    }
}

} // namespace tarvik
