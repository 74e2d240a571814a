/*
 * Formats numbers for display in two stages: the value becomes plain C-locale text, then its point
 * and minus sign are replaced by the symbols of the object it was called on. The display symbols
 * come from one process-wide provider behind a mutex.
 */
#include "ride/courses/DecimalSymbols.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <mutex>

namespace tarvik {

namespace {

std::mutex providerMutex;
std::shared_ptr<const DecimalSymbols::Provider> currentProvider;

// The rounded value in C-locale fixed notation; zero and non-finite results are plain zeros.
std::string fixedText(double value, int places)
{
    places = std::clamp(places, 0, 17);
    const double scale = std::pow(10.0, places);
    // Scaling first makes 5.85 read as 58.5, so it rounds to 5.9 as a person expects.
    double rounded = std::round(value * scale);
    // Negative zero compares equal to 0 as well, so -0.04 at one place gives "0.0" and not "-0.0".
    if (rounded == 0 || !std::isfinite(rounded))
        rounded = 0;
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, rounded / scale, std::chars_format::fixed, places);
    if (result.ec != std::errc())
        return "0";
    return std::string(buffer, result.ptr);
}

std::string localized(const std::string& text, const DecimalSymbols& symbols)
{
    std::string out;
    out.reserve(text.size() + 4);
    for (char c : text) {
        if (c == '.')
            out += symbols.decimalPoint;
        else if (c == '-')
            out += symbols.minusSign;
        else
            out += c;
    }
    return out;
}

} // namespace

void DecimalSymbols::setDisplayProvider(Provider provider)
{
    auto next = provider ? std::make_shared<const Provider>(std::move(provider)) : nullptr;
    std::lock_guard lock(providerMutex);
    currentProvider = std::move(next);
}

DecimalSymbols DecimalSymbols::display()
{
    std::shared_ptr<const Provider> provider;
    {
        // The lock covers just the pointer copy. The provider runs unlocked, and the copy keeps it
        // alive if another thread replaces it meanwhile.
        std::lock_guard lock(providerMutex);
        provider = currentProvider;
    }
    return provider ? (*provider)() : DecimalSymbols {};
}

std::string DecimalSymbols::decimal(double value, int places) const
{
    return localized(fixedText(value, places), *this);
}

std::string DecimalSymbols::decimalUpTo(double value, int maximumPlaces) const
{
    std::string text = fixedText(value, maximumPlaces);
    // Without a point the zeros belong to the whole number: "120" at 0 places must stay as it is.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return localized(text, *this);
}

} // namespace tarvik
