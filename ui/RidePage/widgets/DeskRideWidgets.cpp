/*
 * Answers QML calls by reading the ride held by the page host and copying the results into plain
 * value types. Most methods first resolve `host` through `pageOf`, build a content object from its
 * context, then convert texts to `QString` and zones or inks to colours. When the host or widget
 * can't be found they hand back a default value, so views need no error path. The object keeps no
 * state between calls: each call recomputes, and a view must call again to see a change.
 * `lightZone` returns nothing and instead passes ranges to the page's focus.
 */
#include "DeskRideWidgets.h"

#include "DeskRideInk.h"
#include "DeskRideTrackPlot.h"

#include "Design/Appearance.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/analysis/RideFormat.h"
#include "ride/page/DeskRideContext.h"
#include "ride/page/DeskRideProfileData.h"
#include "ride/page/RideFitnessSpark.h"
#include "ride/page/RideMetricContent.h"
#include "ride/page/RidePeakPowerContent.h"
#include "ride/page/RideRangeStrip.h"
#include "ride/page/RideTimeInZone.h"
#include "ride/page/RideTrackCamera.h"
#include "ride/page/RideZoneRows.h"
#include "ride/page/qt/RidePageFocus.h"
#include "ride/page/qt/RidePageHost.h"

#include <algorithm>
#include <QStringList>

namespace tarvik {

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Null for a null host, an object of another class, or a page that has no context yet. Callers
// therefore dereference `ctx()` without checking it again, but still have to check `focus()`
// themselves.
RidePageHost* pageOf(QObject* host)
{
    auto* h = qobject_cast<RidePageHost*>(host);
    return h && h->ctx() ? h : nullptr;
}

// Tells "no column count" apart from a number: an undefined, null or non-numeric value from QML
// gives nullopt, while 0 stays 0.
std::optional<int> columnsOf(const QVariant& columns)
{
    bool ok = false;
    const int n = columns.toInt(&ok);
    return ok && columns.isValid() && !columns.isNull() ? std::optional<int>(n) : std::nullopt;
}

bool dark()
{
    return Appearance::current().dark();
}

} // namespace

DeskRideZoneTable DeskRideWidgets::zones(QObject* host, const QString& kind) const
{
    auto* h = pageOf(host);
    if (!h)
        return {};
    // Any kind other than "heartRateZones", an unknown one included, takes the false branch.
    const RideZoneRows z(*h->ctx(), kind == QLatin1String("heartRateZones"));
    DeskRideZoneTable table {z.reference ? q(*z.reference) : QString(), z.heartRate, {}};
    // The braces fill the row by position, so their order must follow the field order of
    // `DeskRideZoneRow`; the name is left empty where a zone has none.
    for (const auto& r : z.rows)
        table.rows.push_back({r.zone, q(r.label), r.name ? q(*r.name) : QString(), q(r.range), r.share, r.bar, q(r.time), q(r.percent),
                              DeskRideInk::zone(r.zone)});
    return table;
}

void DeskRideWidgets::lightZone(QObject* host, bool heartRate, int zone) const
{
    auto* h = pageOf(host);
    if (!h || !h->focus())
        return;
    const auto& ctx = *h->ctx();
    // Heart-rate zones are optional in the context, the other set is not, so it is wrapped to give
    // both branches one type.
    const auto set = heartRate ? ctx.heartRateZones : std::optional<TrainingZoneSet>(ctx.zones);
    // Without a zone set an empty list is still handed over, rather than returning early and
    // leaving the former highlight in place.
    h->focus()->setHighlight(set ? RideSeries::zoneRuns(ctx.ride.records, *set, zone, heartRate)
                                 : std::vector<RideSecondRange> {});
}

// Bars are laid out here and not in QML: `width` goes to `segments`, which yields each segment's
// offset and width along with its texts. The segment's `key` is what the view later passes to
// `timeInZoneCard`.
DeskRideTimeInZoneChart DeskRideWidgets::timeInZone(QObject* host, const QString& widgetID, const QVariant& columns, double width) const
{
    auto* h = pageOf(host);
    const auto widget = h ? h->widgetRecord(widgetID.toStdString()) : std::nullopt;
    if (!widget)
        return {};
    const RideTimeInZone t(*h->ctx(), *widget, columnsOf(columns));
    DeskRideTimeInZoneChart chart {q(std::string(toString(t.size))), t.caption ? q(*t.caption) : QString(), {}};
    for (const auto& b : t.bars) {
        DeskRideZoneBar bar {q(b.title), q(b.unit), b.heartRate, {}, q(b.accessibility())};
        for (const auto& s : b.segments(width))
            bar.segments.push_back({s.zone, s.width, s.x, s.chip, s.percent, q(s.chipText), q(s.percentText), q(s.key), DeskRideInk::zone(s.zone)});
        chart.bars.push_back(bar);
    }
    return chart;
}

