#include "ride/courses/HillFeel.h"

#include <algorithm>
#include <cmath>

namespace tarvik {
namespace {

double limited(double value, double low, double high, double fallback)
{
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

} // namespace

HillFeel::HillFeel(double climbScale, double descentScale, double climbCap)
    : climbScale(limited(climbScale, 0.5, 1.5, 1.0)), descentScale(limited(descentScale, 0.0, 1.0, 0.5)), climbCap(limited(climbCap, 0.08, 0.2, 0.2))
{
}

double HillFeel::felt(double grade) const
{
    if (!std::isfinite(grade))
        return 0.0;
    if (grade >= 0.0)
        return std::min(climbCap, climbScale * grade);
    return descentScale * grade;
}

int HillFeel::percent(Control control) const
{
    double value = 0.0;
    switch (control) {
    case Control::climbs: value = climbScale; break;
    case Control::downhills: value = descentScale; break;
    case Control::steepest: value = climbCap; break;
    }
    // The fields are finite and small once they went through the initialiser; a record filled in
    // by hand still must not turn NaN into an integer.
    const double rounded = std::round(value * 100.0);
    return std::isfinite(rounded) ? static_cast<int>(std::clamp(rounded, -1e9, 1e9)) : 0;
}

HillFeel HillFeel::setting(Control control, int percent) const
{
    const auto [low, high] = range(control);
    const double value = static_cast<double>(std::clamp(percent, low, high)) / 100.0;
    switch (control) {
    case Control::climbs: return HillFeel(value, descentScale, climbCap);
    case Control::downhills: return HillFeel(climbScale, value, climbCap);
    case Control::steepest: return HillFeel(climbScale, descentScale, value);
    }
    return *this;
}

std::string_view title(HillFeel::Control control)
{
    switch (control) {
    // Hills setting: how steep climbs feel on the trainer.
    case HillFeel::Control::climbs: return "Climbs";
    // Hills setting: how much of a descent the trainer simulates.
    case HillFeel::Control::downhills: return "Downhills";
    // Hills setting: the trainer's grade limit.
    case HillFeel::Control::steepest: return "Steepest climb";
    }
    return {};
}

std::pair<int, int> range(HillFeel::Control control)
{
    switch (control) {
    case HillFeel::Control::climbs: return {50, 150};
    case HillFeel::Control::downhills: return {0, 100};
    case HillFeel::Control::steepest: return {8, 20};
    }
    return {0, 0};
}

} // namespace tarvik
