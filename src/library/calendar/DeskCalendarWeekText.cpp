/*
 * Turns a week's totals into the words of its row, choosing done or planned figures by whether the
 * week has begun.
 */
#include "library/calendar/DeskCalendarWeekText.h"

#include "foundation/StringTable.h"
#include "library/calendar/DeskCalendarChipText.h"
#include "library/calendar/DeskCalendarMonth.h"
#include "ride/analysis/RideFormat.h"
#include "training/UnicodeText.h"

#include <algorithm>

namespace tarvik {

DeskCalendarWeekText::DeskCalendarWeekText(Date start, const RideCalendarWeekTotals& totals, Date now,
                                           const Calendar& calendar)
{
    // A week starting exactly now has begun.
    const bool begun = !(start > now);
    const std::string week = localizedText("Week %lld", static_cast<long long>(DeskCalendarMonth::weekOfYear(start, calendar)));
    title = upperCasedAscii(week);
    const auto whole = [](double value) { return std::to_string(DeskCalendarChipText::whole(value)); };
    if (begun) {
        tss = whole(totals.doneTSS);
        // Keeps the division from zero; without a plan both fields stay empty. At 200 done of 150
        // planned the share is held at 1.0.
        if (totals.plannedTSS > 0) {
            planned = " / " + whole(totals.plannedTSS);
            progress = std::min(totals.doneTSS / totals.plannedTSS, 1.0);
        }
        caption = localizedText("TSS done");
        duration = rideTimeLabel(totals.doneDuration);
    } else {
        // planned and progress stay unset here.
        tss = whole(totals.plannedTSS);
        caption = localizedText("TSS plan");
        duration = durationLabel(totals.plannedDuration);
    }
}

} // namespace tarvik
