/*
 * Shows a course's map still, obtained from the shared snapshot cache. Both drawingChanged and a
 * resize lead to load(), which asks the cache only when the item's identity differs from the last
 * one requested. The answer comes through a callback, at once or later, which stores the image and
 * schedules a repaint.
 */
#include "DeskRouteSnapshot.h"

#include "DeskRouteSnapshots.h"

#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QQuickWindow>

#include <cmath>

namespace tarvik {

DeskRouteSnapshot::DeskRouteSnapshot(QQuickItem* parent) : CourseDrawing(parent)
{
    connect(this, &CourseDrawing::drawingChanged, this, &DeskRouteSnapshot::load);
}

void DeskRouteSnapshot::setRouteBox(const QRectF& value)
{
    if (value != box) {
        box = value;
        emit drawingChanged();
    }
}
void DeskRouteSnapshot::setDark(bool value)
{
    if (value != isDark) {
        isDark = value;
        emit drawingChanged();
    }
}
void DeskRouteSnapshot::setGround(const QColor& value)
{
    if (value != groundColor) {
        groundColor = value;
        update();
    }
}
void DeskRouteSnapshot::setTopRadius(qreal value)
{
    if (value != radius) {
        radius = value;
        update();
    }
}
void DeskRouteSnapshot::setLine(const QColor& value)
{
    if (value != lineColor) {
        lineColor = value;
        emit drawingChanged();
    }
}

void DeskRouteSnapshot::geometryChange(const QRectF& next, const QRectF& old)
{
    CourseDrawing::geometryChange(next, old);
    if (next.size() != old.size())
        load();
}

QString DeskRouteSnapshot::identity() const
{
    // Cutting the size to whole points keeps small layout shifts from asking again: 320.2 and
    // 320.8 wide share one identity, 321 does not.
    return routeID() + QLatin1Char('-') + QString::number(std::trunc(width())) + QLatin1Char('x') +
           QString::number(std::trunc(height())) + (isDark ? QStringLiteral("-dark") : QStringLiteral("-light")) +
           lineColor.name();
}

void DeskRouteSnapshot::load()
{
    const QString now = identity();
    if (now == loaded)
        return;
    loaded = now;
    // Raised before the cache is asked, since it may answer inside the call, and before the course
    // lookup, so that a late answer for the previous course is ignored even when no course is
    // found now.
    const int asked = ++generation;
    // The old still is dropped: a still of another look or size never stands in.
    const bool wasReady = ready();
    shown = QImage();
    if (wasReady)
        emit readyChanged();
    update();
    const auto course = route();
    if (!course) {
        // Asked again once the course can be found.
        loaded.clear();
        return;
    }
    DeskRouteSnapshots& snapshots = DeskRouteSnapshots::shared();
    const qreal scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // The answer can arrive after this item is destroyed, so the callback holds a guarded pointer
    // that turns null.
    QPointer<DeskRouteSnapshot> self(this);
    snapshots.image(*course, QSizeF(width(), height()), isDark, box, scale, lineColor, [self, asked](const QImage& image) {
        // An answer to an older request is dropped.
        if (!self || asked != self->generation)
            return;
        self->shown = image;
        emit self->readyChanged();
        self->update();
    });
}

void DeskRouteSnapshot::paint(QPainter* painter)
{
    const QRectF area(0, 0, width(), height());
    painter->setRenderHint(QPainter::Antialiasing);
    if (radius > 0) {
        QPainterPath corners;
        // The rectangle reaches one radius below the item, which leaves the bottom corners square:
        // at height 100 and radius 12 the lower arcs lie between 100 and 112, out of view.
        corners.addRoundedRect(QRectF(0, 0, width(), height() + radius), radius, radius);
        painter->setClipPath(corners);
    }
    painter->fillRect(area, groundColor);
    if (!shown.isNull()) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(area, shown);
    }
}

} // namespace tarvik
