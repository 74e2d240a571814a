#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tarvik {

// Class of a workout's duration: below 30, 60 and 90 minutes, then epic. `short` is a C++
// keyword, hence the trailing underscore; its string is "short".
enum class DurationBand { short_,
                          medium,
                          long_,
                          epic };

inline constexpr std::array<DurationBand, 4> allDurationBands {DurationBand::short_, DurationBand::medium,
                                                               DurationBand::long_, DurationBand::epic};

// "short", "medium", "long", "epic".
std::string_view toString(DurationBand band);
std::optional<DurationBand> parseDurationBand(std::string_view text);
// The stored-record form (JsonStringEnum): false for an unknown text.
bool parse(std::string_view text, DurationBand* out);

} // namespace tarvik
