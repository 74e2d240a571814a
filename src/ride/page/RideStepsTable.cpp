/*
 * Turns the steps of a ride analysis into display values. For the table, columns() settles what
 * fits, rows() filters the steps and orders them by key(), and cell() formats one step for one
 * column. The static summaries work beside it on steps passed in directly. A missing reading is
 * never an error: it becomes a dash when shown and a value outside the normal range when sorted.
 */
#include "ride/page/RideStepsTable.h"

#include "foundation/EnumTable.h"
#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/analysis/RideFormat.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

using C = RideStepsTable::Column;
const std::string dash = "\u2014";

// A missing reading becomes a dash as text in a number cell; this differs from a default Cell,
// which has the kind dash and no text.
std::string number(std::optional<int> v)
{
    return v ? std::to_string(*v) : dash;
}

RideStepsTable::Cell numberCell(std::string text, RidePageInk::Role role)
{
    RideStepsTable::Cell c;
    c.kind = RideStepsTable::Cell::Kind::number;
    c.text = std::move(text);
    c.ink = RidePageInk::of(role);
    return c;
}

// Average power over the lower end of the target: 210 W against 200 W gives 1.05. A target below 1
// W counts as none, which also keeps the division away from zero.
std::optional<double> shareOf(const RideStep& s)
{
    if (s.kind == RideStep::Kind::work && s.targetFromWatts && *s.targetFromWatts >= 1 && s.averagePowerWatts)
        return static_cast<double>(*s.averagePowerWatts) / *s.targetFromWatts;
    return std::nullopt;
}

// Start of the last quarter of the step. Multiplying before dividing matters in integers, as 3 / 4
// alone would be 0; a step from 100 to 500 gives 400.
int fadeStart(const RideStep& s)
{
    return s.start + (s.end - s.start) * 3 / 4;
}

// Rounds to whole percent with halves going away from zero, so 0.125 gives 13%.
std::string percent(double fraction)
{
    return std::to_string(static_cast<long long>(std::round(fraction * 100))) + "%";
}

// toString() and parse() both read this one table, so a new column needs a row here and a larger
// count, as it does in allColumns().
constexpr EnumTable<RideStepsTable::Column, 12> rawValues {{{
    {C::step, "step"},
    {C::time, "time"},
    {C::target, "target"},
    {C::power, "power"},
    {C::share, "share"},
    {C::normalized, "normalized"},
    {C::max, "max"},
    {C::heartRate, "heartRate"},
    {C::maxHeartRate, "maxHeartRate"},
    {C::cadence, "cadence"},
    {C::decoupling, "decoupling"},
    {C::fade, "fade"},
}}};

} // namespace

std::string_view toString(RideStepsTable::Column column)
{
    return rawValues.toString(column);
}

bool parse(std::string_view raw, RideStepsTable::Column* out)
{
    return rawValues.parse(raw, out);
}

const std::array<C, 12>& RideStepsTable::allColumns()
{
    static const std::array<C, 12> all {C::step, C::time, C::target, C::power, C::share, C::normalized,
                                        C::max, C::heartRate, C::maxHeartRate, C::cadence, C::decoupling, C::fade};
    return all;
}

// Leaves out the first column, so step has to stay at the front of allColumns() to remain out of
// the choice.
std::vector<C> RideStepsTable::hideable()
{
    return {allColumns().begin() + 1, allColumns().end()};
}

std::string RideStepsTable::title(Column column)
{
    switch (column) {
    case C::step: return StringTable::lookup("Step");
    case C::time: return StringTable::lookup("Time");
    case C::target: return StringTable::lookup("Target");
    case C::power: return StringTable::lookup("Power");
    case C::share: return StringTable::lookup("Of target");
    case C::normalized: return StringTable::lookup("NP");
    case C::max: return StringTable::lookup("Max");
    case C::heartRate: return StringTable::lookup("HR");
    case C::maxHeartRate: return StringTable::lookup("Max HR");
    case C::cadence: return StringTable::lookup("Cadence");
    case C::decoupling: return StringTable::lookup("Pw:HR");
    case C::fade: return StringTable::lookup("Fade");
    }
    // Reached only by a value outside the enum, since each column returns above.
    return {};
}

// columns() counts the 120 of the step column as a number of its own, so a change here has to be
// made there too.
double RideStepsTable::width(Column column)
{
    switch (column) {
    case C::step: return 120;
    case C::target: return 96;
    case C::share: return 84;
    case C::maxHeartRate:
    case C::cadence: return 86;
    case C::fade: return 130;
    default: return 66;
    }
}

