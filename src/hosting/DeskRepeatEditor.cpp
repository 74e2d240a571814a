/*
 * Answers each repeat control with a new rule and leaves the given one untouched; an empty
 * optional means the ride does not repeat.
 */
#include "hosting/DeskRepeatEditor.h"

#include <algorithm>

namespace tarvik {

std::optional<DeskRepeat> DeskRepeatEditor::regularly(const std::optional<DeskRepeat>& rule, bool on)
{
    if (!on)
        return std::nullopt;
    return rule ? rule : std::optional(DeskRepeat {1, DeskRepeat::Unit::week});
}

std::optional<DeskRepeat> DeskRepeatEditor::stepped(const std::optional<DeskRepeat>& rule, int delta)
{
    if (!rule)
        return std::nullopt;
    DeskRepeat next = *rule;
    // Larger steps are held too: 5 + 20 gives 12.
    next.every = std::clamp(rule->every + delta, fewest, most);
    return next;
}

std::optional<DeskRepeat> DeskRepeatEditor::withUnit(const std::optional<DeskRepeat>& rule, DeskRepeat::Unit unit)
{
    if (!rule)
        return std::nullopt;
    // Copying the whole rule first carries the interval over.
    DeskRepeat next = *rule;
    next.unit = unit;
    return next;
}

} // namespace tarvik
