/*
 * Resolves colour pairs afresh at each call, so bindings must read again after appearanceChanged.
 */
#include "KitPalette.h"

#include "Appearance.h"
#include "KitColor.h"

namespace tarvik {

KitPalette::KitPalette(Scheme scheme, QObject* parent) : QObject(parent), scheme(scheme)
{
    if (scheme == Scheme::followsAppearance)
        connect(&Appearance::current(), &Appearance::darkChanged, this, &KitPalette::appearanceChanged);
}

QColor KitPalette::resolved(const DynamicColor& color) const
{
    // The dark scheme settles this without asking the current appearance.
    return toQColor(color, scheme == Scheme::dark || Appearance::current().dark());
}

} // namespace tarvik
