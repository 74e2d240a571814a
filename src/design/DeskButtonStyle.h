#pragma once

#include "design/DynamicColor.h"

#include <cstdint>
#include <limits>

namespace tarvik {

// The look of a desktop button: seven kinds fix colours and surface, three outlines the shape.
struct DeskButtonStyle {
    enum class Kind : std::uint8_t { primary,
                                     glass,
                                     hot,
                                     plain,
                                     ghost,
                                     liquid,
                                     danger };
    enum class Surface : std::uint8_t { flat,
                                        layered,
                                        glass };

    struct Outline {
        enum class Shape : std::uint8_t { rounded,
                                          circle,
                                          capsule };
        Shape shape = Shape::rounded;
        // Corner radius of `rounded`.
        double radius = 0;

        static Outline rounded(double radius) { return {Shape::rounded, radius}; }
        static Outline circle() { return {Shape::circle, 0}; }
        static Outline capsule() { return {Shape::capsule, 0}; }

        // The corner radius drawn for a button of that size.
        double cornerRadius(double width, double height) const;
        // The focus ring's corner radius: the largest finite real means fully rounded.
        double controllerCornerRadius() const
        {
            return shape == Shape::rounded ? radius : std::numeric_limits<double>::max();
        }
    };

    // A kind's colours at rest and under the pointer.
    struct Look {
        DynamicColor ink;
        DynamicColor inkHovered;
        DynamicColor fill;
        DynamicColor fillHovered;
        DynamicColor stroke;
        DynamicColor strokeHovered;
        double strokeWidth;
        Surface surface;
        double hoverBrightness;
    };
    static Look look(Kind kind);

    // What one button shows in its current state. A disabled button never looks hovered and
    // does not shrink when pressed.
    struct State {
        DynamicColor ink;
        DynamicColor fill;
        DynamicColor stroke;
        double strokeWidth;
        double brightness;
        double opacity;
        double scale;
        Surface surface;
    };
    static State state(Kind kind, bool hover, bool pressed, bool enabled);

    // Only primary buttons are primary controller targets.
    static bool isPrimaryTarget(Kind kind) { return kind == Kind::primary; }

    // The layered surface's shadow: Desk.dayShade at half opacity, radius 4, 2 pt down.
    static DynamicColor layeredShadowColor();
    static constexpr double layeredShadowRadius = 4;
    static constexpr double layeredShadowOffsetY = 2;
    // The glass surface without a tint: black at 45 %.
    static constexpr DynamicColor glassBacking = DynamicColor::fixed(0x000000, 0.45);
    // Stand-in for the platform's ultra-thin material, which has no counterpart here: a thin
    // veil of the panel colour.
    static constexpr DynamicColor ultraThinMaterial = DynamicColor::dynamic(0xffffff, 0x252528, 0.55);

    // Animation lengths of the hover and pressed changes, in seconds (both ease out).
    static constexpr double hoverAnimation = 0.12;
    static constexpr double pressAnimation = 0.08;
};

// Sizes of a DeskButton: a titled button snaps its requested size to a step height, an icon
// button uses it as is for both sides.
struct DeskButtonMetrics {
    double height;
    // 0 for titled buttons, whose width follows their content.
    double width;
    double horizontalPadding;
    double iconSize;
    double cornerRadius;

    // 32 below 36, 40 below 48, 52 below 64, else 64.
    static double stepHeight(double size);
    static DeskButtonMetrics titled(double size);
    static DeskButtonMetrics iconOnly(double size);
};

} // namespace tarvik
