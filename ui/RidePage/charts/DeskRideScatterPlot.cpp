/*
 * Plots power across and heart rate up, and ties the dots to the page's selection and hover.
 * rebuild reduces the ride's records to points, frame fits them to the item's present size, and
 * draw and pointerChanged both work from such a frame, so hits agree with what is painted. A dot
 * is known by its second, both in `hovered` and when it is tested against the selection.
 */
#include "DeskRideScatterPlot.h"

#include "DeskChartAxes.h"
#include "DeskRideInk.h"

#include "Design/KitColor.h"
#include "design/Desk.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/page/DeskRideContext.h"
#include "ride/page/RideHoverCard.h"
#include "ride/page/qt/RidePageFocus.h"

#include <QPainter>

#include <cmath>

namespace tarvik {

DeskRideScatterPlot::DeskRideScatterPlot(QQuickItem* parent) : DeskRideChartItem(parent) {}

void DeskRideScatterPlot::rebuild()
{
    const auto* c = ctx();
    // The 5 is the seconds per dot, and pointerChanged lights the same length; the two must change
    // together.
    points = c ? RideSeries::scatter(c->ride.records, 5) : std::vector<RideScatterPoint> {};
    hovered.reset();
    setCard({});
}

std::optional<RideScatterFrame> DeskRideScatterPlot::frame() const
{
    // Made afresh on each call, so no stored frame has to be renewed when the item is resized.
    return RideScatterFrame::make(points, width(), height());
}

void DeskRideScatterPlot::draw(QPainter& p)
{
    const auto f = frame();
    if (!f)
        return;
    const bool night = dark();
    DeskChartAxes::grid(p, f->plot, f->xTicks(), f->yTicks(), night);
    auto* focusModel = focus();
    const bool selected = focusModel && focusModel->selection();
    const RideSecondRange selection = selected ? focusModel->selection()->range : RideSecondRange {};
    // The end is left out: a selection from 100 to 200 takes the dot at 100 but not the one at
    // 200.
    const auto inside = [&](int s) { return selected && s >= selection.start && s < selection.end; };
    p.setPen(Qt::NoPen);
    QColor grey = toQColor(Desk::ink3, night);
    grey.setAlphaF(grey.alphaF() * 0.5f);
    p.setBrush(grey);
    for (const auto& d : f->visible)
        if (!inside(d.second))
            p.drawEllipse(QPointF(f->x(d.watts), f->y(d.bpm)), 2, 2);
    if (selected) {
        p.setBrush(toQColor(Desk::sun, night));
        for (const auto& d : f->visible)
            if (inside(d.second))
                p.drawEllipse(QPointF(f->x(d.watts), f->y(d.bpm)), 2.5, 2.5);
    }
    // Looked up by second, so a hovered dot that is not among the visible ones simply gets no
    // ring.
    if (hovered)
        for (const auto& d : f->visible)
            if (d.second == *hovered) {
                p.setBrush(toQColor(Desk::panel, night));
                p.setPen(QPen(toQColor(Desk::ink, night), 2));
                p.drawEllipse(QPointF(f->x(d.watts), f->y(d.bpm)), 5, 5);
            }
}

void DeskRideScatterPlot::pointerChanged()
{
    const auto f = frame();
    const auto& at = pointerAt();
    const auto dot = f && at ? f->nearest(at->x(), at->y()) : std::nullopt;
    const std::optional<int> second = dot ? std::optional<int>(dot->second) : std::nullopt;
    if (second != hovered) {
        hovered = second;
        if (second)
            light({{*second, *second + 5}});
        else
            unlight();
        update();
    }
    if (!dot) {
        setCard({});
        return;
    }
    const bool night = dark();
    using R = RidePageInk::Role;
    DeskRideChartHover card;
    card.shown = true;
    card.x = RideHoverCard::left(f->x(dot->watts), 220, width());
    // The card starts 50 above the dot but not above the item: a dot at 120 puts it at 70, one at
    // 30 puts it at 0.
    card.y = std::max(f->y(dot->bpm) - 50, 0.0);
    card.title = QString::fromStdString(localizedText("at %@", rideClockTime(dot->second)));
    card.rows = {{QString::fromStdString(localizedText("Power")), QString::number(std::llround(dot->watts)) + QStringLiteral(" W"), true, DeskRideInk::color(RidePageInk::of(R::power), night), {}, {}},
                 {QString::fromStdString(localizedText("Heart rate")), QString::number(std::llround(dot->bpm)) + QStringLiteral(" bpm"), true, DeskRideInk::color(RidePageInk::of(R::heartRate), night), {}, {}}};
    setCard(card);
}

} // namespace tarvik
