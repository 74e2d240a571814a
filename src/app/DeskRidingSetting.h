#pragma once

#include <array>
#include <string>
#include <utility>

namespace tarvik {

class AppModel;

// The four riding-feel settings of the account page's riding card: the shifting difficulty and
// the three hill-feel controls, each in whole percent within its range.
enum class DeskRidingSetting { shiftDifficulty, climbs, downhills, steepest };

inline constexpr std::array<DeskRidingSetting, 4> allRidingSettings {DeskRidingSetting::shiftDifficulty, DeskRidingSetting::climbs,
                                                                     DeskRidingSetting::downhills, DeskRidingSetting::steepest};

// "Shifting difficulty", "Climbs", "Downhills", "Steepest climb", in the current language.
std::string title(DeskRidingSetting setting);
// "shiftDifficulty", "climbs", "downhills", "steepest": the setting's name in the views.
std::string name(DeskRidingSetting setting);
// The closed range in whole percent: 50...150, 50...150, 0...100, 8...20.
std::pair<int, int> range(DeskRidingSetting setting);
// The rider's current value; an unreadable hill feel counts as the defaults (and is logged).
int percent(DeskRidingSetting setting, const AppModel& app);
// Stores `value`, first limited to the range; nothing is written when it is the current value.
// A store failure reaches the caller.
void save(DeskRidingSetting setting, int value, AppModel& app);

} // namespace tarvik
