/*
 * Draws one slot per interval as two lines of values, with either a filled band between them or a
 * dashed reference line. rebuild picks the chart from the ride's analysis, legend and draw read
 * it, and pointerChanged turns the pointer into a slot, a card and lit seconds. `hovered` is an
 * index into the chart's points, so it is good only for the chart that gave it. Without a context
 * there is no chart, and the legend, the drawing and the card stay empty.
 */
#include "DeskRideRepPlot.h"

#include "DeskChartAxes.h"
#include "DeskRideInk.h"

#include "Design/KitColor.h"
#include "design/Desk.h"
#include "foundation/StringTable.h"
#include "ride/page/DeskRideContext.h"
#include "ride/page/RideHoverCard.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace tarvik {

namespace {

// Both draw and pointerChanged take their plot from here, so the slot under the pointer is the one
// painted there. A 400 by 200 item gets a plot from 34 to 394 across and from 14 to 176 down.
RideChartPlot plotOf(double width, double height)
{
    return {34, 14, width - 40, height - 38};
}

} // namespace

DeskRideRepPlot::DeskRideRepPlot(QQuickItem* parent) : DeskRideChartItem(parent) {}

void DeskRideRepPlot::rebuild()
{
    const auto* c = ctx();
    chart.reset();
    if (c)
        chart = kind() == QLatin1String("heartRateRecovery") ? RideRepChart::recovery(c->analysis)
                                                             : RideRepChart::byInterval(c->analysis);
    // The old index could name another interval, or none at all, in the new chart.
    hovered.reset();
    setCard({});
}

QList<DeskRideLegendItem> DeskRideRepPlot::legend() const
{
    QList<DeskRideLegendItem> out;
    if (!chart)
        return out;
    for (const auto& e : chart->legend()) {
        QColor color = DeskRideInk::color(e.ink, dark());
        // Scales the ink's own alpha instead of replacing it, so an ink at 0.5 ends at 0.3. draw
        // fades its dashed line by the same factor.
        if (e.faint)
            color.setAlphaF(color.alphaF() * 0.6f);
        out.push_back({QString::fromStdString(e.label), color, false});
    }
    return out;
}

void DeskRideRepPlot::draw(QPainter& p)
{
    if (!chart)
        return;
    const bool night = dark();
    const auto plot = plotOf(width(), height());
    DeskChartAxes::grid(p, plot, chart->xTicks(plot), chart->yTicks(plot), night);
    const auto& pts = chart->points;
    const int n = static_cast<int>(pts.size());
    const QColor heart = DeskRideInk::color(RidePageInk::of(RidePageInk::Role::heartRate), night);
    const QColor ok = toQColor(Desk::ok, night);
    const QColor ink3 = toQColor(Desk::ink3, night);
    const auto at = [&](int i, double v) { return QPointF(chart->x(i, plot), chart->y(v, plot)); };
    QPainterPath mainPath, otherPath;
    for (int i = 0; i < n; ++i)
        i == 0 ? mainPath.moveTo(at(i, pts[i].main)) : mainPath.lineTo(at(i, pts[i].main));
    // `other` may be missing for an interval, so the path starts at the first value there is,
    // which need not be slot 0. Later gaps are bridged: with values in slots 1, 2 and 4 it moves
    // to 1, then draws lines to 2 and 4.
    bool started = false;
    for (int i = 0; i < n; ++i)
        if (pts[i].other) {
            started ? otherPath.lineTo(at(i, *pts[i].other)) : otherPath.moveTo(at(i, *pts[i].other));
            started = true;
        }
    const QPen round(heart, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const auto dots = [&](bool other, double diameter, const QColor& color) {
        // With more than 30 intervals the dots are left out and only the lines remain.
        if (n > 30)
            return;
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        for (int i = 0; i < n; ++i) {
            const auto v = other ? pts[i].other : std::optional<double>(pts[i].main);
            if (v)
                p.drawEllipse(at(i, *v), diameter / 2, diameter / 2);
        }
    };
    if (chart->style == RideRepChart::Style::band) {
        if (n > 0) {
            // The outline runs forward along the main line and back along the other one. With
            // three full slots it visits main 0, 1, 2, then other 2, 1, 0, and closes; walking
            // both forward would cross the shape over itself.
            QPainterPath band = mainPath;
            for (int i = n - 1; i >= 0; --i)
                if (pts[i].other)
                    band.lineTo(at(i, *pts[i].other));
            band.closeSubpath();
            QLinearGradient g(0, plot.minY, 0, plot.maxY());
            QColor a = heart, b = ok;
            a.setAlphaF(0.28f);
            b.setAlphaF(0.18f);
            g.setColorAt(0, a);
            g.setColorAt(1, b);
            p.fillPath(band, g);
        }
        p.strokePath(mainPath, round);
        QPen okPen = round;
        okPen.setColor(ok);
        p.strokePath(otherPath, okPen);
        dots(false, 8, heart);
        dots(true, 8, ok);
    } else {
        // front() needs at least one point, so an empty chart gets no reference line.
        if (n > 0) {
            QColor c = ink3;
            c.setAlphaF(c.alphaF() * 0.6f);
            QPen dash(c, 1, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
            dash.setDashPattern({4, 4});
            p.setPen(dash);
            const double y = chart->y(pts.front().main, plot);
            p.drawLine(QPointF(plot.minX, y), QPointF(plot.maxX(), y));
        }
        p.strokePath(otherPath, QPen(ink3, 1.5));
        dots(true, 5, ink3);
        // The main line comes after the other one, so it stays on top where they cross.
        p.strokePath(mainPath, round);
        dots(false, 8, heart);
    }
    if (hovered && *hovered < n) {
        const int h = *hovered;
        QColor rule = toQColor(Desk::ink, night);
        rule.setAlphaF(0.5f);
        p.setPen(QPen(rule, 1));
        p.drawLine(QPointF(chart->x(h, plot), plot.minY), QPointF(chart->x(h, plot), plot.maxY()));
        const auto ring = [&](double v, const QColor& color) {
            p.setPen(QPen(color, 2));
            p.setBrush(toQColor(Desk::panel, night));
            p.drawEllipse(at(h, v), 4, 4);
        };
        ring(pts[h].main, heart);
        if (pts[h].other)
            ring(*pts[h].other, chart->style == RideRepChart::Style::band ? ok : ink3);
    }
}

void DeskRideRepPlot::pointerChanged()
{
    const auto plot = plotOf(width(), height());
    const auto& at = pointerAt();
    const std::optional<int> slot = chart && at ? chart->index(at->x(), plot) : std::nullopt;
    // Lighting and repainting happen only when the slot changes, not on each move within it. The
    // card below is set on each call.
    if (slot != hovered) {
        hovered = slot;
        if (slot)
            light({chart->points[static_cast<std::size_t>(*slot)].range});
        else
            unlight();
        update();
    }
    if (!slot) {
        setCard({});
        return;
    }
    const auto& point = chart->points[static_cast<std::size_t>(*slot)];
    DeskRideChartHover card;
    card.shown = true;
    card.x = RideHoverCard::left(chart->x(*slot, plot), 220, width());
    card.y = 4;
    card.title = QString::fromStdString(localizedText("Interval %lld", static_cast<long long>(point.number)));
    for (const auto& r : chart->hover(point))
        card.rows.push_back({QString::fromStdString(r.label), QString::fromStdString(r.value), r.ink.has_value(), r.ink ? DeskRideInk::color(*r.ink, dark()) : QColor(), {}, {}});
    setCard(card);
}

} // namespace tarvik
