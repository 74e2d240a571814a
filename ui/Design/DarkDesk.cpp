/*
 * Hands the shared colour pairs to QML through KitPalette's resolved(), which this class
 * constructs with the dark scheme. The pairs come from three sources, Desk, VelmoraPalette and
 * SystemColors, and none is copied here, so a change in those tables shows up without an edit in
 * this class. The lookups by slot or name end in one of the plain getters or in the zone table,
 * and fall back to a fixed colour for input they do not know.
 */
#include "DarkDesk.h"

#include "design/Desk.h"
#include "design/SystemColors.h"
#include "design/VelmoraPalette.h"

namespace tarvik {

QColor DarkDesk::ink() const { return resolved(Desk::ink); }
QColor DarkDesk::ink2() const { return resolved(Desk::ink2); }
QColor DarkDesk::ink3() const { return resolved(Desk::ink3); }
QColor DarkDesk::wash() const { return resolved(Desk::wash); }
QColor DarkDesk::sun() const { return resolved(Desk::sun); }
QColor DarkDesk::go() const { return resolved(Desk::go); }
QColor DarkDesk::line() const { return resolved(Desk::line); }
QColor DarkDesk::line2() const { return resolved(Desk::line2); }
QColor DarkDesk::ok() const { return resolved(Desk::ok); }
QColor DarkDesk::panel2() const { return resolved(Desk::panel2); }
QColor DarkDesk::brand() const { return resolved(VelmoraPalette::brand); }
QColor DarkDesk::success() const { return resolved(VelmoraPalette::success); }
QColor DarkDesk::warning() const { return resolved(VelmoraPalette::warning); }
QColor DarkDesk::danger() const { return resolved(VelmoraPalette::danger); }
QColor DarkDesk::rideCanvas() const { return resolved(VelmoraPalette::rideCanvas); }
QColor DarkDesk::paletteInk() const { return resolved(VelmoraPalette::ink); }
QColor DarkDesk::paletteCanvas() const { return resolved(VelmoraPalette::canvas); }
QColor DarkDesk::paletteSurface() const { return resolved(VelmoraPalette::surface); }
QColor DarkDesk::paletteSeparator() const { return resolved(VelmoraPalette::separator); }
QColor DarkDesk::paletteMuted() const { return resolved(VelmoraPalette::muted); }
QColor DarkDesk::orange() const { return resolved(SystemColors::orange); }
QColor DarkDesk::pink() const { return resolved(SystemColors::pink); }
QColor DarkDesk::blue() const { return resolved(SystemColors::blue); }
QColor DarkDesk::gray() const { return resolved(SystemColors::gray); }
QVariantList DarkDesk::zones() const { return resolved(VelmoraPalette::zones()); }

// Slot 9 in a table of seven zones gives 9 % 7 = 2, the third colour.
QColor DarkDesk::zone(const QVariant& slot) const
{
    bool isNumber = false;
    // A null slot skips the conversion and leaves isNumber false; text that is no number does the
    // same. Both end in gray, while slot 0 is a valid zone.
    const int i = slot.isNull() ? -1 : slot.toInt(&isNumber);
    if (!isNumber || i < 0)
        return gray();
    const auto& all = VelmoraPalette::zones();
    return resolved(all[static_cast<std::size_t>(i) % all.size()]);
}

QColor DarkDesk::standard(const QString& name) const
{
    if (name == QLatin1String("pink"))
        return pink();
    if (name == QLatin1String("blue"))
        return blue();
    return orange();
}

// Neutral has no branch of its own: it takes the secondary ink at the end, as does a misspelt
// tone.
QColor DarkDesk::tone(const QString& t) const
{
    if (t == QLatin1String("onTarget"))
        return success();
    if (t == QLatin1String("under"))
        return warning();
    if (t == QLatin1String("over"))
        return danger();
    return ink2();
}

} // namespace tarvik
