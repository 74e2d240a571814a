/*
 * Keeps the last snapshot set from QML and paints it as a small chart. Setting a snapshot stores
 * it and asks for a repaint; painting hands it with the item's size to the static drawing, which
 * needs no item. There, time runs across the width and effort up the height, with one ceiling
 * shared by bars and power trace so that the two can be compared. Bars go down first, then heart
 * rate, then power, then the marker, each over the one before.
 */
#include "RideOverlayProfileItem.h"

#include "RideScreen/ChartTrace.h"
#include "Design/KitColor.h"
#include "design/VelmoraPalette.h"
#include "ride/analysis/RideHeartRateTrace.h"
#include "ride/analysis/RidePowerTrace.h"
#include "ride/analysis/RideTraceSampling.h"
#include "training/TrainingZoneSet.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tarvik {

RideOverlayProfileItem::RideOverlayProfileItem(QQuickItem* parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void RideOverlayProfileItem::setSnapshot(const QVariant& value)
{
    // A value of another type, such as undefined from QML, leaves the last ride on show and emits
    // nothing.
    if (!value.canConvert<RideOverlaySnapshot>())
        return;
    ride = value.value<RideOverlaySnapshot>();
    emit snapshotChanged();
    update();
}

void RideOverlayProfileItem::paint(QPainter* painter)
{
    drawProfile(*painter, ride, size());
}

void RideOverlayProfileItem::drawProfile(QPainter& painter, const RideOverlaySnapshot& s, QSizeF size)
{
    const double W = size.width();
    const double H = size.height();
    if (W <= 0 || H <= 0)
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    // At least one second, so that the divisions by T hold for a ride without a length.
    const double T = std::max(s.total, 1.0);
    const RidePowerTrace power(s.recordList());
    const RideHeartRateTrace heart(s.recordList());
    const double ceiling = s.chartCeiling(power.maximumWatts);
    const auto& zones = VelmoraPalette::zones();

    for (const RideOverlaySnapshot::Bar& bar : s.profile) {
        // Each side gives up 0.75, leaving a gap of 1.5 between neighbours. At width 300 and 1200
        // s, a bar from 300 to 900 s runs from 75.75 to 224.25.
        const double xL = W * bar.start / T + 0.75;
        const double xR = W * bar.end / T - 0.75;
        // A step without a target stands at 0.45. Different low and high values give a slanted
        // top, as for a ramp.
        const double a = bar.low.value_or(0.45);
        const double b = bar.high.value_or(0.45);
        const double yL = H - H * std::min(a / ceiling, 1.0);
        const double yR = H - H * std::min(b / ceiling, 1.0);
        QPainterPath path;
        path.moveTo(xL, H);
        path.lineTo(xL, yL);
        path.lineTo(xR, yR);
        path.lineTo(xR, H);
        path.closeSubpath();
        QColor color = bar.zone ? toQColor(zones[std::size_t(*bar.zone) % zones.size()], true) : QColor(Qt::gray);
        // The end is exclusive, so at a boundary only the later bar is lit. At 430 s, a bar from 0
        // to 300 gets 0.3, one from 300 to 900 gets 1.0 and one from 900 on gets 0.6.
        const double opacity = bar.start <= s.elapsed && s.elapsed < bar.end ? 1.0 : bar.end <= s.elapsed ? 0.3 : 0.6;
        color.setAlphaF(float(opacity));
        painter.fillPath(path, color);
    }

    // About one averaged point per 3 points of width, never under 3 seconds.
    const double bucket = std::max(T / std::max(W / 3.0, 1.0), 3.0);
    // Each run becomes a line of its own, so a gap between runs stays open. Points after the
    // snapshot's moment are left out.
    const auto lines = [&](const auto& runs, auto y) {
        QList<QList<QPointF>> out;
        for (const auto& run : runs) {
            std::vector<RideChartPoint> points;
            for (const auto& point : run) {
                if (point.elapsed <= s.elapsed)
                    points.push_back({point.elapsed, y(point)});
            }
            QList<QPointF> line;
            for (const RideChartPoint& p : chartBuckets(points, bucket))
                line.append(QPointF(W * std::clamp(p.elapsed / T, 0.0, 1.0), p.value));
            if (!line.isEmpty())
                out.append(line);
        }
        return out;
    };
    const auto [low, high] = heart.scale(std::nullopt);
    const auto heartLines = lines(heart.runs, [&](const RideHeartRateTrace::Point& p) {
        double f = (p.bpm - low) / (high - low);
        // Equal ends of the scale divide by zero, and clamp would let a NaN through into the path;
        // such a point goes to the bottom of the band, at 0.92 of the height.
        if (!std::isfinite(f))
            f = 0;
        return H * (0.92 - 0.84 * std::clamp(f, 0.0, 1.0));
    });
    const double ftp = s.ftp < 1 ? 1.0 : s.ftp;
    const auto powerLines = lines(power.runs, [&](const RidePowerTrace::Point& p) {
        // Divided by FTP to match the bars' unit: 150 W at an FTP of 200 is 0.75, half the height
        // under a ceiling of 1.5.
        return H * (1.0 - std::clamp(p.watts / (ceiling * ftp), 0.0, 1.0));
    });
    const QColor surface = toQColor(VelmoraPalette::surface, true);
    drawChartTrace(painter, heartLines, toQColor(VelmoraPalette::heartRate, true), 1.0, surface);
    drawChartTrace(painter, powerLines, QColor(255, 149, 0), 1.5, surface);

    const double x0 = s.elapsed / T < 1 ? W * s.elapsed / T : W;
    // Keeps the dot, 3.5 in radius, inside the canvas. Below a width of 7 the limits would cross,
    // which std::clamp does not allow.
    const double xM = W < 7 ? W - 3.5 : std::clamp(x0, 3.5, W - 3.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(xM - 1, 3.5, 2, H - 3.5));
    painter.drawEllipse(QRectF(xM - 3.5, 0, 7, 7));
}

} // namespace tarvik
