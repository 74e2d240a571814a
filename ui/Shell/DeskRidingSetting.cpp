/*
 * Serves the riding settings from two places in the app model: the shift difficulty, kept there as
 * a fraction, and the hill feel with its own three controls. The title, range, percent and save
 * functions each single out shiftDifficulty first and pass the rest to the hill feel through
 * control().
 */
#include "DeskRidingSetting.h"

#include "app/AppModel.h"
#include "foundation/StringTable.h"
#include "ride/courses/HillFeel.h"

#include <algorithm>
#include <cmath>

namespace tarvik {

namespace {

// Callers must rule out shiftDifficulty beforehand, because the default case would turn it into
// steepest.
HillFeel::Control control(DeskRidingSetting setting)
{
    switch (setting) {
    case DeskRidingSetting::climbs: return HillFeel::Control::climbs;
    case DeskRidingSetting::downhills: return HillFeel::Control::downhills;
    default: return HillFeel::Control::steepest;
    }
}

} // namespace

std::string title(DeskRidingSetting setting)
{
    if (setting == DeskRidingSetting::shiftDifficulty)
        return localizedText("Shifting difficulty");
    return localizedText(std::string(title(control(setting))));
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
    return range(control(setting));
}

int percent(DeskRidingSetting setting, const AppModel& app)
{
    // Rounds instead of truncating: 0.57 * 100 comes out just below 57 in floating point and would
    // read as 56.
    if (setting == DeskRidingSetting::shiftDifficulty)
        return static_cast<int>(std::lround(app.shiftDifficulty() * 100));
    return app.hillFeel().percent(control(setting));
}

void save(DeskRidingSetting setting, int value, AppModel& app)
{
    const auto [lower, upper] = range(setting);
    // Clamping comes before the comparison, so 200 for a shift difficulty already at 150 writes
    // nothing.
    value = std::clamp(value, lower, upper);
    if (value == percent(setting, app))
        return;
    if (setting == DeskRidingSetting::shiftDifficulty)
        app.saveShiftDifficulty(value / 100.0);
    else
        app.saveHillFeel(app.hillFeel().setting(control(setting), value));
}

} // namespace tarvik
