#pragma once

#include "design/FontWeight.h"
#include "design/VelmoraFace.h"

#include <optional>

namespace tarvik {

// The text styles of the shared screens, each with a base size.
enum class TextStyle {
    largeTitle,
    title,
    title2,
    title3,
    headline,
    subheadline,
    body,
    callout,
    footnote,
    caption,
    caption2,
};

double baseSize(TextStyle style);
// The Geist face at the style's base size; without a weight, semibold for headline and regular
// for every other style.
FontSpec geistFont(TextStyle style, std::optional<FontWeight> weight = std::nullopt);
// The heading of a style: Geist medium at the base size with a tightened tracking.
FontSpec velmoraHeadingFont(TextStyle style);
double velmoraHeadingTracking(TextStyle style);

// The cached fonts of the shared screens.
struct VelmoraTypography {
    static FontSpec metadata() { return {"Geist-Medium", 13}; }
    static FontSpec caption() { return {"Geist-Medium", 12}; }
    static FontSpec chartLabel() { return {"GeistMono-Medium", 12}; }
};

} // namespace tarvik
