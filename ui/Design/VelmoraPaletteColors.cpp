#include "VelmoraPaletteColors.h"

#include "Appearance.h"
#include "KitColor.h"

namespace tarvik {

VelmoraPaletteColors::VelmoraPaletteColors(QObject* parent) : QObject(parent)
{
    connect(&Appearance::current(), &Appearance::darkChanged, this, &VelmoraPaletteColors::appearanceChanged);
}

VelmoraPaletteColors* VelmoraPaletteColors::create(QQmlEngine*, QJSEngine*)
{
    // One per engine; it follows whichever appearance is current when it is made.
    return new VelmoraPaletteColors;
}

QColor VelmoraPaletteColors::resolved(const DynamicColor& color) const
{
    return toQColor(color, Appearance::current().dark());
}

QVariantList VelmoraPaletteColors::zones() const
{
    QVariantList out;
    for (const auto& color : VelmoraPalette::zones())
        out.append(resolved(color));
    return out;
}

QColor VelmoraPaletteColors::dynamic(uint light, uint dark) const
{
    return resolved(VelmoraPalette::dynamic(light, dark));
}

} // namespace tarvik
