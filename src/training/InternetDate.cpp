#include "training/InternetDate.h"

#include "foundation/Json.h"

#include <cmath>
#include <cstdint>

namespace tarvik::InternetDate {

std::string withFractionalSeconds(Date date)
{
    const double unixSeconds = date.unixSeconds();
    // Years 0000 to 9999 stay far inside the range of a 64-bit millisecond count.
    if (!std::isfinite(unixSeconds) || std::abs(unixSeconds) > 1e15)
        throw JsonError("The date cannot be written as an ISO 8601 date.");
    const std::int64_t milliseconds = std::llround(unixSeconds * 1000.0);
    std::int64_t seconds = milliseconds / 1000;
    std::int64_t fraction = milliseconds % 1000;
    if (fraction < 0) {
        fraction += 1000;
        seconds -= 1;
    }
    std::string text = json::isoDate(Date::fromUnix(static_cast<double>(seconds)));
    // isoDate ends in "Z"; the fraction goes before it.
    const char digits[] = {'.', static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                           static_cast<char>('0' + fraction % 10)};
    text.insert(text.size() - 1, digits, sizeof digits);
    return text;
}

std::optional<Date> parse(std::string_view text)
{
    constexpr std::size_t secondsEnd = 19; // "YYYY-MM-DDTHH:MM:SS"
    std::string whole(text);
    double fraction = 0.0;
    if (text.size() > secondsEnd && text[secondsEnd] == '.') {
        std::size_t end = secondsEnd + 1;
        // Digits past the ninth (below a nanosecond) are read over but not counted.
        std::int64_t value = 0;
        std::int64_t scale = 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
            if (scale < 1'000'000'000) {
                value = value * 10 + (text[end] - '0');
                scale *= 10;
            }
            ++end;
        }
        if (end == secondsEnd + 1)
            return std::nullopt;
        fraction = static_cast<double>(value) / static_cast<double>(scale);
        whole = std::string(text.substr(0, secondsEnd)) + std::string(text.substr(end));
    }
    try {
        const Date seconds = json::parseIsoDate(whole);
        return seconds.addingSeconds(fraction);
    } catch (const JsonError&) {
        // fallback: not a date: the caller reads none.
        return std::nullopt;
    }
}

} // namespace tarvik::InternetDate
