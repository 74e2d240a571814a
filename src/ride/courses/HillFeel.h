#pragma once

#include <string_view>
#include <utility>

namespace tarvik {

// How the course's hills reach the trainer in a simulation ride: how steep climbs feel, how much
// of a descent is simulated, and the steepest grade the trainer is asked for.
struct HillFeel {
    // The three settings as the riding settings card shows them.
    enum class Control { climbs, downhills, steepest };

    double climbScale = 1.0;   // 0.5...1.5, factor on uphill grades
    double descentScale = 0.5; // 0...1, factor on downhill grades
    double climbCap = 0.2;     // 0.08...0.2, steepest simulated grade as a fraction

    HillFeel() = default;
    // Each value limited to its range; a value that is not a finite number takes the default.
    HillFeel(double climbScale, double descentScale, double climbCap);

    // The felt grade of a course grade: climbs scaled and capped, descents scaled; a grade that is
    // not a finite number counts as 0.
    double felt(double grade) const;

    // The control's value in whole percent, rounded half away from zero.
    int percent(Control control) const;
    // This hill feel with one control set to `percent`, limited to the control's range first.
    HillFeel setting(Control control, int percent) const;

    friend bool operator==(const HillFeel&, const HillFeel&) = default;
};

// "Climbs", "Downhills", "Steepest climb".
std::string_view title(HillFeel::Control control);
// The closed range of a control in percent: 50...150, 0...100, 8...20.
std::pair<int, int> range(HillFeel::Control control);

} // namespace tarvik
