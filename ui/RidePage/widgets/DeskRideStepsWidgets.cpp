/*
 * Turns the analysed steps of the ride on a page into plain values for QML, and passes hover and
 * click back to the page's focus. The object keeps no state: each call gets the host, checks it
 * through pageOf and reads the context afresh. A step is named by its start second, which spark
 * and toggleStep look up in analysis.steps. Highlight and selection live in the host's focus, so
 * other widgets that use the same focus see them and can change them.
 */
#include "DeskRideStepsWidgets.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/page/DeskRideContext.h"
#include "ride/page/RideRangeStrip.h"
#include "ride/page/RideStepsPresentation.h"
#include "ride/page/RideStepsTable.h"
#include "ride/page/qt/RidePageFocus.h"
#include "ride/page/qt/RidePageHost.h"

#include <QStringList>

#include <set>

namespace tarvik {

namespace {

QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

// Gives null for a null host, an object of another type or a page without a context. Callers may
// therefore use ctx() unchecked after testing the result, but must still test focus() on its own.
RidePageHost* pageOf(QObject* host)
{
    auto* h = qobject_cast<RidePageHost*>(host);
    return h && h->ctx() ? h : nullptr;
}

// A missing value becomes an empty text, while a real zero becomes "0".
QString whole(std::optional<int> value)
{
    return value ? QString::number(*value) : QString();
}

DeskRideStepRow stepRow(const RideStep& step, const TrainingZoneSet& zones)
{
    const bool work = step.kind == RideStep::Kind::work;
    // Stays at -1 without average power or without a target above zero, which also keeps the
    // division from a zero divisor. The cast avoids integer division: 180 W against a target of
    // 200 W gives 0.9, not 0.
    double share = -1;
    if (step.targetFromWatts && *step.targetFromWatts > 0 && step.averagePowerWatts)
        share = static_cast<double>(*step.averagePowerWatts) / *step.targetFromWatts;
    const auto label = stepTargetLabel(step);
    const auto fade = RideStepsTable::fadeNote(step);
    // The values are matched to the members of DeskRideStepRow by position, so their order must
    // follow the declaration; two swapped texts would still compile. A negative zone from stepZone
    // becomes 0.
    return {step.start,
            step.end,
            q(step.title()),
            q(rideClockTime(step.end - step.start)),
            whole(step.averagePowerWatts),
            whole(step.targetFromWatts),
            label ? q(*label) : QString(),
            share,
            whole(step.averageHeartRateBPM),
            whole(step.averageCadenceRPM),
            fade ? q(*fade) : QString(),
            std::max(stepZone(step, zones), 0),
            work};
}

const char* presentationName(RideStepsPresentation p)
{
    switch (p) {
    case RideStepsPresentation::list: return "list";
    case RideStepsPresentation::table: return "table";
    case RideStepsPresentation::cards: break;
    }
    // Reached for cards and for a value outside the enumerators.
    return "cards";
}

QString cellKind(RideStepsTable::Cell::Kind kind)
{
    using K = RideStepsTable::Cell::Kind;
    switch (kind) {
    case K::title: return QStringLiteral("title");
    case K::number: return QStringLiteral("number");
    case K::share: return QStringLiteral("share");
    case K::fade: return QStringLiteral("fade");
    case K::note: return QStringLiteral("note");
    case K::dash: break;
    }
    return QStringLiteral("dash");
}

} // namespace

DeskRideStepsContent DeskRideStepsWidgets::steps(QObject* host, const QString& widgetID) const
{
    auto* h = pageOf(host);
    if (!h)
        return {};
    const auto widget = h->widgetRecord(widgetID.toStdString());
    if (!widget)
        return {};
    const DeskRideContext& ctx = *h->ctx();
    // The number of intervals helps to choose the presentation, so they are fetched before it.
    const auto intervals = ctx.analysis.intervals();
    DeskRideStepsContent out;
    out.presentation = QString::fromLatin1(presentationName(stepsPresentation(*widget, intervals.size())));
    out.shape = q(RideStepsTable::shape(intervals));
    out.count = static_cast<int>(ctx.analysis.steps.size());
    // Cards hold the intervals alone and rows hold every step, so an interval appears in both.
    for (const auto& step : intervals)
        out.cards.push_back(stepRow(step, ctx.zones));
    for (const auto& step : ctx.analysis.steps)
        out.rows.push_back(stepRow(step, ctx.zones));
    for (const auto& o : RideStepsTable::others(ctx.analysis))
        out.others.push_back({q(o.title), q(o.time), q(DeskRideFormat::whole(o.watts)), o.bpm ? q(DeskRideFormat::whole(o.bpm)) : QString()});
    return out;
}

DeskRideStepSparkLine DeskRideStepsWidgets::spark(QObject* host, int start, double width, double height) const
{
    auto* h = pageOf(host);
    if (!h || width <= 0 || height <= 0)
        return {};
    const DeskRideContext& ctx = *h->ctx();
    // The first step with this start decides: if it yields no spark, the search ends with a value
    // that is not shown.
    for (const auto& step : ctx.analysis.steps) {
        if (step.start != start)
            continue;
        const auto spark = RideStepSpark::make(ctx.ride.records, step);
        if (!spark)
            return {};
        QList<QPointF> points;
        for (const auto& p : spark->points(width, height))
            points.push_back({p.x, p.y});
        // Heights count down from the top of the box. With height 40, floor 100, top 300 and
        // target 200 the line lies at 40 - 40 * 100 / 200 = 20. The span is at least 1, so a flat
        // spark does not divide by zero.
        double target = -1;
        if (spark->target > 0)
            target = height - height * (spark->target - spark->floor) / std::max(spark->top - spark->floor, 1.0);
        // The index is spread over the gaps between samples: index 5 of 11 samples in a width of
        // 100 gives 100 * 5 / 10 = 50. Counting at least two samples keeps the divisor from being
        // 0.
        double fade = -1;
        if (spark->fadeIndex) {
            const double n = static_cast<double>(std::max<std::size_t>(spark->watts.size(), 2));
            fade = width * *spark->fadeIndex / (n - 1);
        }
        return {true, points, target, fade};
    }
    return {};
}

DeskRideStepsTable DeskRideStepsWidgets::table(QObject* host, double width, const QString& sort, bool ascending, bool intervalsOnly,
                                               const QStringList& hidden) const
{
    auto* h = pageOf(host);
    if (!h)
        return {};
    const RideStepsTable table {*h->ctx()};
    std::set<RideStepsTable::Column> hiddenColumns;
    for (const auto& name : hidden) {
        // Has no value until parse succeeds, so it is read only in that case; a name that does not
        // parse is skipped.
        RideStepsTable::Column c;
        if (parse(name.toStdString(), &c))
            hiddenColumns.insert(c);
    }
    // The step column is the starting value, so there is a sort order even when parse writes none.
    RideStepsTable::Column sortColumn = RideStepsTable::Column::step;
    parse(sort.toStdString(), &sortColumn);
    // Worked out once and used for both heads and cells, which keeps the cell at an index under
    // the column at that index.
    const auto columns = table.columns(hiddenColumns, width);
    DeskRideStepsTable out;
    for (auto c : columns)
        out.columns.push_back({q(std::string(toString(c))), q(RideStepsTable::title(c)), static_cast<double>(RideStepsTable::width(c))});
    for (const auto& step : table.rows(sortColumn, ascending, intervalsOnly)) {
        DeskRideStepsRow row {step.start, step.end, {}};
        for (auto c : columns) {
            const auto cell = table.cell(step, c);
            row.cells.push_back({cellKind(cell.kind), q(cell.text), q(cell.detail), cell.zone, q(cell.ink.name()), cell.share.fraction});
        }
        out.rows.push_back(row);
    }
    // Hidden columns are listed too, so the menu can bring them back. The flag follows the
    // `hidden` names alone, not whether the column made it into `columns` at this width.
    for (auto c : RideStepsTable::hideable())
        out.hideable.push_back({q(std::string(toString(c))), q(RideStepsTable::title(c)), hiddenColumns.contains(c)});
    // Count and shape describe the whole ride, even when intervalsOnly shortens the rows.
    out.count = static_cast<int>(h->ctx()->analysis.steps.size());
    out.shape = q(RideStepsTable::shape(h->ctx()->analysis.intervals()));
    return out;
}

void DeskRideStepsWidgets::enterStep(QObject* host, int start, int end) const
{
    // A range that is already lit is not lit again, so repeated enter events change nothing.
    auto* h = pageOf(host);
    if (h && h->focus() && !h->focus()->isHighlight(start, end))
        h->focus()->lightRange(start, end);
}

// Hands over its own range because events of neighbouring rows can overlap: a leave for 0 to 300
// that comes after the enter for 300 to 600 must not put out the newer one.
void DeskRideStepsWidgets::leaveStep(QObject* host, int start, int end) const
{
    auto* h = pageOf(host);
    if (h && h->focus())
        h->focus()->unlightRange(start, end);
}

int DeskRideStepsWidgets::litStep(QObject* host) const
{
    auto* h = pageOf(host);
    // Uses -1 for no lit step, since 0 is a valid start.
    return h && h->focus() ? h->focus()->litStepID().value_or(-1) : -1;
}

void DeskRideStepsWidgets::toggleStep(QObject* host, int start) const
{
    auto* h = pageOf(host);
    if (!h || !h->focus())
        return;
    for (const auto& step : h->ctx()->analysis.steps) {
        if (step.start != start)
            continue;
        const auto& current = h->focus()->selection();
        // Compares both ends of the range, so a selection made elsewhere with exactly these
        // seconds is cleared as well.
        if (current && current->range == RideSecondRange {step.start, step.end})
            h->focus()->setSelection(std::nullopt);
        else
            h->focus()->setSelection(RidePageSelection::ofStep(step));
        return;
    }
}

// Reports the range of whatever is selected, which need not be a step: a climb chosen through
// DeskRideSummaryWidgets::toggleClimb sits in the same focus. Compare it together with selectedEnd
// before treating a row as selected.
int DeskRideStepsWidgets::selectedStart(QObject* host) const
{
    auto* h = pageOf(host);
    return h && h->focus() && h->focus()->selection() ? h->focus()->selection()->range.start : -1;
}

int DeskRideStepsWidgets::selectedEnd(QObject* host) const
{
    auto* h = pageOf(host);
    return h && h->focus() && h->focus()->selection() ? h->focus()->selection()->range.end : -1;
}

} // namespace tarvik
