/*
 * Adapts the button styles to QML: strings become enum values, computed metrics and states are
 * copied into value types, and colours and fonts become Qt's own. The object keeps no state, so a
 * caller asks again when hover, pressed, enabled or the appearance changes.
 */
#include "KitButtons.h"

#include "KitColor.h"
#include "VelmoraFont.h"

#include "design/DeskButtonLabel.h"
#include "design/VelmoraButtonStyle.h"
#include "foundation/EnumTable.h"

namespace tarvik {
namespace {

using K = DeskButtonStyle::Kind;
using Shape = DeskButtonStyle::Outline::Shape;

// A new kind needs a row here with the count raised, and a value in KitButtons::Kind. Without the
// row its name reads as primary.
constexpr EnumTable<K, 7> kindNames {{{
    {K::primary, "primary"},
    {K::glass, "glass"},
    {K::hot, "hot"},
    {K::plain, "plain"},
    {K::ghost, "ghost"},
    {K::liquid, "liquid"},
    {K::danger, "danger"},
}}};

constexpr EnumTable<Shape, 3> outlineNames {{{{Shape::rounded, "rounded"}, {Shape::circle, "circle"}, {Shape::capsule, "capsule"}}}};

} // namespace

KitButtons::Kind KitButtons::kindNamed(const QString& name) const
{
    // The cast keeps the meaning because each KitButtons::Kind value is defined from its
    // DeskButtonStyle counterpart; look() casts back on the same ground.
    return static_cast<Kind>(kindNames.find(name.toStdString()).value_or(K::primary));
}

KitButtons::Outline KitButtons::outlineNamed(const QString& name) const
{
    return static_cast<Outline>(outlineNames.find(name.toStdString()).value_or(Shape::rounded));
}

KitButtonMetrics KitButtons::metrics(qreal size, bool titled) const
{
    const auto m = titled ? DeskButtonMetrics::titled(size) : DeskButtonMetrics::iconOnly(size);
    KitButtonMetrics out;
    out.height = m.height;
    out.width = m.width;
    out.padding = m.horizontalPadding;
    out.iconSize = m.iconSize;
    out.radius = m.cornerRadius;
    // The font follows the computed height, not the requested `size`, so it equals labelFont() for
    // that height.
    out.font = VelmoraFont::font(DeskButtonLabel::font(m.height));
    return out;
}

QFont KitButtons::labelFont(qreal height) const
{
    return VelmoraFont::font(DeskButtonLabel::font(height));
}

KitButtonLook KitButtons::look(Kind kind, bool hover, bool pressed, bool enabled, bool dark) const
{
    const auto k = static_cast<K>(kind);
    const auto s = DeskButtonStyle::state(k, hover, pressed, enabled);
    KitButtonLook out;
    // Colours are resolved for the appearance first and brightened after. `brightness` is reported
    // below too, but these three already contain it: a channel of 0.5 at 0.1 comes out as 0.6, and
    // adding it again would give 0.7.
    out.ink = tarvik::brightened(toQColor(s.ink, dark), s.brightness);
    out.fill = tarvik::brightened(toQColor(s.fill, dark), s.brightness);
    out.stroke = tarvik::brightened(toQColor(s.stroke, dark), s.brightness);
    out.strokeWidth = s.strokeWidth;
    out.brightness = s.brightness;
    out.opacity = s.opacity;
    out.scale = s.scale;
    // KitButtons::Surface takes its values from the same enum, so QML can compare this number with
    // them directly.
    out.surface = static_cast<int>(s.surface);
    out.primaryTarget = DeskButtonStyle::isPrimaryTarget(k);
    return out;
}

QColor KitButtons::layeredShadow(bool dark) const
{
    return toQColor(DeskButtonStyle::layeredShadowColor(), dark);
}

qreal KitButtons::controllerCornerRadius(Outline outline, qreal radius) const
{
    return DeskButtonStyle::Outline {static_cast<Shape>(outline), radius}.controllerCornerRadius();
}

QFont KitButtons::sharedFont() const
{
    return VelmoraFont::font(VelmoraButtonStyle::font());
}

// Here `enabled` comes before `pressed`, the reverse of look(). Both are bools, so swapped
// arguments would compile unnoticed.
qreal KitButtons::sharedOpacity(bool enabled, bool pressed) const
{
    return VelmoraButtonStyle::opacity(enabled, pressed);
}

} // namespace tarvik
