/*
 * Maps a text style to its font, letter case, tracking and default colour through one switch, with
 * no state kept between calls.
 */
#include "design/DeskTextStyle.h"

#include "design/Desk.h"

namespace tarvik {

DeskTextStyleSpec deskTextStyleSpec(DeskTextStyle style)
{
    // Styles built here choose a weight and a size; itemTitle and the stat styles take DeskFont's
    // ready specs instead.
    const auto geist = [](FontWeight weight, double size) {
        return FontSpec {VelmoraFace::postScriptName(weight, false), size};
    };
    switch (style) {
    case DeskTextStyle::pageTitle: return {{std::string(VelmoraFace::displayTitle), 40}, true, 0, Desk::ink};
    case DeskTextStyle::title: return {geist(FontWeight::semibold, 16), false, 0, Desk::ink};
    case DeskTextStyle::itemTitle: return {DeskFont::itemTitle(), false, 0, Desk::ink};
    case DeskTextStyle::body: return {geist(FontWeight::regular, 13), false, 0, Desk::ink};
    case DeskTextStyle::label: return {geist(FontWeight::semibold, 13), false, 0, Desk::ink};
    case DeskTextStyle::secondary: return {geist(FontWeight::medium, 12), false, 0, Desk::ink2};
    case DeskTextStyle::link: return {geist(FontWeight::bold, 12), false, 0, Desk::sun};
    case DeskTextStyle::caption: return {geist(FontWeight::medium, 11), false, 0, Desk::ink3};
    case DeskTextStyle::eyebrow: return {geist(FontWeight::semibold, 11), true, 0.6, Desk::ink3};
    case DeskTextStyle::statLarge: return {DeskFont::statLarge(), false, 0, Desk::ink};
    case DeskTextStyle::stat: return {DeskFont::stat(), false, 0, Desk::ink};
    case DeskTextStyle::statSmall: return {DeskFont::statSmall(), false, 0, Desk::ink};
    }
    // Reached just for a value outside the twelve enumerators, such as a cast integer; it gives
    // the same spec as body.
    return {geist(FontWeight::regular, 13), false, 0, Desk::ink};
}

} // namespace tarvik
