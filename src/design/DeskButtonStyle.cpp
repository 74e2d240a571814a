/*
 * Turns a button's kind and its pointer, press and enabled flags into the values to draw, and a
 * requested size into its measurements. A kind first selects a full look with resting and hovered
 * colours; the state then picks one side of each pair and adds opacity and scale. No state is kept
 * between calls.
 */
#include "design/DeskButtonStyle.h"

#include "design/Desk.h"

#include <algorithm>

namespace tarvik {

double DeskButtonStyle::Outline::cornerRadius(double width, double height) const
{
    if (shape == Shape::rounded)
        return radius;
    // Half the shorter side gives round ends, so 80 by 32 yields 16; a negative size yields 0.
    return std::max(0.0, std::min(width, height) / 2);
}

DeskButtonStyle::Look DeskButtonStyle::look(Kind kind)
{
    switch (kind) {
    case Kind::primary:
        return {whiteColor, whiteColor, Desk::go, Desk::go, clearColor, clearColor, 1, Surface::flat, 0.05};
    case Kind::glass:
    case Kind::plain:
        return {Desk::ink, Desk::ink, Desk::key, Desk::key, Desk::line2, Desk::sun, 1.5, Surface::layered, 0.05};
    case Kind::hot:
        return {Desk::sun, Desk::sun, Desk::go.opacity(0.14), Desk::go.opacity(0.14), Desk::sun, Desk::sun, 1,
                Surface::flat, 0.05};
    case Kind::ghost:
        return {Desk::ink2, Desk::ink, clearColor, Desk::wash, clearColor, clearColor, 1, Surface::flat, 0};
    case Kind::liquid:
        return {Desk::ink, Desk::ink, clearColor, Desk::wash, clearColor, clearColor, 1, Surface::glass, 0.05};
    case Kind::danger:
        return {whiteColor, whiteColor, VelmoraPalette::danger, VelmoraPalette::danger, clearColor, clearColor, 1,
                Surface::flat, 0.05};
    }
    // Reached only by a value outside the enum; the nested call returns from its first case, so it
    // goes no deeper.
    return look(Kind::primary);
}

DeskButtonStyle::State DeskButtonStyle::state(Kind kind, bool hover, bool pressed, bool enabled)
{
    const Look l = look(kind);
    // Folding `enabled` in here keeps every hover-dependent value below at rest for a disabled
    // button.
    const bool hovered = hover && enabled;
    return {
        hovered ? l.inkHovered : l.ink,
        hovered ? l.fillHovered : l.fill,
        hovered ? l.strokeHovered : l.stroke,
        l.strokeWidth,
        hovered ? l.hoverBrightness : 0.0,
        enabled ? 1.0 : 0.5,
        pressed && enabled ? 0.97 : 1.0,
        l.surface,
    };
}

DynamicColor DeskButtonStyle::layeredShadowColor()
{
    return Desk::dayShade.opacity(0.5);
}

double DeskButtonMetrics::stepHeight(double size)
{
    // The limits are exclusive: 35.9 gives 32, but 36 already gives 40.
    if (size < 36)
        return 32;
    if (size < 48)
        return 40;
    if (size < 64)
        return 52;
    return 64;
}

DeskButtonMetrics DeskButtonMetrics::titled(double size)
{
    const double h = stepHeight(size);
    // Proportions follow the snapped height, not the request: a size of 36 becomes 40, with
    // padding 0.42 × 40 = 16.8.
    return {h, 0, 0.42 * h, 0.36 * h, 0.28 * h};
}

DeskButtonMetrics DeskButtonMetrics::iconOnly(double size)
{
    return {size, size, 0, 0.42 * size, 0.28 * size};
}

} // namespace tarvik
