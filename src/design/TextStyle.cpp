/*
 * Maps text styles to font sizes, weights and heading tracking. Both font functions end in
 * geistFont(), which joins a face name for the weight with baseSize().
 */
#include "design/TextStyle.h"

namespace tarvik {

double baseSize(TextStyle style)
{
    switch (style) {
    case TextStyle::largeTitle: return 34;
    case TextStyle::title: return 28;
    case TextStyle::title2: return 22;
    case TextStyle::title3: return 20;
    case TextStyle::headline: return 17;
    case TextStyle::subheadline: return 15;
    case TextStyle::body: return 17;
    case TextStyle::callout: return 16;
    case TextStyle::footnote: return 13;
    case TextStyle::caption: return 12;
    case TextStyle::caption2: return 11;
    }
    // Reached only by a value outside the enumeration, which gets the body size.
    return 17;
}

FontSpec geistFont(TextStyle style, std::optional<FontWeight> weight)
{
    // A given weight wins even for headline.
    const FontWeight chosen = weight.value_or(style == TextStyle::headline ? FontWeight::semibold : FontWeight::regular);
    return {VelmoraFace::postScriptName(chosen, false), baseSize(style)};
}

FontSpec velmoraHeadingFont(TextStyle style)
{
    // The explicit weight keeps headline from falling back to semibold.
    return geistFont(style, FontWeight::medium);
}

double velmoraHeadingTracking(TextStyle style)
{
    switch (style) {
    case TextStyle::largeTitle: return -1.0;
    case TextStyle::title: return -0.7;
    case TextStyle::title2: return -0.5;
    case TextStyle::title3: return -0.3;
    case TextStyle::headline: return -0.2;
    // Styles from subheadline down keep their normal spacing.
    default: return 0;
    }
}

} // namespace tarvik
