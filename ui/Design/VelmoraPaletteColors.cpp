#include "VelmoraPaletteColors.h"

namespace tarvik {

VelmoraPaletteColors::VelmoraPaletteColors(QObject* parent) : KitPalette(Scheme::followsAppearance, parent) {}

VelmoraPaletteColors* VelmoraPaletteColors::create(QQmlEngine*, QJSEngine*)
{
    // One per engine; it follows whichever appearance is current when it is made.
    return new VelmoraPaletteColors;
}

QVariantList VelmoraPaletteColors::zones() const { return resolved(VelmoraPalette::zones()); }

QColor VelmoraPaletteColors::dynamic(uint light, uint dark) const
{
    return resolved(VelmoraPalette::dynamic(light, dark));
}

} // namespace tarvik
