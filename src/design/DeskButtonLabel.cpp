/*
 * Picks the label font by testing rising height limits in order, so 33 misses the first limit and
 * gets size 13.
 */
#include "design/DeskButtonLabel.h"

#include "design/DeskTextStyle.h"

namespace tarvik {

FontSpec DeskButtonLabel::font(double height)
{
    const std::string bold = VelmoraFace::postScriptName(FontWeight::bold, false);
    if (height <= 32)
        return {bold, 12};
    if (height <= 40)
        return {bold, 13};
    if (height <= 52)
        return DeskFont::itemTitle();
    return {bold, 19};
}

} // namespace tarvik
