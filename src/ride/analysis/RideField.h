#pragma once

#include "ride/analysis/RideAnalysis.h"
#include "ride/recording/RideSummary.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The single numbers of a finished ride that the hero and the details grid can show. The key
// (toString) is the case name and is stored inside saved page presets.
enum class RideField {
    duration,
    distance,
    climbing,
    averagePower,
    normalizedPower,
    maxPower,
    wattsPerKilo,
    variabilityIndex,
    onTarget,
    timeAboveFTP,
    averageHeartRate,
    maxHeartRate,
    decoupling,
    efficiencyFactor,
    averageCadence,
    maxCadence,
    coasting,
    averageSpeed,
    trainingStress,
    intensity,
    energy,
};

enum class RideFieldGroup { power,
                            heartRate,
                            cadenceSpeed,
                            load };

// A field's number as display text, and its unit.
struct RideFieldReading {
    std::string number;
    std::optional<std::string> unit;
    bool operator==(const RideFieldReading&) const = default;
};

struct RideFields {
    // Every field in catalogue order.
    static const std::array<RideField, 21>& allCases();

    static std::string title(RideField field);
    static std::string shortTitle(RideField field);
    static std::string explanation(RideField field);
    static RideFieldGroup group(RideField field);

    static std::string title(RideFieldGroup group);
    // The group's fields in catalogue order.
    static std::vector<RideField> fields(RideFieldGroup group);

    // Absent when the ride has no such number.
    static std::optional<RideFieldReading> reading(RideField field, const CompletedRide& ride, const RideAnalysis& analysis);
    // "212 W", "87%", "1:02:15"; absent without a reading.
    static std::optional<std::string> value(RideField field, const CompletedRide& ride, const RideAnalysis& analysis);
};

std::string_view toString(RideField field);
bool parse(std::string_view raw, RideField* out);
std::string_view toString(RideFieldGroup group);

} // namespace tarvik
