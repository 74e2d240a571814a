/*
 * Gives four settings one whole-percent form over two kinds of storage: shifting difficulty is a
 * factor on the app model, the other three are controls of one HillFeel value. Saving uses range
 * and percent to limit the value and to skip a needless write.
 */
#include "app/DeskRidingSetting.h"

#include "app/AppModel.h"
#include "foundation/StringTable.h"
#include "ride/courses/HillFeel.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// Shifting difficulty has no hill control and would come out as steepest, so callers handle it
// before calling this.
HillFeel::Control controlOf(DeskRidingSetting setting)
{
    switch (setting) {
    case DeskRidingSetting::climbs: return HillFeel::Control::climbs;
    case DeskRidingSetting::downhills: return HillFeel::Control::downhills;
    case DeskRidingSetting::steepest:
    case DeskRidingSetting::shiftDifficulty: break;
    }
    return HillFeel::Control::steepest;
}

} // namespace

std::string title(DeskRidingSetting setting)
{
    if (setting == DeskRidingSetting::shiftDifficulty)
        return localizedText("Shifting difficulty");
    return localizedText(title(controlOf(setting)));
}

std::string name(DeskRidingSetting setting)
{
    switch (setting) {
    case DeskRidingSetting::shiftDifficulty: return "shiftDifficulty";
    case DeskRidingSetting::climbs: return "climbs";
    case DeskRidingSetting::downhills: return "downhills";
    case DeskRidingSetting::steepest: return "steepest";
    }
    return {};
}

std::pair<int, int> range(DeskRidingSetting setting)
{
    if (setting == DeskRidingSetting::shiftDifficulty)
        return {50, 150};
    return range(controlOf(setting));
}

int percent(DeskRidingSetting setting, const AppModel& app)
{
    // Rounded, not cut: 1.15 * 100 falls just below 115 in floating point and would show as 114.
    if (setting == DeskRidingSetting::shiftDifficulty)
        return static_cast<int>(std::round(app.shiftDifficulty() * 100));
    // The model's read logs a failure and stands in the defaults.
    return app.hillFeel().percent(controlOf(setting));
}

void save(DeskRidingSetting setting, int value, AppModel& app)
{
    const auto [low, high] = range(setting);
    // Limited before the comparison, so 160 with 150 stored writes nothing.
    const int kept = std::clamp(value, low, high);
    if (kept == percent(setting, app))
        return;
    if (setting == DeskRidingSetting::shiftDifficulty) {
        app.saveShiftDifficulty(kept / 100.0);
        return;
    }
    // Changes one control of the current value, so the other two are saved as they were.
    app.saveHillFeel(app.hillFeel().setting(controlOf(setting), kept));
}

} // namespace tarvik
