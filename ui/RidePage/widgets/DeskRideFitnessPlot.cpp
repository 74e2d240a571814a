/*
 * Paints fitness and fatigue as two lines over the days and marks the day under the pointer. The
 * pointer reaches it by two paths: pointerChanged schedules a repaint and hands over the hover
 * card, while draw adds the rule and rings. Both find the day through RideFitnessSpark::dayIndex
 * with the item's current width, so card and rings agree on it.
 */
#include "DeskRideFitnessPlot.h"

#include "Design/KitColor.h"
#include "design/Desk.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideFormat.h"
#include "ride/page/DeskRideContext.h"
#include "ride/page/RideFitnessSpark.h"
#include "ride/page/RideHoverCard.h"

#include <QPainter>
#include <QPainterPath>

namespace tarvik {

DeskRideFitnessPlot::DeskRideFitnessPlot(QQuickItem* parent) : DeskRideChartItem(parent) {}

void DeskRideFitnessPlot::draw(QPainter& p)
{
    const auto& fitness = ctx()->insights.fitness;
    // A single day gives no line to stroke, so nothing is painted below two days.
    if (!fitness || fitness->days.size() < 2)
        return;
    const RideFitnessSpark spark {*fitness};
    const bool night = dark();
    const double w = width(), h = height();
    // Both series go through the same spark.point with the same box.
    const auto line = [&](bool fatigue) {
        QPainterPath path;
        for (std::size_t i = 0; i < fitness->days.size(); ++i) {
            const auto& d = fitness->days[i];
            const auto pt = spark.point(static_cast<int>(i), fatigue ? d.fatigue : d.fitness, w, h);
            i == 0 ? path.moveTo(pt.x, pt.y) : path.lineTo(pt.x, pt.y);
        }
        return path;
    };
    const QColor ink = toQColor(Desk::ink, night);
    const QColor ink3 = toQColor(Desk::ink3, night);
    // Fatigue goes first so that the fitness line lies on top where they cross.
    p.strokePath(line(true), QPen(ink3, 1.3));
    p.strokePath(line(false), QPen(ink, 2));
    const auto& at = pointerAt();
    const auto day = at ? spark.dayIndex(at->x(), w) : std::nullopt;
    if (!day)
        return;
    const auto& d = fitness->days[static_cast<std::size_t>(*day)];
    // Only x is read here, so the value passed as 0 has no bearing.
    const double x = spark.point(*day, 0, w, h).x;
    QColor rule = ink;
    rule.setAlphaF(0.5f);
    p.setPen(QPen(rule, 1));
    p.drawLine(QPointF(x, 0), QPointF(x, h));
    // The rings are filled with the panel colour, which covers the lines running beneath them.
    p.setBrush(toQColor(Desk::panel, night));
    for (const auto& [value, color] : {std::pair {d.fatigue, ink3}, std::pair {d.fitness, ink}}) {
        p.setPen(QPen(color, 2));
        const auto pt = spark.point(*day, value, w, h);
        p.drawEllipse(QPointF(pt.x, pt.y), 4, 4);
    }
}

void DeskRideFitnessPlot::pointerChanged()
{
    update();
    const auto* c = ctx();
    const auto& at = pointerAt();
    // An empty card replaces the last one, so no earlier day's numbers stay up once the pointer is
    // gone.
    if (!c || !c->insights.fitness || !at) {
        setCard({});
        return;
    }
    const RideFitnessSpark spark {*c->insights.fitness};
    const auto day = spark.dayIndex(at->x(), width());
    if (!day) {
        setCard({});
        return;
    }
    const auto& d = c->insights.fitness->days[static_cast<std::size_t>(*day)];
    const bool night = dark();
    const double x = spark.point(*day, 0, width(), height()).x;
    DeskRideChartHover card;
    card.shown = true;
    card.x = RideHoverCard::left(x, 220, width());
    card.y = -110;
    card.title = QString::fromStdString(DeskRideFormat::day(d.date));
    card.rows = {{QString::fromStdString(localizedText("Fitness")), QString::fromStdString(RideStat::decimal(d.fitness, 1)), true, toQColor(Desk::ink, night), {}, {}},
                 {QString::fromStdString(localizedText("Fatigue")), QString::fromStdString(RideStat::decimal(d.fatigue, 1)), true, toQColor(Desk::ink3, night), {}, {}},
                 {QString::fromStdString(localizedText("Form")), QString::fromStdString(RideFitnessSpark::formText(d.fitness, d.fatigue)), false, {}, {}, {}}};
    setCard(card);
}

} // namespace tarvik
