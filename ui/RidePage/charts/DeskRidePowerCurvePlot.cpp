/*
 * Draws the ride's power curve over its best curve and, under the pointer, builds the hover card.
 * Painting, the caption and the hover handling each take their data from comparisonOf() and build
 * a fresh scale from it, so they agree on what is shown. The pointer handler turns an x into the
 * nearest duration and keeps it in `hovered`. The painter looks that duration up again to choose
 * between the resting marks and the hover rule with its rings.
 */
#include "DeskRidePowerCurvePlot.h"

#include "DeskChartAxes.h"
#include "DeskRideInk.h"

#include "Design/KitColor.h"
#include "design/Desk.h"
#include "foundation/StringTable.h"
#include "ride/page/DeskRideContext.h"
#include "ride/page/RideHoverCard.h"
#include "ride/page/RidePowerCurveScale.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

RideChartPlot plotOf(double width, double height)
{
    // Left 34 and top 10 hold the axis margins. The size leaves 6 on the right and 22 below, so an
    // item 300 by 200 has its plot from x 34 to 294 and from y 10 to 178.
    return {34, 10, width - 40, height - 32};
}

QString wattsText(double watts)
{
    return QString::number(std::llround(watts)) + QStringLiteral(" W");
}

} // namespace

DeskRidePowerCurvePlot::DeskRidePowerCurvePlot(QQuickItem* parent) : DeskRideChartItem(parent) {}

RidePowerCurveComparison DeskRidePowerCurvePlot::comparisonOf(const DeskRideContext& ctx)
{
    // Both conditions are needed. Otherwise the best curve stays empty, which makes hasBest()
    // false and keeps the shaded area out of the drawing.
    if (ctx.beta && ctx.insights.curve)
        return *ctx.insights.curve;
    return {ctx.analysis.powerCurve, {}};
}

bool DeskRidePowerCurvePlot::hasBest() const
{
    const auto* c = ctx();
    return c && !comparisonOf(*c).best.empty();
}

QString DeskRidePowerCurvePlot::caption() const
{
    const auto* c = ctx();
    return c ? QString::fromStdString(RidePowerCurveScale(comparisonOf(*c)).caption()) : QString();
}