// Removes columns in three passes: those the ride has no data for, those the user hid, then those
// that do not fit. With all twelve columns 1018 is needed; at 900, dropping maxHeartRate leaves
// 932 and dropping normalized leaves 866, which fits, so ten remain.
std::vector<C> RideStepsTable::columns(const std::set<Column>& hidden, double available) const
{
    // These look at the whole ride, not at single steps: one step without a reading keeps its
    // column and shows a dash. Decoupling goes with heart rate because it cannot be worked out
    // without it.
    const bool noHeartRate = !ctx.analysis.maxHeartRateBPM;
    const bool noCadence = !ctx.analysis.averageCadenceRPM;
    std::vector<C> kept;
    for (C c : allColumns()) {
        if (noHeartRate && (c == C::heartRate || c == C::maxHeartRate || c == C::decoupling))
            continue;
        if (noCadence && c == C::cadence)
            continue;
        if (hidden.count(c))
            continue;
        kept.push_back(c);
    }
    // The width is measured afresh before each drop, and dropping a column that is already gone
    // changes nothing. Columns outside this list are kept at any width, so a very narrow table can
    // still need more than is available.
    for (C drop : {C::maxHeartRate, C::normalized, C::max, C::decoupling, C::cadence, C::target}) {
        double needed = 120 + 20;
        for (C c : kept)
            if (c != C::step)
                needed += width(c);
        if (available >= needed)
            break;
        std::erase(kept, drop);
    }
    return kept;
}

// Gives each column a number to compare. Missing readings get -1, below any real power, heart rate
// or cadence, so they come first when ascending and last when descending. Decoupling can itself be
// negative and therefore uses -99.
double RideStepsTable::key(const RideStep& s, Column column)
{
    const auto or1 = [](const auto& v) { return v ? static_cast<double>(*v) : -1.0; };
    switch (column) {
    case C::step: return s.start;
    case C::time: return s.end - s.start;
    case C::target: return or1(s.targetFromWatts);
    case C::power: return or1(s.averagePowerWatts);
    case C::share: return shareOf(s).value_or(-1);
    case C::normalized: return or1(s.normalizedPowerWatts);
    case C::max: return or1(s.maxPowerWatts);
    case C::heartRate: return or1(s.averageHeartRateBPM);
    case C::maxHeartRate: return or1(s.maxHeartRateBPM);
    case C::cadence: return or1(s.averageCadenceRPM);
    case C::decoupling: return s.decoupling.value_or(-99);
    // Follows the three looks of the fade cell: a fade such as 0.06 sorts before a work step that
    // held (1), and the other steps come last (2).
    case C::fade: return s.fadeFraction ? *s.fadeFraction : (s.kind == RideStep::Kind::work ? 1.0 : 2.0);
    }
    return 0;
}

std::vector<RideStep> RideStepsTable::rows(Column sort, bool ascending, bool intervalsOnly) const
{
    std::vector<RideStep> out;
    for (const auto& s : ctx.analysis.steps)
        if (!intervalsOnly || s.kind == RideStep::Kind::work)
            out.push_back(s);
    // The analysis order is taken as the step order, so no sort is needed, only a reversal.
    if (sort == C::step) {
        if (!ascending)
            std::reverse(out.begin(), out.end());
        return out;
    }
    // Descending swaps the comparison instead of reversing the result, so steps with equal keys
    // stay in ride order both ways.
    std::stable_sort(out.begin(), out.end(), [&](const RideStep& a, const RideStep& b) {
        return ascending ? key(a, sort) < key(b, sort) : key(a, sort) > key(b, sort);
    });
    return out;
}

