#pragma once

#include "training/TrainingZoneSet.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// Where a power target (a fraction of FTP) lies on the rider's zone scale, and the texts and
// entry rules of the power control's percent and watts fields. Pure functions.
namespace DeskPowerSlider {

// The fraction a zone chip sets: 90 % of the first zone's top, the middle of any other zone;
// whole percent, 0 to 2.
double target(int zone, int ftp, const TrainingZoneSet& zones);
// Where the slider's track changes colour: 0, each boundary below 200 % FTP, 2.
std::vector<double> cuts(int ftp, const TrainingZoneSet& zones);
// The value at a pointer position on a track `width` wide: whole percent, 0 to 2.
double valueAt(double x, double width);
// The knob's centre on the track.
double knobX(double value, double width);
// The drawn width of track segment `index` (1 pt gaps).
double segmentWidth(const std::vector<double>& cuts, int index, double width);

// "88" for 0.875.
std::string percentText(double value);
// Whole watts at the FTP.
std::string wattsText(double value, int ftp);
// The value after committing the percent field: none when the text is unchanged or unreadable.
std::optional<double> commitPercent(const std::string& text, double current);
// The value after committing the watts field; none as above or with an FTP of 0 or below.
std::optional<double> commitWatts(const std::string& text, double current, int ftp);

// The zone of a value (the first boundary above its watts, else the top zone).
int zone(double value, int ftp, const TrainingZoneSet& zones);

} // namespace DeskPowerSlider
} // namespace tarvik
