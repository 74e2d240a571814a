/*
 * Resolves a set of named colours by handing an entry of one of two shared palettes to toQColor
 * with the flag fixed at true. Nothing here consults the current appearance, so a changed palette
 * entry shows up on both kinds of screen without an edit here.
 */
#include "DarkDesk.h"

#include "Design/KitColor.h"
#include "design/Desk.h"
#include "design/VelmoraPalette.h"

namespace tarvik {

QColor DarkDesk::ink() const { return toQColor(Desk::ink, true); }
QColor DarkDesk::ink2() const { return toQColor(Desk::ink2, true); }
QColor DarkDesk::ink3() const { return toQColor(Desk::ink3, true); }
QColor DarkDesk::wash() const { return toQColor(Desk::wash, true); }
QColor DarkDesk::sun() const { return toQColor(Desk::sun, true); }
QColor DarkDesk::line() const { return toQColor(Desk::line, true); }
QColor DarkDesk::line2() const { return toQColor(Desk::line2, true); }
QColor DarkDesk::ok() const { return toQColor(Desk::ok, true); }
QColor DarkDesk::panel2() const { return toQColor(Desk::panel2, true); }
// From here on the source is VelmoraPalette instead of Desk. Both have an ink, so paletteInk()
// reads this one and ink() the other.
QColor DarkDesk::danger() const { return toQColor(VelmoraPalette::danger, true); }
QColor DarkDesk::brand() const { return toQColor(VelmoraPalette::brand, true); }
QColor DarkDesk::paletteInk() const { return toQColor(VelmoraPalette::ink, true); }
QColor DarkDesk::paletteCanvas() const { return toQColor(VelmoraPalette::canvas, true); }
QColor DarkDesk::paletteSurface() const { return toQColor(VelmoraPalette::surface, true); }
QColor DarkDesk::paletteSeparator() const { return toQColor(VelmoraPalette::separator, true); }
QColor DarkDesk::paletteMuted() const { return toQColor(VelmoraPalette::muted, true); }

} // namespace tarvik
