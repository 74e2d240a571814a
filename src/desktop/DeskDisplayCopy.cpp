/*
 * Composes the Display page's English texts, leaving all percentage formatting to DeskZoomRules so
 * the numbers read alike throughout.
 */
#include "desktop/DeskDisplayCopy.h"

#include "desktop/DeskZoomRules.h"

#include <cmath>

namespace tarvik {

std::string DeskDisplayCopy::sizeTitle(const std::optional<std::string>& displayName)
{
    // An empty name counts as none, which avoids a dangling "Size on ".
    if (displayName && !displayName->empty())
        return "Size on " + *displayName;
    return "Size";
}

std::string DeskDisplayCopy::resetTitle(std::optional<double> automatic)
{
    // The tolerance absorbs tiny deviations: 1.0005 still reads as plain "Reset", while 1.2 names
    // 120%.
    if (automatic && std::abs(*automatic - 1.0) > 0.001)
        return "Reset to " + DeskZoomRules::percent(*automatic);
    return "Reset";
}

std::string DeskDisplayCopy::limitedNote(double level, double effective)
{
    // Formatted once because the sentence names the chosen size twice.
    const std::string chosen = DeskZoomRules::percent(level);
    return "This window is too small for " + chosen + ", so it shows at " + DeskZoomRules::percent(effective) + ". Make the window larger to see " + chosen + ".";
}

std::string DeskDisplayCopy::sizeLabel(double factor)
{
    return "Interface size, " + DeskZoomRules::percent(factor);
}

std::vector<DeskDisplayCopy::Shortcut> DeskDisplayCopy::shortcuts()
{
    // Ctrl stands where the keyboard of this platform has it.
    return {{{"Ctrl", "+"}, "Larger"}, {{"Ctrl", "\u2212"}, "Smaller"}, {{"Ctrl", "0"}, "Reset"}};
}

} // namespace tarvik
