/*
 * Derives what a metric card shows and speaks from its optional fields, falling back to the
 * defaults of its kind. The spoken label is assembled from the same title and unit that are
 * displayed, so an override reaches both. Layout, fonts and card surface values are computed
 * separately, without reading a card's state.
 */
#include "design/VelmoraMetricCard.h"

#include "design/SystemColors.h"
#include "design/TextStyle.h"
#include "foundation/TextFormat.h"
#include "training/UnicodeText.h"

#include <algorithm>
#include <vector>

namespace tarvik {

std::string VelmoraMetricCard::shownTitle() const
{
    return title ? *title : std::string(tarvik::title(kind));
}

std::optional<std::string> VelmoraMetricCard::displayUnit() const
{
    // An empty unit is still an override: it hides the kind's unit instead of falling back to it.
    if (unit)
        return unit;
    if (auto own = tarvik::unit(kind))
        return std::string(*own);
    return std::nullopt;
}

DynamicColor VelmoraMetricCard::tint() const
{
    if (warning)
        return SystemColors::orange;
    if (color)
        return *color;
    return defaultTint(kind);
}

std::string VelmoraMetricCard::accessibilityLabel() const
{
    std::vector<std::string> parts;
    parts.push_back(shownTitle());

    if (badge) {
        // Skips the first character by its measured length in the string, then tries the rest as a
        // number. "Z3" leaves "3" and is spoken as "Zone 3"; "Max" leaves "ax" and is spoken
        // unchanged.
        const std::size_t first = prefixCharacters(*badge, 1).size();
        if (auto zone = parseInteger(std::string_view(*badge).substr(first)))
            parts.push_back(formatText("Zone %lld", static_cast<long long>(*zone)));
        else
            parts.push_back(*badge);
    }

    // The dash would be meaningless when read aloud, and its unit is dropped with it.
    if (value == "\u2014") {
        parts.push_back("unavailable");
    } else {
        std::string spoken;
        // Kept in a local because the loop below points into it.
        const auto shownUnit = displayUnit();
        for (const std::string* piece : {&value, shownUnit ? &*shownUnit : nullptr}) {
            if (!piece || piece->empty())
                continue;
            if (!spoken.empty())
                spoken += ' ';
            spoken += *piece;
        }
        // With both value and unit empty, no part is added, which avoids a stray comma.
        if (!spoken.empty())
            parts.push_back(spoken);
    }

    // A detail symbol marks the detail as a target; only its presence counts, not its name.
    if (detail)
        parts.push_back(detailSymbol ? formatText("target %@", *detail) : *detail);

    std::string label;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            label += ", ";
        label += parts[i];
    }
    return label;
}

VelmoraMetricCard::Layout VelmoraMetricCard::layout(VelmoraMetricProminence prominence, bool hasDetail)
{
    switch (prominence) {
    case VelmoraMetricProminence::compact:
        return {6, 10, hasDetail ? 88.0 : 72.0, 26, {"GeistMono-SemiBold", 20}, {"Geist-Medium", 13}};
    case VelmoraMetricProminence::standard:
        return {9, 12, hasDetail ? 102.0 : 88.0, 26, {"GeistMono-Bold", 22}, {"Geist-Medium", 13}};
    case VelmoraMetricProminence::hero:
        return {9, 14, hasDetail ? 118.0 : 106.0, 28, {"GeistMono-Bold", 38}, {"Geist-Medium", 15}};
    }
    // Reached only by a value outside the enumerators; the standard case then returns, so the call
    // nests once.
    return layout(VelmoraMetricProminence::standard, hasDetail);
}

FontSpec VelmoraMetricCard::detailFont(bool warning)
{
    return geistFont(TextStyle::caption, warning ? FontWeight::semibold : FontWeight::medium);
}

double VelmoraCardStyle::cornerRadius(double requested)
{
    return std::min(requested, 14.0);
}

DynamicColor VelmoraCardStyle::hairline()
{
    return DynamicColor::dynamic(0x000000, 0xffffff, 0.06, 0.08);
}

DynamicColor VelmoraCardStyle::shadow()
{
    return DynamicColor::dynamic(0x000000, 0x000000, 0.04, 0.12);
}

} // namespace tarvik
