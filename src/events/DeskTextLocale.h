#pragma once

#include <QLocale>

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The locale of the event and club texts (the display locale, `AppLocale::display()`), and the
// list and ordinal forms of its CLDR data.
namespace DeskTextLocale {

QLocale locale();
// Tests pin the locale of the texts (none: the display locale again). Main thread.
void overrideLocale(std::optional<QLocale> locale);

// "A or B", "A, B, or C".
std::string alternatives(const std::vector<std::string>& items);
// "A and B", "A, B, and C".
std::string conjunction(const std::vector<std::string>& items);
// "1st", "2nd"; none when the locale has no ordinal form.
std::optional<std::string> ordinal(long long n);

} // namespace DeskTextLocale
} // namespace tarvik
