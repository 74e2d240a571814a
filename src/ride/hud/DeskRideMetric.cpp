/*
 * Holds the fixed facts about each stat card metric in one table, and the accessors read one
 * column of it. A lookup uses the enum value as the row index, while `parse` goes the other way
 * and searches the rows for a stored key.
 */
#include "ride/hud/DeskRideMetric.h"

namespace tarvik {
namespace {

using G = DeskRideMetricGroup;

// Rows are filled by position, and the first six fields share one type, so swapped texts would
// still compile.
struct Row {
    std::string_view raw, title, shortTitle, symbol;
    std::string_view unit, color;
    DeskRideMetricGroup group;
    bool live;
};

// The rows must stand in the order of the enum's cases, because `row` does not compare keys. The
// first column is what saved layouts contain; changing a key makes older saved text fall back to
// another metric.
constexpr std::array<Row, 9> rows {{
    {"heartRate", "Heart rate", "HR", "heart.fill", "bpm", "pink", G::body, true},
    {"cadence", "Cadence", "Cadence", "arrow.triangle.2.circlepath", "rpm", "blue", G::body, true},
    {"wattsPerKilo", "Power to weight", "W/kg", "bolt.fill", "W/kg", "orange", G::power, true},
    {"averagePower", "Avg power", "Avg", "bolt.fill", "W", "orange", G::power, false},
    {"normalizedPower", "Normalized power", "NP", "bolt.fill", "W", "orange", G::power, false},
    {"maxPower", "Max power", "Max", "bolt.fill", "W", "orange", G::power, false},
    {"energy", "Energy", "Energy", "flame.fill", "kJ", "orange", G::power, false},
    {"averageHeartRate", "Avg heart rate", "Avg HR", "heart.fill", "bpm", "pink", G::body, false},
    {"averageCadence", "Avg cadence", "Avg cad", "arrow.triangle.2.circlepath", "rpm", "blue", G::body, false},
}};

// Unchecked index: `m` must be one of the nine cases.
const Row& row(DeskRideMetric m) { return rows[static_cast<std::size_t>(m)]; }

} // namespace

std::string_view DeskRideMetrics::rawValue(DeskRideMetric m) { return row(m).raw; }
std::string_view DeskRideMetrics::title(DeskRideMetric m) { return row(m).title; }
std::string_view DeskRideMetrics::shortTitle(DeskRideMetric m) { return row(m).shortTitle; }
std::string_view DeskRideMetrics::symbol(DeskRideMetric m) { return row(m).symbol; }
std::string_view DeskRideMetrics::unit(DeskRideMetric m) { return row(m).unit; }
std::string_view DeskRideMetrics::color(DeskRideMetric m) { return row(m).color; }
DeskRideMetricGroup DeskRideMetrics::group(DeskRideMetric m) { return row(m).group; }
bool DeskRideMetrics::isLive(DeskRideMetric m) { return row(m).live; }

// Compares whole keys in `allCases` order, so a case missing from that list could be written by
// `rawValue` but not read back.
std::optional<DeskRideMetric> DeskRideMetrics::parse(std::string_view text)
{
    for (DeskRideMetric m : allCases)
        if (row(m).raw == text)
            return m;
    return std::nullopt;
}

std::string_view DeskRideMetrics::groupTitle(DeskRideMetricGroup g) { return g == DeskRideMetricGroup::body ? "Body" : "Power"; }

} // namespace tarvik
