/*
 * Turns palette constants into QColor for QML, passing `true` to toQColor for the dark form;
 * zone() and tone() choose among them by value and fall back to a neutral colour.
 */
#include "RideHUDInk.h"

#include "Design/KitColor.h"
#include "design/Desk.h"
#include "design/SystemColors.h"
#include "design/VelmoraPalette.h"

namespace tarvik {

QColor RideHUDInk::ink() const { return toQColor(Desk::ink, true); }
QColor RideHUDInk::ink2() const { return toQColor(Desk::ink2, true); }
QColor RideHUDInk::ink3() const { return toQColor(Desk::ink3, true); }
QColor RideHUDInk::go() const { return toQColor(Desk::go, true); }
QColor RideHUDInk::success() const { return toQColor(VelmoraPalette::success, true); }
QColor RideHUDInk::warning() const { return toQColor(VelmoraPalette::warning, true); }
QColor RideHUDInk::danger() const { return toQColor(VelmoraPalette::danger, true); }
QColor RideHUDInk::gray() const { return QColor(0x8e, 0x8e, 0x93); }

QVariantList RideHUDInk::zones() const
{
    QVariantList out;
    for (const auto& color : VelmoraPalette::zones())
        out.push_back(toQColor(color, true));
    return out;
}

QColor RideHUDInk::zone(const QVariant& slot) const
{
    const auto& all = VelmoraPalette::zones();
    if (!slot.isValid() || slot.isNull())
        return gray();
    const int i = slot.toInt();
    // Wraps the slot into 0 to 6: 9 gives 2, and -1 gives 6. A plain % keeps the minus sign, which
    // the cast would turn into a huge index.
    return toQColor(all[static_cast<std::size_t>(((i % 7) + 7) % 7)], true);
}

QColor RideHUDInk::standard(const QString& name) const
{
    if (name == "pink") return toQColor(SystemColors::pink, true);
    if (name == "blue") return toQColor(SystemColors::blue, true);
    // Any other name, not just "orange", ends here.
    return toQColor(SystemColors::orange, true);
}

QColor RideHUDInk::tone(const QString& t) const
{
    if (t == "onTarget") return success();
    if (t == "under") return warning();
    if (t == "over") return danger();
    // "neutral" and unknown tones share this.
    return ink2();
}

} // namespace tarvik
