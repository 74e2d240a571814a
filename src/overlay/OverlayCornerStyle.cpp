/*
 * Turns corner styles into text and back through one table, so both directions share the same
 * words; `title` gives the capitalised form, with anything but compact reading "Normal".
 */
#include "overlay/OverlayCornerStyle.h"

#include "foundation/EnumTable.h"

namespace tarvik {

namespace {
constexpr EnumTable<OverlayCornerStyle, 2> styles {
    {{{OverlayCornerStyle::normal, "normal"}, {OverlayCornerStyle::compact, "compact"}}}};
} // namespace

std::string_view toString(OverlayCornerStyle style)
{
    return styles.toString(style);
}

bool parse(std::string_view raw, OverlayCornerStyle* out)
{
    return styles.parse(raw, out);
}

std::string_view title(OverlayCornerStyle style)
{
    return style == OverlayCornerStyle::compact ? "Compact" : "Normal";
}

} // namespace tarvik
