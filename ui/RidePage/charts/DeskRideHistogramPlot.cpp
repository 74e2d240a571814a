/*
 * Paints a histogram of the seconds ridden in each band and tells which band the pointer is over.
 * draw and pointerChanged each build a RideHistogram through model and map it with the same
 * plotOf, so bars and hit testing agree. The series comes through a memo that rebuild replaces,
 * while the selection is read from the page's focus on each call. A focus change therefore needs
 * only a repaint and another look at the pointer.
 */
#include "DeskRideHistogramPlot.h"

#include "DeskChartAxes.h"
#include "DeskRideInk.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/page/DeskRideContext.h"
#include "ride/page/RideHoverCard.h"
#include "ride/page/qt/RidePageFocus.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace tarvik {

DeskRideHistogramPlot::DeskRideHistogramPlot(QQuickItem* parent) : DeskRideChartItem(parent) {}

void DeskRideHistogramPlot::rebuild()
{
    memo = DeskRideSeriesMemo();
    // The index refers to the old histogram's bands and may mean nothing in the next one.
    hovered.reset();
    setCard({});
}

std::optional<RideHistogram> DeskRideHistogramPlot::model()
{
    const auto* c = ctx();
    RideWidgetKind widgetKind;
    // Without a context or a kind name that parses there is no model: draw then paints nothing and
    // pointerChanged hides the card.
    if (!c || !parse(kind().toStdString(), &widgetKind))
        return std::nullopt;
    // A const copy for the lambda to capture; from here on it hides the kind() accessor, which was
    // read just above.
    const RideWidgetKind kind = widgetKind;
    const auto& series = memo.series(c->ride.records, kind, [kind](const std::vector<RideRecord>& records) {
        if (kind == RideWidgetKind::cadenceDistribution)
            return RideSeries::cadence(records);
        if (kind == RideWidgetKind::heartRateDistribution)
            return RideSeries::heartRate(records);
        // Power, smoothed, is the fallback for a kind that is neither of the two above.
        return RideSeries::smoothed(RideSeries::power(records), 5);
    });
    auto* f = focus();
    std::optional<RideSecondRange> selection;
    if (f && f->selection())
        selection = f->selection()->range;
    return RideHistogram(*c, kind, series, selection);
}

QString DeskRideHistogramPlot::caption()
{
    const auto h = model();
    return h ? QString::fromStdString(h->caption) : QString();
}

RideChartPlot DeskRideHistogramPlot::plotOf(double width, double height)
{
    // Keeps 34 free on the left for the y labels, 6 above and on the right, and 22 below for the x
    // labels. An item of 340 by 128 gets a plot of 300 by 100.
    return {34, 6, width - 40, height - 28};
}

