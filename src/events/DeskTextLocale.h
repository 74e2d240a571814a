#pragma once

#include <QLocale>

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The locale of the event and club texts (the display locale, `AppLocale::display()`), and the
// list and ordinal forms of its CLDR data.
struct DeskTextLocale {
    static QLocale locale();

    // "A or B", "A, B, or C".
    static std::string alternatives(const std::vector<std::string>& items);
    // "A and B", "A, B, and C".
    static std::string conjunction(const std::vector<std::string>& items);
    // "1st", "2nd"; none when the locale has no ordinal form.
    static std::optional<std::string> ordinal(long long n);

private:
    friend struct DeskTextLocaleInternals;
    // A locale pinned in place of the display locale. Main thread.
    static inline std::optional<QLocale> pinned;
};

} // namespace tarvik
