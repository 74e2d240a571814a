/*
 * Cleans, reads and settles the text of a number box. reading() is the strict parser behind
 * typed(), commit() and keepsText(), so they agree on what counts as a number.
 */
#include "hosting/DeskNumberEntry.h"

#include "account/CountryList.h"

#include <algorithm>
#include <charconv>

namespace tarvik {

std::string DeskNumberEntry::clean(std::string_view text)
{
    return DeskDigits::clean(text, maxCharacters);
}

std::optional<int> DeskNumberEntry::reading(std::string_view text)
{
    // from_chars alone would accept a minus sign and stop quietly at a letter, so anything but
    // digits is refused first.
    if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Digits too many for an int end here as no number.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<int> DeskNumberEntry::typed(std::string_view text) const
{
    const std::optional<int> n = reading(text);
    if (!n || *n < lower || *n > upper)
        return std::nullopt;
    return n;
}

int DeskNumberEntry::commit(std::string_view text, int value) const
{
    const int n = reading(text).value_or(value);
    // The range applies after the fallback, so a held 60 in 2 to 50 settles at 50.
    return std::min(std::max(n, lower), upper);
}

bool DeskNumberEntry::keepsText(std::string_view text, int value, bool focused)
{
    // An unreadable text equals no value, so it is not kept.
    return focused && reading(text) == value;
}

} // namespace tarvik
