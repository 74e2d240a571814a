#pragma once

#include "training/CatalogWorkout.h"

#include <optional>
#include <string>

namespace tarvik {

// The rules of the workout sheet that are more than layout: the battery warning, the pointer's
// place on the profile, the author line and the key numbers.
namespace DeskWorkoutSheetRules {

// 25 % per hour of workout plus a 10 % reserve, rounded up.
int batteryNeeded(double durationSeconds);
// The note shows while a ride could start, on battery (a reading of the internal battery that is
// not charging), below what the workout needs.
bool showsBatteryNote(bool canStart, std::optional<int> batteryPercent, bool charging, double durationSeconds);
// "Plug in your computer first." and "30% battery may not last this 1h 30m ride."
std::string batteryHeadline();
std::string batteryDetail(int percent, double durationSeconds);
// The time under a pointer at `x` on a profile `width` wide: at most 0.999 of the workout, which
// counts as at least 1 s.
double profileTime(double x, double width, double totalDuration);
// The catalogue entry's author, else the workout's; none when empty.
std::optional<std::string> author(const CatalogWorkout& item);
// "by Velmora".
std::string byLine(const std::string& author);
// "FTP 250 W".
std::string ftpLabel(int ftp);
// The TSS rounded, 0 when not finite.
std::string tssText(double tss);
// "200 W", or "—" without any power target.
std::string averagePowerText(const Workout& workout, int ftp);

} // namespace DeskWorkoutSheetRules
} // namespace tarvik
