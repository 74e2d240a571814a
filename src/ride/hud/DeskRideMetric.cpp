#include "ride/hud/DeskRideMetric.h"

namespace tarvik {
namespace {

struct Row {
    std::string_view raw, title, shortTitle, symbol;
};

constexpr std::array<Row, 9> rows{{
    {"heartRate", "Heart rate", "HR", "heart.fill"},
    {"cadence", "Cadence", "Cadence", "arrow.triangle.2.circlepath"},
    {"wattsPerKilo", "Power to weight", "W/kg", "bolt.fill"},
    {"averagePower", "Avg power", "Avg", "bolt.fill"},
    {"normalizedPower", "Normalized power", "NP", "bolt.fill"},
    {"maxPower", "Max power", "Max", "bolt.fill"},
    {"energy", "Energy", "Energy", "flame.fill"},
    {"averageHeartRate", "Avg heart rate", "Avg HR", "heart.fill"},
    {"averageCadence", "Avg cadence", "Avg cad", "arrow.triangle.2.circlepath"},
}};

const Row& row(DeskRideMetric m) { return rows[static_cast<std::size_t>(m)]; }

} // namespace

std::string_view DeskRideMetrics::rawValue(DeskRideMetric m) { return row(m).raw; }
std::string_view DeskRideMetrics::title(DeskRideMetric m) { return row(m).title; }
std::string_view DeskRideMetrics::shortTitle(DeskRideMetric m) { return row(m).shortTitle; }
std::string_view DeskRideMetrics::symbol(DeskRideMetric m) { return row(m).symbol; }

std::optional<DeskRideMetric> DeskRideMetrics::parse(std::string_view text)
{
    for (DeskRideMetric m : allCases)
        if (row(m).raw == text)
            return m;
    return std::nullopt;
}

DeskRideMetricGroup DeskRideMetrics::group(DeskRideMetric m)
{
    const int i = static_cast<int>(m);
    return i >= 2 && i <= 6 ? DeskRideMetricGroup::power : DeskRideMetricGroup::body;
}

std::string_view DeskRideMetrics::groupTitle(DeskRideMetricGroup g) { return g == DeskRideMetricGroup::body ? "Body" : "Power"; }

bool DeskRideMetrics::isLive(DeskRideMetric m)
{
    return m == DeskRideMetric::heartRate || m == DeskRideMetric::cadence || m == DeskRideMetric::wattsPerKilo;
}

} // namespace tarvik