void DeskRideHistogramPlot::draw(QPainter& p)
{
    const auto h = model();
    if (!h)
        return;
    const bool night = dark();
    const auto plot = plotOf(width(), height());
    DeskChartAxes::grid(p, plot, h->xTicks(plot), h->yTicks(plot), night);
    const double binWidth = plot.width / h->bins;
    const double top = h->top();
    using R = RidePageInk::Role;
    for (int i = 0; i < h->bins; ++i) {
        const auto b = static_cast<std::size_t>(i);
        const QColor plain = DeskRideInk::color(RidePageInk::of(h->cadence ? R::cadence : R::heartRate), night);
        // Each bar gives up 1 on both sides: with bands 10 wide, band 2 runs from minX + 21 to
        // minX + 29.
        const double left = plot.minX + binWidth * i + 1;
        // A bar in the band's one colour, or split from the bottom up into the seconds of each
        // zone it holds, so the bars add up to the zone totals.
        const auto bar = [&](int seconds, const std::vector<int>* byZone, double opacity) {
            // `top` is the number of seconds that fills the plot: with a top of 200 and a height
            // of 100, 50 seconds stand 25 tall.
            const double tall = seconds / top * plot.height;
            if (tall <= 0)
                return;
            QPainterPath path;
            path.addRoundedRect(QRectF(left, plot.maxY() - tall, binWidth - 2, tall), 2, 2);
            const auto ink = [opacity](QColor c) {
                c.setAlphaF(static_cast<float>(opacity));
                return c;
            };
            if (!byZone) {
                p.fillPath(path, ink(plain));
                return;
            }
            p.save();
            // The zone pieces have square corners, so the clip gives the stack the bar's rounded
            // outline. The save and restore around it keep the clip off the next bar.
            p.setClipPath(path);
            double bottom = plot.maxY();
            for (std::size_t z = 0; z < byZone->size(); ++z) {
                const double piece = (*byZone)[z] / top * plot.height;
                if (piece <= 0)
                    continue;
                // The index into byZone is the zone number, which picks the colour; an empty zone
                // is skipped and takes no height.
                p.fillRect(QRectF(left, bottom - piece, binWidth - 2, piece), ink(DeskRideInk::zone(static_cast<int>(z))));
                bottom -= piece;
            }
            p.restore();
        };
        const double a = !hovered || *hovered == i ? 1 : 0.45;
        // With a selection the whole ride is a pale backdrop, at 0.3 instead of 0.8, or 0.135 when
        // another band is hovered. The selection's bar is painted over it at full strength,
        // hovered or not.
        bar(h->whole[b], h->zones ? &h->wholeZones[b] : nullptr, a * (h->part ? 0.3 : 0.8));
        if (h->part)
            bar((*h->part)[b], h->zones ? &(*h->partZones)[b] : nullptr, 1);
    }
}

void DeskRideHistogramPlot::pageFocusChanged()
{
    update();
    // The card shows the selection's title and seconds, so it is worked out again even when the
    // pointer has not moved.
    pointerChanged();
}

void DeskRideHistogramPlot::pointerChanged()
{
    const auto h = model();
    const auto plot = plotOf(width(), height());
    const auto& at = pointerAt();
    const std::optional<int> bin = h && at ? h->bin(at->x(), plot) : std::nullopt;
    if (bin != hovered) {
        // Set before light or unlight: a highlight change can lead back here through
        // pageFocusChanged, and the nested call then finds the same band and does not light it
        // again.
        hovered = bin;
        // A band's stretches replace the highlight; leaving the bands takes it away.
        if (bin)
            light(h->runs(*bin));
        else
            unlight(true);
        update();
    }
    if (!bin) {
        setCard({});
        return;
    }
    auto* f = focus();
    // The middle of the band: with minX 34 and bands 10 wide, band 2 has its anchor at 59.
    const double anchor = plot.minX + plot.width / h->bins * (*bin + 0.5);
    DeskRideChartHover card;
    card.shown = true;
    card.x = RideHoverCard::left(anchor, 220, width());
    card.y = 4;
    card.range = QString::fromStdString(h->range(*bin));
    if (h->zones) {
        const int z = h->zoneOf(*bin);
        card.chip = QString::fromStdString(TrainingZoneSet::chip(z));
        card.chipColor = DeskRideInk::zone(z);
    }
    card.rows.push_back({QString::fromStdString(localizedText("Whole ride")),
                         QString::fromStdString(rideClockTime(h->whole[static_cast<std::size_t>(*bin)])),
                         false,
                         {},
                         {},
                         {}});
    // The row needs the histogram's share for the selection and the focus's selection itself,
    // which supplies the title; an untitled one reads as "Selection".
    if (h->part && f && f->selection()) {
        const auto& s = *f->selection();
        card.rows.push_back({QString::fromStdString(s.title ? *s.title : localizedText("Selection")),
                             QString::fromStdString(rideClockTime((*h->part)[static_cast<std::size_t>(*bin)])),
                             false,
                             {},
                             {},
                             {}});
    }
    setCard(card);
}

} // namespace tarvik
