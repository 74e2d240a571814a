/*
 * Reads the markers from the key-value store afresh on each call and turns their text into a time,
 * a day or nothing. Unreadable text is treated by marker: the FTP edit marker then counts as
 * absent, while a pending change stays pending. The store pointer has to be set before any call.
 */
#include "training/RiderDetailsStore.h"

#include "training/CalendarDay.h"
#include "training/InternetDate.h"

#include <charconv>
#include <limits>
#include <string>

namespace tarvik {

std::optional<std::int64_t> RiderDetailsStore::ftpEditedSince(std::string_view account) const
{
    const std::optional<std::string> marker = store->read(ftpEditedBeforeAccountKey);
    if (!marker)
        return std::nullopt;
    const std::size_t space = marker->find(' ');
    // All that follows the first space is the account and is compared whole, so a mere prefix does
    // not match.
    if (space == std::string::npos || std::string_view(*marker).substr(space + 1) != account)
        return std::nullopt;
    std::string_view number = std::string_view(*marker).substr(0, space);
    // A leading "+" is a sign like "-"; from_chars takes only the latter.
    if (!number.empty() && number.front() == '+') {
        number.remove_prefix(1);
        // Without this check "+-5" would be read as -5.
        if (number.empty() || number.front() == '-')
            return std::nullopt;
    }
    std::int64_t milliseconds = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), milliseconds);
    // The number has to fill the text before the space: "12x" stops early, and a value beyond 64
    // bits sets the error.
    if (number.empty() || error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return milliseconds;
}

std::optional<Date> RiderDetailsStore::syncPendingSince() const
{
    const std::optional<std::string> text = store->read(profileSyncPendingKey);
    if (!text || text->empty())
        return std::nullopt;
    if (const auto date = InternetDate::parse(*text))
        return date;
    return Date(std::numeric_limits<double>::max());
}

std::optional<std::string> RiderDetailsStore::weightPendingDay(Date now) const
{
    const std::optional<std::string> text = store->read(weightSyncPendingKey);
    if (!text || text->empty())
        return std::nullopt;
    // Parsing only checks the text; the stored day is returned unchanged.
    if (CalendarDay::parse(*text, CalendarDay::utc()))
        return text;
    return CalendarDay::string(now, CalendarDay::utc());
}

} // namespace tarvik
