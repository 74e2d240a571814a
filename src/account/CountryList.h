#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// The countries for the country field: two-letter region codes named and ordered in a locale
// (ICU), never in the C locale.
struct CountryList {
    std::string locale; // an ICU locale id, "sl_SI"
    std::vector<std::string> all;

    // Every ISO region with a two-letter code the locale names, sorted by that name with the
    // locale's collation, case ignored.
    explicit CountryList(std::string locale);
    // The list of the user's locale (LC_ALL, LC_MESSAGES, LANG), made once.
    static const CountryList& current();
    // The locale ICU takes as the user's, from the environment.
    static std::string userLocale();

    // The region's name in the list's locale; the code itself when the locale has none.
    std::string name(std::string_view code) const;
    // In list order, the codes whose name contains the query (blanks and tabs trimmed), case
    // ignored; all of them for an empty query.
    std::vector<std::string> matching(std::string_view query) const;
};

// The flag (the code's letters as regional indicators), a blank and the country's name in the
// current list's locale.
std::string countryLabel(std::string_view code);

namespace DeskDigits {
// The first `max` characters of `text` that are numbers in the Unicode sense, in order.
std::string clean(std::string_view text, int max);
} // namespace DeskDigits

} // namespace tarvik