// Rebuilds the same content as `timeInZone` and asks each bar for the key. Pass the same columns
// and width as for the chart, since the card's `left` is worked out from that width.
DeskRideZoneCard DeskRideWidgets::timeInZoneCard(QObject* host, const QString& widgetID, const QVariant& columns,
                                                 const QString& key, double width) const
{
    auto* h = pageOf(host);
    // An empty key means nothing is hovered, so the widget lookup is skipped.
    const auto widget = h && !key.isEmpty() ? h->widgetRecord(widgetID.toStdString()) : std::nullopt;
    if (!widget)
        return {};
    const RideTimeInZone t(*h->ctx(), *widget, columnsOf(columns));
    // The first bar that recognises the key supplies the card; a key unknown to all bars falls
    // through to the default value.
    for (const auto& b : t.bars)
        if (const auto c = b.card(key.toStdString(), width))
            return {true, q(c->chip), c->name ? q(*c->name) : QString(), q(c->range), q(c->line), c->left, DeskRideInk::zone(c->zone)};
    return {};
}

// Efforts keep their start and end as well as their texts, so the view can refer back to the
// stretch of the ride. A missing per-kilo or FTP figure becomes an empty string.
DeskRidePeakPowerCard DeskRideWidgets::peakPower(QObject* host, const QString& widgetID, const QVariant& columns) const
{
    auto* h = pageOf(host);
    const auto widget = h ? h->widgetRecord(widgetID.toStdString()) : std::nullopt;
    if (!widget)
        return {};
    const RidePeakPowerContent c(*h->ctx(), *widget, columnsOf(columns));
    DeskRidePeakPowerCard card {c.compact, {}};
    for (const auto& e : c.efforts)
        card.efforts.push_back({q(e.label), q(e.watts), e.perKilo ? q(*e.perKilo) : QString(), e.ofFTP ? q(*e.ofFTP) : QString(), e.start, e.end});
    return card;
}

DeskRideMetricInfo DeskRideWidgets::metric(QObject* host, const QString& kind) const
{
    auto* h = pageOf(host);
    RideWidgetKind k;
    // `k` has no initial value, so it may be read only after `parse` has succeeded; an unknown
    // kind returns here.
    if (!h || !parse(kind.toStdString(), &k))
        return {};
    const RideMetricContent c(*h->ctx(), k);
    DeskRideMetricInfo info {q(c.value), c.unit ? q(*c.unit) : QString(), q(c.text), {}};
    for (const auto& s : c.sources)
        info.sources.push_back({q(s.value), q(s.label)});
    return info;
}

// Needs fitness insights as well as a context. The band's colour is picked for the appearance at
// the moment of the call, so the view has to ask again after a switch between light and dark.
DeskRideFitnessCard DeskRideWidgets::fitness(QObject* host) const
{
    auto* h = pageOf(host);
    if (!h || !h->ctx()->insights.fitness)
        return {};
    const RideFitnessSpark s {*h->ctx()->insights.fitness};
    const auto& days = s.fitness.days;
    const Date today = Date::systemNow();
    return {true,
            q(RideStat::decimal(s.lastFitness(), 1)),
            q(RideStat::decimal(s.lastFatigue(), 1)),
            q(RideFitnessSpark::formText(s.lastFitness(), s.lastFatigue())),
            q(title(s.band())),
            DeskRideInk::color(RideFitnessSpark::bandInk(s.band()), dark()),
            q(s.fitnessDelta()),
            q(s.fatigueDelta()),
            q(s.sentence()),
            q(DeskRideFormat::day(days.empty() ? today : days.front().date)),
            q(DeskRideFormat::day(days.empty() ? today : days.back().date))};
}

DeskRideProfileSeries DeskRideWidgets::profileSeries(QObject* host) const
{
    auto* h = pageOf(host);
    if (!h)
        return {};
    const auto s = h->ctx()->series();
    return {s.power, s.heartRate, s.cadence, s.plan};
}

QList<QColor> DeskRideWidgets::planColors(QObject* host) const
{
    auto* h = pageOf(host);
    if (!h)
        return {};
    const DeskRideContext& c = *h->ctx();
    QList<QColor> out;
    // The target series is derived from the ride's records and the plan, then reduced to zones;
    // colours keep the order of that zone list.
    for (const int zone : RidePlanColumns::zones(DeskRideProfileData::targetSeries(c.ride.records, c.planned), c.zones))
        out.append(DeskRideInk::zone(zone));
    return out;
}

