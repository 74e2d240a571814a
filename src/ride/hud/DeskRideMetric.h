#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tarvik {

// What a stat card beside the power card can show; stored under the case names.
enum class DeskRideMetric {
    heartRate,
    cadence,
    wattsPerKilo,
    averagePower,
    normalizedPower,
    maxPower,
    energy,
    averageHeartRate,
    averageCadence,
};

// The two groups of the card menu: body readings and power readings.
enum class DeskRideMetricGroup { body,
                                 power };

struct DeskRideMetrics {
    static constexpr std::array<DeskRideMetric, 9> allCases {
        DeskRideMetric::heartRate, DeskRideMetric::cadence, DeskRideMetric::wattsPerKilo,
        DeskRideMetric::averagePower, DeskRideMetric::normalizedPower, DeskRideMetric::maxPower,
        DeskRideMetric::energy, DeskRideMetric::averageHeartRate, DeskRideMetric::averageCadence};

    static std::string_view rawValue(DeskRideMetric metric);
    static std::optional<DeskRideMetric> parse(std::string_view text); // exact, case-sensitive
    static std::string_view title(DeskRideMetric metric);
    static std::string_view shortTitle(DeskRideMetric metric);
    static DeskRideMetricGroup group(DeskRideMetric metric);
    static std::string_view groupTitle(DeskRideMetricGroup group);
    // A system-symbol name; the view maps it to a glyph of the icon set.
    static std::string_view symbol(DeskRideMetric metric);
    // The unit shown after the card's number ("bpm", "W").
    static std::string_view unit(DeskRideMetric metric);
    // The card's tint, a platform standard colour by name ("pink", "blue", "orange").
    static std::string_view color(DeskRideMetric metric);
    // A sensor reading that can lose its signal, rather than a total of the ride.
    static bool isLive(DeskRideMetric metric);
};

} // namespace tarvik
