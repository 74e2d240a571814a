#include "training/RiderDetailsStore.h"

#include <charconv>
#include <string>

namespace tarvik {

std::optional<std::int64_t> RiderDetailsStore::ftpEditedSince(std::string_view account) const
{
    const std::optional<std::string> marker = store->read(ftpEditedBeforeAccountKey);
    if (!marker)
        return std::nullopt;
    const std::size_t space = marker->find(' ');
    if (space == std::string::npos || std::string_view(*marker).substr(space + 1) != account)
        return std::nullopt;
    std::string_view number = std::string_view(*marker).substr(0, space);
    // A leading "+" is a sign like "-"; from_chars takes only the latter.
    if (!number.empty() && number.front() == '+') {
        number.remove_prefix(1);
        if (number.empty() || number.front() == '-')
            return std::nullopt;
    }
    std::int64_t milliseconds = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), milliseconds);
    if (number.empty() || error != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return milliseconds;
}

} // namespace tarvik
