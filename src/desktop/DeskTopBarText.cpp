/*
 * Builds the status text of an item from its two flags.
 */
#include "desktop/DeskTopBarText.h"

namespace tarvik::DeskTopBarText {

std::string itemStatus(bool selected, bool draft)
{
    std::string text;
    if (selected)
        text = "Selected";
    // The separator is added only after "Selected", so a lone draft has no leading comma.
    if (draft)
        text += text.empty() ? "Unsaved draft" : ", Unsaved draft";
    return text;
}

} // namespace tarvik::DeskTopBarText
