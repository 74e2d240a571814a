#pragma once

#include <functional>
#include <string>

namespace tarvik {

// The symbols of the display locale that course and climb texts need. The courses sit below the
// Qt layer, so the app installs a provider that reads its display locale; without one the English
// symbols are used. Safe to call from any thread.
struct DecimalSymbols {
    std::string decimalPoint = ".";
    std::string minusSign = "-";
    std::string plusSign = "+";

    using Provider = std::function<DecimalSymbols()>;
    // Replaces the provider; an empty function goes back to the English symbols.
    static void setDisplayProvider(Provider provider);
    // The display locale's symbols, asked anew on every call so a language change is followed.
    static DecimalSymbols display();

    // `value` rounded to `places` decimals (halves away from zero) with exactly that many fraction
    // digits and no grouping; a zero or non-finite result is "0" with those digits.
    std::string decimal(double value, int places) const;
    // As decimal(), but trailing zero fraction digits (and a bare point) are left out.
    std::string decimalUpTo(double value, int maximumPlaces) const;
};

} // namespace tarvik
