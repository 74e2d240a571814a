/*
 * Writes the two stat card metrics as text and reads them back. Reading is lenient within a side
 * but strict about the single bar, and it always ends with two different metrics.
 */
#include "ride/hud/DeskRideCardLayout.h"

namespace tarvik {

std::string DeskRideCardLayout::raw() const
{
    return std::string(DeskRideMetrics::rawValue(leading)) + "|" + std::string(DeskRideMetrics::rawValue(trailing));
}

namespace {

// Returns the first known key of a comma-separated side and skips unknown ones: "foo,energy" gives
// energy. Spaces are not trimmed, so " energy" is unknown.
std::optional<DeskRideMetric> firstMetric(std::string_view side)
{
    while (!side.empty()) {
        const auto comma = side.find(',');
        const std::string_view piece = side.substr(0, comma);
        if (auto m = DeskRideMetrics::parse(piece))
            return m;
        if (comma == std::string_view::npos)
            break;
        side.remove_prefix(comma + 1);
    }
    return std::nullopt;
}

} // namespace

std::optional<DeskRideCardLayout> DeskRideCardLayout::parse(std::string_view text)
{
    const auto bar = text.find('|');
    if (bar == std::string_view::npos || text.find('|', bar + 1) != std::string_view::npos)
        return std::nullopt;
    DeskRideCardLayout layout;
    layout.leading = firstMetric(text.substr(0, bar)).value_or(DeskRideMetric::heartRate);
    layout.trailing = firstMetric(text.substr(bar + 1)).value_or(DeskRideMetric::cadence);
    // Runs after the defaults are filled in, as these can clash too: "cadence|" gets cadence twice
    // and the trailing side becomes heart rate. "energy|energy" becomes energy and cadence.
    if (layout.leading == layout.trailing)
        layout.trailing = layout.leading == DeskRideMetric::cadence ? DeskRideMetric::heartRate : DeskRideMetric::cadence;
    return layout;
}

DeskRideCardLayout DeskRideCardLayout::stored(const std::optional<std::string>& text)
{
    return text ? parse(*text).value_or(DeskRideCardLayout {}) : DeskRideCardLayout {};
}

} // namespace tarvik
