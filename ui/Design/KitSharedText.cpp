/*
 * Gives QML the fonts and heading tracking of the shared text styles by casting its enum to the
 * shared one and converting the resulting font description to a QFont.
 */
#include "KitSharedText.h"

#include "VelmoraFont.h"

#include "foundation/EnumTable.h"

#include <optional>

namespace tarvik {
namespace {

constexpr EnumTable<TextStyle, 11> styleNames {{{
    {TextStyle::largeTitle, "largeTitle"},
    {TextStyle::title, "title"},
    {TextStyle::title2, "title2"},
    {TextStyle::title3, "title3"},
    {TextStyle::headline, "headline"},
    {TextStyle::subheadline, "subheadline"},
    {TextStyle::body, "body"},
    {TextStyle::callout, "callout"},
    {TextStyle::footnote, "footnote"},
    {TextStyle::caption, "caption"},
    {TextStyle::caption2, "caption2"},
}}};

TextStyle textStyle(KitSharedText::Style style)
{
    // Valid because every Style enumerator takes its number from the matching TextStyle.
    return static_cast<TextStyle>(style);
}

} // namespace

KitSharedText::Style KitSharedText::styleNamed(const QString& name) const
{
    return static_cast<Style>(styleNames.find(name.toStdString()).value_or(TextStyle::body));
}

QFont KitSharedText::font(Style style, int weight) const
{
    // With the default of -1 no weight is passed on and the style's own applies; zero and above
    // are cast to FontWeight unchecked.
    const auto own = weight < 0 ? std::nullopt : std::optional(static_cast<FontWeight>(weight));
    return VelmoraFont::font(geistFont(textStyle(style), own));
}

QFont KitSharedText::heading(Style style) const
{
    return VelmoraFont::font(velmoraHeadingFont(textStyle(style)));
}

qreal KitSharedText::headingTracking(Style style) const
{
    return velmoraHeadingTracking(textStyle(style));
}

} // namespace tarvik