QString DeskRideWidgets::smoothingChoice(int seconds) const
{
    return q(DeskRideProfileTools::choice(seconds));
}

QString DeskRideWidgets::smoothingCurrent(int seconds) const
{
    return q(DeskRideProfileTools::current(seconds));
}

DeskRideRangeStripContent DeskRideWidgets::rangeStrip(QObject* host, double width) const
{
    auto* h = pageOf(host);
    if (!h || !h->focus())
        return {};
    const auto* f = h->focus();
    // The last argument is true only from two blocks up: a single block counts the same as none.
    const RideRangeStrip strip(*h->ctx(), f->selection(), f->blocks().size() > 1);
    DeskRideRangeStripContent content {strip.whole, q(strip.eyebrow), q(strip.title), q(strip.span), {}};
    // The width decides which cells are shown. Each carries a flag for having its own ink, because
    // the colour is an invalid `QColor` without one.
    for (const auto& c : strip.shown(width))
        content.cells.push_back({q(c.title), q(c.value), c.unit ? q(*c.unit) : QString(), c.ink.has_value(), c.ink ? DeskRideInk::color(*c.ink, dark()) : QColor()});
    return content;
}

QString DeskRideWidgets::shownSize(QObject* host, const QString& widgetID, const QVariant& columns) const
{
    // Casts directly instead of using `pageOf`, so a page without a context can still report a
    // size.
    auto* h = qobject_cast<RidePageHost*>(host);
    const auto widget = h ? h->widgetRecord(widgetID.toStdString()) : std::nullopt;
    // The `tarvik::` prefix is needed: inside this method the plain name finds the member, not the
    // free function. An unknown widget counts as "medium".
    return widget ? q(std::string(toString(tarvik::shownSize(*widget, columnsOf(columns))))) : QStringLiteral("medium");
}

// The lists share no kind, so the order of the checks doesn't matter. "powerHeartRate" counts as
// heart rate, and a kind found nowhere gives an empty string.
QString DeskRideWidgets::metricOf(const QString& kind) const
{
    static const QStringList power {"peakPower", "powerCurve", "variability", "powerDistribution", "powerZones"};
    static const QStringList heart {"decoupling", "efficiency", "powerHeartRate", "heartRateDistribution",
                                    "heartRateByInterval", "heartRateRecovery", "heartRateZones"};
    if (kind == QLatin1String("timeInZone"))
        return QStringLiteral("duration");
    if (power.contains(kind))
        return QStringLiteral("power");
    if (heart.contains(kind))
        return QStringLiteral("heartRate");
    if (kind == QLatin1String("cadenceDistribution"))
        return QStringLiteral("cadence");
    return {};
}

bool DeskRideWidgets::hasTrack(QObject* host) const
{
    auto* h = pageOf(host);
    return h && DeskRideTrackPlot::drawable(*h->ctx());
}

QString DeskRideWidgets::profileLabel(QObject* host) const
{
    auto* h = pageOf(host);
    // One record counts as one second, so 3600 records read as an hour. An empty ride or a missing
    // page is spoken as one second, never zero.
    const double seconds = h ? std::max<double>(static_cast<double>(h->ctx()->ride.records.size()), 1) : 1;
    return q(localizedText("Ride profile: power and heart rate over %@, on the planned blocks.", rideClockTime(seconds)));
}

bool DeskRideWidgets::profileTools(QObject* host) const
{
    auto* h = qobject_cast<RidePageHost*>(host);
    if (!h)
        return false;
    // Takes its own copy of the list, so both iterators below belong to one container that
    // outlives the search.
    const auto widgets = h->shownPreset().widgets;
    return std::any_of(widgets.begin(), widgets.end(), [](const RideWidget& w) { return w.kind == RideWidgetKind::profile && w.tools; });
}

DeskRideSplit DeskRideWidgets::split(double width) const
{
    const auto s = RideTrackCamera::split(width);
    return {s.content, s.map};
}

// Parts are trimmed before the blank test, so " Power ", "  " and "250 W" give "Power, 250 W" with
// no doubled separator.
QString DeskRideWidgets::spoken(const QStringList& parts, const QString& separator) const
{
    QStringList kept;
    for (const QString& part : parts) {
        const QString text = part.trimmed();
        if (!text.isEmpty())
            kept << text;
    }
    return kept.join(separator);
}

} // namespace tarvik
