#pragma once

#include <array>
#include <string>
#include <utility>

namespace tarvik {

class AppModel;

// The four riding settings of the account page's riding card, in percent: how heavy the virtual
// gears feel, and the hill feel's climbs, downhills and steepest climb. Each reads and stores
// through the rider's model (the shift difficulty and hill feel of the rider's settings).
enum class DeskRidingSetting { shiftDifficulty, climbs, downhills, steepest };

inline constexpr std::array<DeskRidingSetting, 4> allDeskRidingSettings {
    DeskRidingSetting::shiftDifficulty, DeskRidingSetting::climbs, DeskRidingSetting::downhills, DeskRidingSetting::steepest};

std::string title(DeskRidingSetting setting);
// "shiftDifficulty", "climbs", "downhills", "steepest".
std::string name(DeskRidingSetting setting);
// The closed range in percent: 50...150, 50...150, 0...100, 8...20.
std::pair<int, int> range(DeskRidingSetting setting);
// The stored value in whole percent, or the setting's default when none is stored.
int percent(DeskRidingSetting setting, const AppModel& app);
// Stores `value` limited to the range, unless it equals the current percent. Throws the store's
// failure; a hill-feel save writes climbs, descents and steepest in that order.
void save(DeskRidingSetting setting, int value, AppModel& app);

} // namespace tarvik
