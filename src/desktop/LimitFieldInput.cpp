/*
 * Reads a field's text as a 64-bit number in read(), and apply() compares that number with the
 * field's value to choose the outcome.
 */
#include "desktop/LimitFieldInput.h"

#include <charconv>
#include <string>

namespace tarvik {

std::optional<std::int64_t> LimitFieldInput::read(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    // std::from_chars takes a minus but no plus, so the sign comes off here and only a minus is
    // put back.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;
    // This also refuses a second sign: "+-3" has become "-3" by now, which would otherwise read as
    // a number.
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    // Read with the sign, so the smallest 64-bit number still reads.
    std::string digits = negative ? "-" : "";
    digits.append(text);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Only digits are left, so what fails here is a number beyond 64 bits.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

LimitFieldInput::Outcome LimitFieldInput::apply(std::string_view text, std::int64_t value)
{
    const auto number = read(text);
    if (!number)
        return Outcome::restore;
    return *number == value ? Outcome::unchanged : Outcome::offer;
}

} // namespace tarvik
