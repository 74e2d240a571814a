#pragma once

#include <array>
#include <string_view>

namespace tarvik {

// The measure a zone set divides: power in watts or heart rate in beats per minute. Stored and
// used as a row id by its string.
enum class TrainingZoneKind { power,
                              heartRate };

inline constexpr std::array<TrainingZoneKind, 2> allTrainingZoneKinds {TrainingZoneKind::power,
                                                                       TrainingZoneKind::heartRate};

// "power", "heartRate".
std::string_view toString(TrainingZoneKind kind);
// The stored-record form (JsonStringEnum): false for an unknown text.
bool parse(std::string_view text, TrainingZoneKind* out);
// "Power", "Heart rate".
std::string_view title(TrainingZoneKind kind);

} // namespace tarvik
