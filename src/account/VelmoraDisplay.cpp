/*
 * Builds the one-line display text and keeps the latest one for the whole process. header()
 * formats both sizes and the scale, and gives nothing as soon as one of them is out of range.
 * latest() and setLatest() share one text and one mutex, each a function-local static reached
 * through its accessor. setLatest() stores what it is handed and does not call header() itself.
 */
#include "account/VelmoraDisplay.h"

#include <cmath>

namespace tarvik {

namespace {

std::optional<std::string> sizeText(VelmoraDisplay::Size size)
{
    // The range is tested before rounding, so 0.6 is refused although it would round to 1, and the
    // casts below only meet values that fit.
    const auto inRange = [](double v) { return std::isfinite(v) && v >= 1 && v <= 100000; };
    if (!inRange(size.width) || !inRange(size.height))
        return std::nullopt;
    return std::to_string(static_cast<long long>(std::round(size.width))) + "x" +
           std::to_string(static_cast<long long>(std::round(size.height)));
}

std::string scaleText(double scale)
{
    // Counting in whole hundredths avoids the six decimals of std::to_string on a double: 1.5
    // becomes 150 and ends as "1.5", 2 becomes 200 and ends as "2".
    const long long n = std::llround(scale * 100);
    const long long whole = n / 100;
    long long fraction = n % 100;
    if (fraction == 0)
        return std::to_string(whole);
    // The padding keeps the place value: 1.05 gives 105 and a remainder of 5, which without the
    // zero would read as "1.5".
    std::string digits = (fraction < 10 ? "0" : "") + std::to_string(fraction);
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    return std::to_string(whole) + "." + digits;
}

} // namespace

std::optional<std::string> VelmoraDisplay::header() const
{
    const auto screenText = sizeText(screen);
    const auto windowText = sizeText(window);
    // Negating the whole test makes a NaN scale fail too.
    if (!screenText || !windowText || !(scale >= 0.1 && scale <= 100))
        return std::nullopt;
    const char* stateText = state == WindowState::fullscreen  ? "fullscreen"
                            : state == WindowState::maximized ? "maximized"
                                                              : "normal";
    return "screen=" + *screenText + "; scale=" + scaleText(scale) + "; window=" + *windowText + "; state=" + stateText;
}

std::mutex& VelmoraDisplay::lock()
{
    static std::mutex mutex;
    return mutex;
}

std::optional<std::string>& VelmoraDisplay::stored()
{
    static std::optional<std::string> text;
    return text;
}

std::optional<std::string> VelmoraDisplay::latest()
{
    // The returned copy is made while the lock is still held, so a concurrent setLatest() cannot
    // change the text halfway through.
    std::lock_guard guard(lock());
    return stored();
}

void VelmoraDisplay::setLatest(std::optional<std::string> header)
{
    std::lock_guard guard(lock());
    stored() = std::move(header);
}

} // namespace tarvik
