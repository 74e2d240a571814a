/*
 * Turns a workout's blocks into list rows with title, detail, zone and a place on the time line.
 * rows walks the blocks in order with a running cursor, and the helpers above it turn fractions of
 * FTP into zones and text. A repeated block becomes one row whose children describe a single
 * round, so row times count from the start of the workout and child offsets from the start of the
 * round.
 */
#include "library/desk/DeskBlockRow.h"

#include "foundation/StringTable.h"
#include "ride/analysis/RideClockTime.h"
#include "training/PowerTarget.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// Bounds are in watts, lowest first, and reach half a watt further: with a bound of 150, 150.4 W
// is still in that zone and 150.5 W in the next. Past the last bound the index equals the number
// of bounds, so there is one zone more than bounds.
std::optional<int> zoneOf(double fraction, int ftp, const TrainingZoneSet& zones)
{
    const double power = fraction * ftp;
    for (std::size_t i = 0; i < zones.upperBounds.size(); ++i) {
        if (power < zones.upperBounds[i] + 0.5)
            return static_cast<int>(i);
    }
    return static_cast<int>(zones.upperBounds.size());
}

// Highest target fraction in the block, looking into nested repeats; empty for a free ride, and
// for a repeat with no targets inside.
std::optional<double> peak(const WorkoutBlock& block)
{
    if (const auto* steady = block.as<WorkoutBlock::Steady>())
        return steady->powerFTP;
    if (const auto* ramp = block.as<WorkoutBlock::Ramp>())
        return std::max(ramp->powerLowFTP, ramp->powerHighFTP);
    if (const auto* repeated = block.as<WorkoutBlock::Repeated>()) {
        std::optional<double> best;
        for (const WorkoutBlock& inner : repeated->blocks) {
            if (const auto p = peak(inner); p && (!best || *p > *best))
                best = p;
        }
        return best;
    }
    return std::nullopt;
}

std::string cadenceSuffix(const std::optional<int>& cadence)
{
    return cadence ? " \u00B7 " + std::to_string(*cadence) + " rpm" : std::string();
}

std::string targetText(const WorkoutBlock& block, int ftp)
{
    if (const auto* steady = block.as<WorkoutBlock::Steady>())
        return std::to_string(PowerTarget::watts(steady->powerFTP, ftp)) + " W" + cadenceSuffix(steady->cadence);
    if (const auto* ramp = block.as<WorkoutBlock::Ramp>())
        return std::to_string(PowerTarget::watts(ramp->powerLowFTP, ftp)) + " \u2192 " +
               std::to_string(PowerTarget::watts(ramp->powerHighFTP, ftp)) + " W" + cadenceSuffix(ramp->cadence);
    if (const auto* repeated = block.as<WorkoutBlock::Repeated>()) {
        std::string parts;
        for (const WorkoutBlock& inner : repeated->blocks) {
            if (!parts.empty())
                parts += ", ";
            // Recurses, so a repeat within a repeat gets its own count and brackets.
            parts += rideClockTime(inner.totalDuration()) + " " + targetText(inner, ftp);
        }
        return std::to_string(repeated->count) + " \u00D7 (" + parts + ")";
    }
    return localizedText("Free ride");
}

std::string zoneName(const TrainingZoneSet& zones, std::optional<int> zone)
{
    if (zones.names.empty() || !zone)
        return {};
    // The top zone's index can pass the last name, so it is held there.
    return zones.names[std::min(static_cast<std::size_t>(*zone), zones.names.size() - 1)];
}

} // namespace

std::vector<DeskBlockRow> DeskBlockRow::rows(const Workout& workout, int ftp, const TrainingZoneSet& zones)
{
    std::vector<DeskBlockRow> list;
    double cursor = 0.0;
    for (std::size_t i = 0; i < workout.blocks.size(); ++i) {
        const WorkoutBlock& block = workout.blocks[i];
        const double total = block.totalDuration();
        DeskBlockRow row;
        row.id = static_cast<int>(i);
        row.start = cursor;
        // Gives a block of no length a width above zero. The cursor still moves by the true total,
        // so later rows do not drift.
        row.end = cursor + std::max(total, 0.001);
        if (const auto* steady = block.as<WorkoutBlock::Steady>()) {
            row.zone = zoneOf(steady->powerFTP, ftp, zones);
            row.title = zoneName(zones, row.zone);
            // Rounded because 0.29 * 100 falls just under 29 in floating point, and a plain cast
            // would show 28.
            row.detail = std::to_string(PowerTarget::watts(steady->powerFTP, ftp)) + " W \u00B7 " +
                         std::to_string(static_cast<long long>(std::round(steady->powerFTP * 100.0))) + " %" +
                         cadenceSuffix(steady->cadence);
            row.duration = steady->duration;
        } else if (const auto* ramp = block.as<WorkoutBlock::Ramp>()) {
            row.title = ramp->kind == RampKind::warmup     ? localizedText("Warm-up")
                        : ramp->kind == RampKind::cooldown ? localizedText("Cool-down")
                                                           : localizedText("Ramp");
            row.detail = targetText(block, ftp);
            row.duration = ramp->duration;
            // Zoned by its middle: 0.5 to 0.7 at an FTP of 200 is taken as 120 W.
            row.zone = zoneOf((ramp->powerLowFTP + ramp->powerHighFTP) / 2.0, ftp, zones);
        } else if (const auto* free = block.as<WorkoutBlock::FreeRide>()) {
            row.title = localizedText("Free ride");
            row.detail = localizedText("Ride at your own pace");
            row.duration = free->duration;
        } else if (const auto* repeated = block.as<WorkoutBlock::Repeated>()) {
            row.title = localizedText("%lld \u00D7 intervals", static_cast<long long>(repeated->count));
            row.duration = total;
            // The hardest step sets the zone of the whole row; with no target inside it stays
            // empty.
            if (const auto p = peak(block))
                row.zone = zoneOf(*p, ftp, zones);
            row.count = std::max(1, repeated->count);
            double offset = 0.0;
            for (std::size_t j = 0; j < repeated->blocks.size(); ++j) {
                const WorkoutBlock& inner = repeated->blocks[j];
                const double innerTotal = inner.totalDuration();
                const auto innerPeak = peak(inner);
                row.children.push_back({static_cast<int>(j), offset, innerTotal, targetText(inner, ftp),
                                        innerPeak ? zoneOf(*innerPeak, ftp, zones) : std::nullopt});
                offset += innerTotal;
            }
            // Length of one round, whereas duration covers the whole block: steps of 60 s and 30 s
            // make a cycle of 90.
            row.cycle = offset;
        }
        list.push_back(std::move(row));
        cursor += total;
    }
    return list;
}

} // namespace tarvik
