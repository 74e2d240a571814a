/*
 * Holds the workout sheet's calculations and texts as free functions without state, so each result
 * depends on the arguments alone. The battery note rests on batteryNeeded, and the power text on
 * the average target.
 */
#include "library/desk/DeskWorkoutSheetRules.h"

#include "foundation/StringTable.h"
#include "foundation/TextFormat.h"
#include "library/desk/DeskAverageTarget.h"
#include "ride/analysis/RideFormat.h"

#include <algorithm>
#include <cmath>

namespace tarvik::DeskWorkoutSheetRules {

int batteryNeeded(double durationSeconds)
{
    // A negative duration counts as 0, which leaves the reserve of 10. For 5400 s the sum is 37.5
    // + 10 = 47.5, rounded up to 48.
    return static_cast<int>(std::ceil(std::max(durationSeconds, 0.0) * 25 / 3600 + 10));
}

bool showsBatteryNote(bool canStart, std::optional<int> batteryPercent, bool charging, double durationSeconds)
{
    // The reading is tested for presence before it is dereferenced. The comparison is strict: for
    // one hour, 34 shows the note and 35 does not.
    return canStart && batteryPercent && !charging && *batteryPercent < batteryNeeded(durationSeconds);
}

std::string batteryHeadline()
{
    return localizedText("Plug in your computer first.");
}

std::string batteryDetail(int percent, double durationSeconds)
{
    return localizedText("%lld%% battery may not last this %@ ride.", static_cast<long long>(percent),
                         durationLabel(durationSeconds));
}

double profileTime(double x, double width, double totalDuration)
{
    double fraction = width >= 1 ? x / width : x;
    // Written as a negation so that NaN also ends at 0, along with a pointer left of the profile.
    if (!(fraction > 0))
        fraction = 0;
    else if (fraction > 0.999)
        fraction = 0.999;
    return std::max(totalDuration, 1.0) * fraction;
}

std::optional<std::string> author(const CatalogWorkout& item)
{
    // An entry author that is set but empty still wins here, so the result is none even if the
    // workout names one.
    const std::optional<std::string>& name = item.author ? item.author : item.workout.author;
    if (!name || name->empty())
        return std::nullopt;
    return name;
}

std::string byLine(const std::string& name)
{
    return localizedTextWithComment("by %@", "Workout author", name);
}

std::string ftpLabel(int ftp)
{
    return "FTP " + std::to_string(ftp) + " W";
}

std::string tssText(double tss)
{
    return std::to_string(shownWhole(tss));
}

std::string averagePowerText(const Workout& workout, int ftp)
{
    const auto watts = averageTargetWatts(workout, ftp);
    return watts ? std::to_string(*watts) + " W" : std::string("—");
}

} // namespace tarvik::DeskWorkoutSheetRules
