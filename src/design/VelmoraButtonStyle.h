#pragma once

#include "design/DynamicColor.h"
#include "design/VelmoraFace.h"

namespace tarvik {

// The two button styles of the shared screens: filled with a tint and white text (main action),
// or on the surface colour with text in a given colour (secondary). Same shape and metrics.
struct VelmoraButtonStyle {
    static FontSpec font() { return {"Geist-SemiBold", 13}; }
    static constexpr double horizontalPadding = 16;
    static constexpr double minimumHeight = 40;
    static constexpr double cornerRadius = 8;
    static constexpr DynamicColor border = DynamicColor::fixed(0xffffff, 0.08);
    static constexpr double borderWidth = 1;

    // 0.4 when disabled (pressed or not); 0.75 while pressed; else 1.
    static double opacity(bool enabled, bool pressed);
};

} // namespace tarvik
