/*
 * Gives each overlay mode its text form and its unscaled panel size.
 */
#include "overlay/OverlayMode.h"

#include "foundation/EnumTable.h"
#include "overlay/OverlayTopGeometry.h"

namespace tarvik {

namespace {
// The top mode's word is "pill", not its enumerator's name.
constexpr EnumTable<OverlayMode, 2> modes {{{{OverlayMode::corner, "corner"}, {OverlayMode::top, "pill"}}}};
} // namespace

std::string_view toString(OverlayMode mode)
{
    return modes.toString(mode);
}

bool parse(std::string_view raw, OverlayMode* out)
{
    return modes.parse(raw, out);
}

OverlaySize size(OverlayMode mode, OverlayCornerStyle style)
{
    // The style plays no part here: 144 + 185 + 160 + 16 = 505 points wide.
    if (mode == OverlayMode::top)
        return {OverlayTopGeometry::leftWidth + 185 + OverlayTopGeometry::rightWidth + 16, 32};
    return {404, style == OverlayCornerStyle::compact ? 200.0 : 258.0};
}

} // namespace tarvik
