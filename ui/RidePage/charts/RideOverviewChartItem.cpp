/*
 * Paints a ride's chart from geometry that its model works out for the current size and pixel
 * ratio. The model is held weakly and checked at paint time, so a paint after its deletion draws
 * nothing. Setting the model or an ink raises `changed`, which the constructor turns into a
 * scheduled repaint. Layers go from back to front, so paint() depends on its order of calls.
 */
#include "RideOverviewChartItem.h"

#include "DeskRideInk.h"
#include "RideScreen/ChartTrace.h"

#include "ride/page/qt/RideActivityOverviewModel.h"

#include <QPainter>
#include <QQuickWindow>

namespace tarvik {

namespace {

QList<QList<QPointF>> polylines(const std::vector<RideOverviewChart::Line>& lines)
{
    QList<QList<QPointF>> out;
    for (const auto& line : lines) {
        QList<QPointF> points;
        for (const auto& p : line)
            points.push_back(QPointF(p.x, p.y));
        out.push_back(points);
    }
    return out;
}

} // namespace

RideOverviewChartItem::RideOverviewChartItem(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    connect(this, &RideOverviewChartItem::changed, this, [this] { update(); });
}

QObject* RideOverviewChartItem::overview() const
{
    return model.data();
}

void RideOverviewChartItem::setOverview(QObject* value)
{
    // An object of another type casts to null, which empties the chart just as setting null does.
    model = qobject_cast<RideActivityOverviewModel*>(value);
    emit changed();
}

void RideOverviewChartItem::paint(QPainter* painter)
{
    const double w = width();
    const double h = height();
    if (!model || w <= 0 || h <= 0)
        return;
    const double scale = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    const auto d = model->chart().draw(w, h, scale);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    for (const auto& block : d.blocks)
        painter->fillRect(QRectF(QPointF(block.left, block.top), QPointF(block.right, h)), DeskRideInk::zone(block.zone));
    if (d.ftpY) {
        QPen dash(ftpInk, 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        dash.setDashPattern({4, 3});
        painter->setPen(dash);
        painter->drawLine(QPointF(0, *d.ftpY), QPointF(w, *d.ftpY));
    }
    drawChartTrace(*painter, polylines(d.heartRate), heartRateInk, 1.5, surfaceInk);
    // Drawn last, so where the two lines cross, the power line and its halo cover the heart rate.
    drawChartTrace(*painter, polylines(d.power), powerInk, 2, surfaceInk);
}

} // namespace tarvik
