/*
 * Turns the seconds between two moments into ICU's relative wording for the default locale. The
 * largest unit that fits at least once is chosen, the count is cut to a whole number and its sign
 * flipped, since ICU takes negative counts as past. An ICU failure gives an empty string.
 */
#include "foundation/RelativeTimeText.h"

#include <unicode/locid.h>
#include <unicode/reldatefmt.h>

#include <cmath>

namespace tarvik {

std::string relativeTimeText(Date then, Date now, RelativeTimeStyle style)
{
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icu::Locale::getDefault(), nullptr, UDAT_STYLE_LONG,
                                             UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status))
        return {};
    const double seconds = now.secondsSince(then);
    const double magnitude = std::abs(seconds);
    double value = seconds;
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    // Years count as 365 days and months as 30, whatever the calendar says: 364 days is 12.13
    // months and reads as 12 months.
    if (magnitude >= 365 * 86400.0) {
        value = seconds / (365 * 86400.0);
        unit = UDAT_REL_UNIT_YEAR;
    } else if (magnitude >= 30 * 86400.0) {
        value = seconds / (30 * 86400.0);
        unit = UDAT_REL_UNIT_MONTH;
    } else if (magnitude >= 7 * 86400.0) {
        value = seconds / (7 * 86400.0);
        unit = UDAT_REL_UNIT_WEEK;
    } else if (magnitude >= 86400.0) {
        value = seconds / 86400.0;
        unit = UDAT_REL_UNIT_DAY;
    } else if (magnitude >= 3600.0) {
        value = seconds / 3600.0;
        unit = UDAT_REL_UNIT_HOUR;
    } else if (magnitude >= 60.0) {
        value = seconds / 60.0;
        unit = UDAT_REL_UNIT_MINUTE;
    }
    // Truncating goes toward zero, so past and future round alike: 47 hours is 1.96 days and gives
    // -1, one day ago.
    icu::UnicodeString text;
    if (style == RelativeTimeStyle::named)
        formatter.format(-std::trunc(value), unit, text, status);
    else
        formatter.formatNumeric(-std::trunc(value), unit, text, status);
    if (U_FAILURE(status))
        return {};
    std::string out;
    text.toUTF8String(out);
    return out;
}

} // namespace tarvik
