#pragma once

#include <string>

namespace tarvik {

// The texts of the library's Today row and its power-target start.
namespace DeskToday {
// "Your plan, or something else" with plans, else "Nothing planned? Try one of these".
std::string detail(bool hasPlans);
// "Hold 180 W".
std::string holdText(long long watts);
// The power target the row offers: the stored one within 50…1000 W, or 72 % of FTP to 5 W.
int effectivePowerTarget(int stored, int ftp);
// One step of the target, kept within 50…1000 W.
int steppedPowerTarget(int stored, int ftp, int step);
} // namespace DeskToday

} // namespace tarvik
