/*
 * Hands the overlay's QML its colours, reading the shared palette's dark values afresh on each
 * call and keeping no state.
 */
#include "OverlayPalette.h"

#include "Design/KitColor.h"
#include "design/VelmoraPalette.h"

namespace tarvik {

QColor OverlayPalette::ink() const { return toQColor(VelmoraPalette::ink, true); }
QColor OverlayPalette::muted() const { return toQColor(VelmoraPalette::muted, true); }
QColor OverlayPalette::brand() const { return toQColor(VelmoraPalette::brand, true); }
QColor OverlayPalette::surface() const { return toQColor(VelmoraPalette::surface, true); }
// The opaque card for reduced transparency: the dark text background.
QColor OverlayPalette::canvas() const { return QColor(0x1e, 0x1e, 0x1e); }

QVariantList OverlayPalette::zones() const
{
    QVariantList list;
    for (const auto& color : VelmoraPalette::zones())
        list.append(toQColor(color, true));
    return list;
}

QColor OverlayPalette::zone(int index) const
{
    if (index < 0)
        return QColor(0x8e, 0x8e, 0x93);
    // The negative case has already returned, so the cast can't turn -1 into a huge index. Past
    // the end the index wraps: with n colours, n gives the first again.
    const auto& all = VelmoraPalette::zones();
    return toQColor(all[std::size_t(index) % all.size()], true);
}

} // namespace tarvik
