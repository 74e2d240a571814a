#pragma once

#include "design/DynamicColor.h"
#include "design/VelmoraFace.h"

#include <optional>

namespace tarvik {

// Geometry of the chart scrub rule and readout.
struct ChartScrub {
    // The rule's x: at least 0.5, then at most width − 0.5, so a 1 pt line stays on the canvas.
    static double ruleX(double x, double width);
    static constexpr double ruleWidth = 1;
    static constexpr double ruleOpacity = 0.9;
    static constexpr double ringDiameter = 10.5;
    static constexpr double dotDiameter = 7;
    // White in light windows, black at 0.7 in dark ones.
    static constexpr DynamicColor ringColor = DynamicColor::dynamic(0xffffff, 0x000000, 1, 0.7);

    struct Readout {
        double spacing;
        double dotDiameter;
        FontSpec timeFont;
        FontSpec valueFont;
        static constexpr double itemSpacing = 4;
        static constexpr double minimumScale = 0.7;
    };
    // Without a fixed size: 8 pt spacing, 6 pt dots, Geist at 12; with one: 0.75 and 0.45 of it
    // and the mono face at exactly that size.
    static Readout readout(std::optional<double> fixedSize);

    // A pinch reports once its magnification has moved at least 0.01 from 1.
    static bool pinchChanged(double scale) { return scale >= 1.01 || scale <= 0.99; }
};

// The attention pulse: a glowing outline that swings between faint and bright.
struct AttentionPulse {
    static constexpr double lineWidth = 2;
    static constexpr double glowRadius = 10;
    static constexpr double brightOpacity = 0.95;
    static constexpr double faintOpacity = 0.2;
    static constexpr double glowOpacity = 0.55;
    // One way of the swing, in seconds; a full cycle is twice that.
    static constexpr double halfCycle = 0.55;

    // Outline and glow opacity for a phase; reduce motion holds the bright one.
    static double outlineOpacity(bool beat, bool reduceMotion);
    static double glow(bool beat, bool reduceMotion);
};

} // namespace tarvik
