/*
 * Turns durations and statistics into display text. The duration labels share one rounding helper
 * that also handles damaged values, and differ in whether they round seconds or minutes.
 */
#include "ride/analysis/RideFormat.h"

#include "foundation/StringTable.h"

#include <cmath>

namespace tarvik {

namespace {

// Whole seconds of a duration: rounded, non-finite and negative values as 0, and far beyond any
// ride capped so the conversion to an integer stays defined.
long long wholeCount(double value, double cap)
{
    // Must come before the cast: converting NaN or infinity to an integer is undefined.
    if (!std::isfinite(value))
        return 0;
    const double rounded = std::round(std::min(value, cap));
    return rounded < 0 ? 0 : static_cast<long long>(rounded);
}

constexpr double labelCap = 1e15; // about 30 million years

std::string twoDigits(long long value)
{
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

} // namespace

std::string durationLabel(double seconds)
{
    // Rounds to seconds first, then cuts: 119.4 gives 119 and "1m", 119.6 gives 120 and "2m".
    const long long m = wholeCount(seconds, labelCap) / 60;
    if (m < 60)
        return localizedText("%lldm", m);
    return localizedText("%lldh %@m", m / 60, twoDigits(m % 60));
}

std::string rideTimeLabel(double seconds)
{
    // Minutes are rounded, then passed on as whole seconds so the cut changes nothing: 104 s is
    // 1.73, so 2 minutes, 120 s and "2m".
    return durationLabel(static_cast<double>(wholeCount(seconds / 60.0, labelCap / 60)) * 60);
}

std::string totalTimeLabel(double seconds)
{
    // Here the cap counts minutes, not seconds.
    const long long m = std::isfinite(seconds) ? wholeCount(seconds / 60.0, labelCap) : 0;
    if (m <= 59)
        return localizedText("%lld min", m);
    return std::to_string(m / 60) + " h " + twoDigits(m % 60);
}

std::string stepLength(double seconds, StepLengthStyle style)
{
    const long long n = wholeCount(seconds, labelCap);
    if (n <= 59)
        return localizedText("%lld s", n);
    if (n % 60 == 0)
        return localizedText("%lld min", n / 60);
    if (style == StepLengthStyle::units)
        return localizedTextWithComment("%lld m %lld s", "Step duration: minutes and seconds", n / 60, n % 60);
    // Passes on the rounded seconds, so the clock agrees with the branches above.
    return rideClockTime(static_cast<double>(n));
}

std::string RideStat::decimal(double value, int places, const DecimalSymbols& locale)
{
    return locale.decimal(value, places);
}

} // namespace tarvik
