/*
 * Ties each icon to its raw text through one compile-time table, which serves both directions:
 * icon to text and text to icon. The list of all icons is derived from the same table, so its
 * order is the order of the rows. A compile-time check holds that order to the enum's. The
 * functions below only read this table and keep no other state.
 */
#include "design/VelmoraIcon.h"

#include "foundation/EnumTable.h"

namespace tarvik {
namespace {

// A new icon needs an enumerator, a higher velmoraIconCount and a row here at the same position.
// The text is also the base name of the SVG file, so changing it means renaming that file.
constexpr EnumTable<VelmoraIcon, velmoraIconCount> rawValues {{{
    {VelmoraIcon::library, "library"},
    {VelmoraIcon::home, "home"},
    {VelmoraIcon::heart, "heart"},
    {VelmoraIcon::heartFill, "heart-fill"},
    {VelmoraIcon::pencil, "pencil"},
    {VelmoraIcon::calendar, "calendar"},
    {VelmoraIcon::calendarPlus, "calendar-plus"},
    {VelmoraIcon::history, "history"},
    {VelmoraIcon::devices, "devices"},
    {VelmoraIcon::settings, "settings"},
    {VelmoraIcon::trainer, "trainer"},
    {VelmoraIcon::power, "power"},
    {VelmoraIcon::heartRate, "heart-rate"},
    {VelmoraIcon::cadence, "cadence"},
    {VelmoraIcon::riders, "riders"},
    {VelmoraIcon::search, "search"},
    {VelmoraIcon::clear, "clear"},
    {VelmoraIcon::filter, "filter"},
    {VelmoraIcon::download, "download"},
    {VelmoraIcon::plus, "plus"},
    {VelmoraIcon::play, "play"},
    {VelmoraIcon::pause, "pause"},
    {VelmoraIcon::close, "close"},
    {VelmoraIcon::arrowRight, "arrow-right"},
    {VelmoraIcon::arrowUp, "arrow-up"},
    {VelmoraIcon::chevronRight, "chevron-right"},
    {VelmoraIcon::chevronLeft, "chevron-left"},
    {VelmoraIcon::chevronDown, "chevron-down"},
    {VelmoraIcon::check, "check"},
    {VelmoraIcon::retry, "retry"},
    {VelmoraIcon::grip, "grip"},
    {VelmoraIcon::minus, "minus"},
    {VelmoraIcon::skip, "skip"},
    {VelmoraIcon::stop, "stop"},
    {VelmoraIcon::minimize, "minimize"},
    {VelmoraIcon::speed, "speed"},
    {VelmoraIcon::copy, "copy"},
    {VelmoraIcon::quit, "quit"},
    {VelmoraIcon::trash, "trash"},
    {VelmoraIcon::undo, "undo"},
    {VelmoraIcon::redo, "redo"},
    {VelmoraIcon::share, "share"},
    {VelmoraIcon::batteryLow, "battery-low"},
    {VelmoraIcon::user, "user"},
    {VelmoraIcon::sort, "sort"},
    {VelmoraIcon::mountain, "mountain"},
    {VelmoraIcon::flag, "flag"},
    {VelmoraIcon::key, "key"},
    {VelmoraIcon::repeat, "repeat"},
    {VelmoraIcon::lock, "lock"},
    {VelmoraIcon::clock, "clock"},
    {VelmoraIcon::sun, "sun"},
    {VelmoraIcon::moon, "moon"},
    {VelmoraIcon::map, "map"},
    {VelmoraIcon::box, "box"},
    {VelmoraIcon::alert, "alert"},
}}};
// Declaration order, which allVelmoraIcons() promises.
static_assert([] {
    // The enumerators have no explicit values, so they count up from 0 and each must equal its row
    // index: library is 0, heartFill 3, alert 55. Swapping two rows stops the build.
    for (std::size_t i = 0; i < velmoraIconCount; ++i)
        if (static_cast<std::size_t>(rawValues.entries[i].first) != i)
            return false;
    return true;
}());

} // namespace

const std::array<VelmoraIcon, velmoraIconCount>& allVelmoraIcons()
{
    // Built at compile time and kept in static storage, so the returned reference stays valid and
    // repeated calls give the same array.
    static constexpr std::array<VelmoraIcon, velmoraIconCount> icons = rawValues.values();
    return icons;
}

std::string_view toString(VelmoraIcon icon)
{
    return rawValues.toString(icon);
}

// Text from outside may match no row, hence the optional. For text that toString() gave, the
// result is the same icon again.
std::optional<VelmoraIcon> parseVelmoraIcon(std::string_view raw)
{
    return rawValues.find(raw);
}

} // namespace tarvik
