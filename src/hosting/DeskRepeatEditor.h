#pragma once

#include "events/DeskRepeat.h"
#include "foundation/Date.h"

#include <optional>

namespace tarvik {

// The repeat controls of the when step: once or regularly, every 1 to 12 weeks or months.
// Pure: each call answers the rule the draft takes next.
struct DeskRepeatEditor {
    static constexpr int fewest = 1;
    static constexpr int most = 12;

    // "Regularly" keeps a rule that is set, else starts every 1 week; "Once" clears it.
    static std::optional<DeskRepeat> regularly(const std::optional<DeskRepeat>& rule, bool on);
    // The interval one step down or up, kept within 1 to 12; no rule stays none.
    static std::optional<DeskRepeat> stepped(const std::optional<DeskRepeat>& rule, int delta);
    static bool canDecrease(const std::optional<DeskRepeat>& rule) { return rule && rule->every >= 2; }
    static bool canIncrease(const std::optional<DeskRepeat>& rule) { return rule && rule->every <= 11; }
    // The unit changed, the interval kept.
    static std::optional<DeskRepeat> withUnit(const std::optional<DeskRepeat>& rule, DeskRepeat::Unit unit);
    // A start that is not after now has passed.
    static bool startPassed(Date start, Date now) { return !(start.secondsSinceReferenceDate() > now.secondsSinceReferenceDate()); }
    // The summary of a series shows only while a rule is set and its start lies ahead.
    static bool showsSummary(const std::optional<DeskRepeat>& rule, Date start, Date now) { return rule && !startPassed(start, now); }
};

} // namespace tarvik