// Where a step has nothing to show for share, decoupling or fade, the untouched default cell is
// returned, and its kind is already dash.
RideStepsTable::Cell RideStepsTable::cell(const RideStep& s, Column column) const
{
    using R = RidePageInk::Role;
    Cell c;
    switch (column) {
    case C::step:
        c.kind = Cell::Kind::title;
        c.text = s.title();
        c.zone = stepZone(s, ctx.zones);
        return c;
    case C::time: return numberCell(rideClockTime(s.end - s.start), R::ink);
    case C::target: return numberCell(stepTargetLabel(s).value_or(dash), R::ink3);
    case C::power: return numberCell(number(s.averagePowerWatts), R::ink);
    case C::share:
        if (const auto share = shareOf(s)) {
            c.kind = Cell::Kind::share;
            c.share = {*share};
        }
        return c;
    case C::normalized: return numberCell(number(s.normalizedPowerWatts), R::ink2);
    case C::max: return numberCell(number(s.maxPowerWatts), R::ink2);
    case C::heartRate: return numberCell(number(s.averageHeartRateBPM), R::ink2);
    case C::maxHeartRate: return numberCell(number(s.maxHeartRateBPM), R::ink2);
    case C::cadence: return numberCell(number(s.averageCadenceRPM), R::ink2);
    case C::decoupling:
        // The colour is decided on the unrounded value, and exactly 5 is not yet a warning.
        if (s.kind == RideStep::Kind::work && s.decoupling)
            return numberCell(RideStat::decimal(*s.decoupling, 1) + "%", *s.decoupling > 5 ? R::warning : R::ink2);
        return c;
    case C::fade:
        if (s.fadeFraction) {
            c.kind = Cell::Kind::fade;
            c.text = "\u25BE " + percent(*s.fadeFraction);
            // The span runs from fadeStart() to the end of the step: 100 seconds for a step of
            // 400.
            c.detail = localizedText("last %@", stepLength(s.end - fadeStart(s), StepLengthStyle::clock));
        } else if (s.kind == RideStep::Kind::work) {
            c.kind = Cell::Kind::note;
            c.text = StringTable::lookup("held");
        }
        return c;
    }
    return c;
}

// Lengths count as equal when they fall in the same five-second bucket: 300 and 304 both give 60,
// but 299 gives 59. The time shown is that of the first step, and mixed lengths leave just the
// count.
std::string RideStepsTable::shape(const std::vector<RideStep>& steps)
{
    if (steps.empty())
        return "0";
    std::set<int> buckets;
    for (const auto& s : steps)
        buckets.insert((s.end - s.start) / 5);
    if (buckets.size() == 1)
        return std::to_string(steps.size()) + " \u00D7 " + rideClockTime(steps.front().end - steps.front().start);
    return std::to_string(steps.size());
}

std::vector<RideStepsTable::Other> RideStepsTable::others(const RideAnalysis& analysis)
{
    std::vector<Other> out;
    // Takes only the first step of the kind and adds no row when there is none.
    const auto single = [&](RideStep::Kind kind, const char* title) {
        for (const auto& s : analysis.steps)
            if (s.kind == kind) {
                out.push_back({StringTable::lookup(title), rideClockTime(s.end - s.start),
                               s.averagePowerWatts ? std::optional<double>(*s.averagePowerWatts) : std::nullopt,
                               s.averageHeartRateBPM ? std::optional<double>(*s.averageHeartRateBPM) : std::nullopt});
                return;
            }
    };
    single(RideStep::Kind::warmUp, "Warm-up");
    std::vector<const RideStep*> recoveries;
    for (const auto& s : analysis.steps)
        if (s.kind == RideStep::Kind::recovery)
            recoveries.push_back(&s);
    if (!recoveries.empty()) {
        const int first = recoveries.front()->end - recoveries.front()->start;
        // Recoveries must match to the second for the "count × time" form; this is stricter than
        // the buckets of shape().
        const bool same = std::all_of(recoveries.begin(), recoveries.end(), [&](const RideStep* s) { return s->end - s->start == first; });
        Other o;
        o.title = StringTable::lookup("Recoveries");
        o.time = same ? std::to_string(recoveries.size()) + " \u00D7 " + rideClockTime(first) : std::to_string(recoveries.size());
        // Each mean counts only the recoveries that have the reading, and each counts once
        // whatever its length: 120 W, 100 W and one without power give 110 W. Without any reading
        // the optional stays empty.
        double watts = 0, bpm = 0;
        int nw = 0, nb = 0;
        for (const RideStep* s : recoveries) {
            if (s->averagePowerWatts) {
                watts += *s->averagePowerWatts;
                ++nw;
            }
            if (s->averageHeartRateBPM) {
                bpm += *s->averageHeartRateBPM;
                ++nb;
            }
        }
        if (nw)
            o.watts = watts / nw;
        if (nb)
            o.bpm = bpm / nb;
        out.push_back(o);
    }
    single(RideStep::Kind::coolDown, "Cool-down");
    return out;
}

// Uses the same fadeStart() as the fade cell, so the note and the table name the same stretch.
std::optional<std::string> RideStepsTable::fadeNote(const RideStep& s)
{
    if (!s.fadeFraction)
        return std::nullopt;
    return localizedText("\u25BE Last %@ at %@", stepLength(s.end - fadeStart(s), StepLengthStyle::clock), percent(*s.fadeFraction));
}

} // namespace tarvik