void DeskRidePowerCurvePlot::draw(QPainter& p)
{
    const auto comparison = comparisonOf(*ctx());
    const RidePowerCurveScale scale(comparison);
    const bool night = dark();
    const auto plot = plotOf(width(), height());
    DeskChartAxes::grid(p, plot, scale.xTicks(plot), scale.yTicks(plot), night);
    const auto at = [&](const RideCurvePoint& c) { return QPointF(scale.x(c.seconds, plot), scale.y(c.watts, plot)); };
    const auto curve = [&](const std::vector<RideCurvePoint>& points) {
        QPainterPath path;
        for (std::size_t i = 0; i < points.size(); ++i)
            i == 0 ? path.moveTo(at(points[i])) : path.lineTo(at(points[i]));
        return path;
    };
    const QColor ink = toQColor(Desk::ink, night);
    const QColor ink3 = toQColor(Desk::ink3, night);
    const QColor power = DeskRideInk::color(RidePageInk::of(RidePageInk::Role::power), night);
    if (!comparison.best.empty()) {
        QPainterPath area = curve(comparison.best);
        // Runs down to the plot's bottom edge under the last point and back under the first, so
        // that the fill ends on the axis. Taking back() and front() relies on the check above that
        // the curve has points.
        area.lineTo(scale.x(comparison.best.back().seconds, plot), plot.maxY());
        area.lineTo(scale.x(comparison.best.front().seconds, plot), plot.maxY());
        area.closeSubpath();
        QColor fill = ink;
        fill.setAlphaF(0.06f);
        p.fillPath(area, fill);
        // The curve is built again without the bottom edge, since stroking the closed area would
        // also outline its base and sides.
        p.strokePath(curve(comparison.best), QPen(ink3, 1.4));
    }
    p.strokePath(curve(comparison.ride), QPen(power, 2));

    // `hovered` holds a duration, not an index. If the ride's curve no longer has that duration
    // the pointer stays null and the resting marks are drawn.
    const RideCurvePoint* hoveredPoint = nullptr;
    for (const auto& c : comparison.ride)
        if (hovered && c.seconds == *hovered)
            hoveredPoint = &c;
    if (!hoveredPoint) {
        p.setFont(DeskChartAxes::font(600, true, 11));
        for (int d : RidePowerCurveScale::marked) {
            // A duration the curve has no point for, as 20 min may be on a short ride, is left
            // without a mark.
            const auto found = std::find_if(comparison.ride.begin(), comparison.ride.end(), [d](const auto& c) { return c.seconds == d; });
            if (found == comparison.ride.end())
                continue;
            const QPointF c = at(*found);
            p.setPen(Qt::NoPen);
            p.setBrush(power);
            p.drawEllipse(c, 3, 3);
            p.setPen(ink);
            DeskChartAxes::text(p, QString::number(std::llround(found->watts)), c.x(), c.y() + 13, DeskChartAxes::Anchor::centre);
        }
        if (const auto best = comparison.newBest()) {
            const QPointF c = at(*best);
            const QColor sun = toQColor(Desk::sun, night);
            p.setPen(Qt::NoPen);
            p.setBrush(sun);
            p.drawEllipse(c, 4, 4);
            p.setPen(sun);
            p.setFont(DeskChartAxes::font(600, false, 11));
            // The text's centre stays at least 70 left of the plot's right edge. With that edge at
            // 294, a best at x 280 has its dot there but its text centred on 224.
            DeskChartAxes::text(p, QString::fromStdString(localizedText("%lld W, 90-day best", std::llround(best->watts))),
                                std::min(plot.maxX() - 70, c.x()), c.y() - 16, DeskChartAxes::Anchor::centre);
        }
        return;
    }
    const double x = scale.x(hoveredPoint->seconds, plot);
    QColor rule = ink;
    rule.setAlphaF(0.5f);
    p.setPen(QPen(rule, 1));
    p.drawLine(QPointF(x, plot.minY), QPointF(x, plot.maxY()));
    const auto ring = [&](double watts, const QColor& color) {
        p.setPen(QPen(color, 2));
        p.setBrush(toQColor(Desk::panel, night));
        p.drawEllipse(QPointF(x, scale.y(watts, plot)), 4, 4);
    };
    // The best's ring goes first, so the ride's own ring stays on top where the two values are
    // close.
    if (const auto gap = scale.gap(*hoveredPoint))
        ring(gap->best, ink3);
    ring(hoveredPoint->watts, power);
}

void DeskRidePowerCurvePlot::pointerChanged()
{
    const auto* c = ctx();
    const auto& at = pointerAt();
    if (!c || !at) {
        if (hovered) {
            hovered.reset();
            update();
        }
        setCard({});
        return;
    }
    const RidePowerCurveScale scale(comparisonOf(*c));
    const auto plot = plotOf(width(), height());
    const auto point = scale.nearest(at->x(), plot);
    const std::optional<int> seconds = point ? std::optional<int>(point->seconds) : std::nullopt;
    // Repaints when the nearest duration changes, not on each pointer move. The card below is
    // still set every time a point is found.
    if (seconds != hovered) {
        hovered = seconds;
        update();
    }
    if (!point) {
        setCard({});
        return;
    }
    const bool night = dark();
    DeskRideChartHover card;
    card.shown = true;
    card.x = RideHoverCard::left(scale.x(point->seconds, plot), 220, width());
    card.y = 4;
    card.title = QString::fromStdString(DeskRideFormat::effort(point->seconds));
    card.rows.push_back({QString::fromStdString(localizedText("This ride")), wattsText(point->watts), true, DeskRideInk::color(RidePageInk::of(RidePageInk::Role::power), night), {}, {}});
    if (const auto gap = scale.gap(*point)) {
        card.rows.push_back({QString::fromStdString(localizedText("90-day best")), wattsText(gap->best), true, toQColor(Desk::ink3, night), {}, {}});
        card.gap = QString::fromStdString(gap->text);
        card.gapColor = toQColor(gap->above ? Desk::sun : Desk::ink3, night);
    }
    setCard(card);
}

} // namespace tarvik
