#pragma once

#include "ride/analysis/RideClockTime.h"
#include "ride/courses/DecimalSymbols.h"

#include <string>

namespace tarvik {

// The clock, duration and number texts of every page that shows a ride time, a duration or a
// decimal statistic, so the rounding is the same on the HUD, the ride pages, the history and the
// overlay. All roundings are to the nearest integer with halves away from zero. Pure; any thread.
//
// Durations that are not finite or negative read as 0 s; this system never passes them, but a
// damaged ride file must not turn into a text of garbage or an undefined integer conversion.

// How a step that is not a whole number of minutes reads: as ride-clock time (4:30) or with unit
// letters (4 m 30 s).
enum class StepLengthStyle { clock, units };

// rideClockTime (RideClockTime.h): "4:05" or "1:02:03", plain ASCII digits whatever the locale.
// The seconds rounded, then cut to whole minutes: "45m", "1h 05m". Localisable.
std::string durationLabel(double seconds);
// A ridden time in the same form, its minutes rounded to the nearest: a ride of 1:44 reads "2m",
// not the "1m" the cut would give, and agrees with the clock time beside it. Localisable.
std::string rideTimeLabel(double seconds);
// The minutes rounded: "45 min" (localisable), "1 h 05" (not localised).
std::string totalTimeLabel(double seconds);
// "45 s", "5 min", then "4 m 30 s" (units) or "4:30" (clock). Localisable.
std::string stepLength(double seconds, StepLengthStyle style);

struct RideStat {
    // The value rounded to `places` fraction digits and written with exactly that many, without
    // grouping, with the locale's decimal separator and minus sign. A value that rounds to zero
    // (of either sign) or is not finite reads as zero without a minus sign.
    static std::string decimal(double value, int places, const DecimalSymbols& locale = DecimalSymbols::display());
};

} // namespace tarvik
