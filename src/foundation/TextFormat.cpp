/*
 * Fills placeholders in a single left-to-right pass that copies plain text and parses each '%'
 * form by hand. A parsed placeholder picks its argument by position or from a running counter, and
 * is written only if the argument's kind fits; otherwise its own characters are copied. Numbers go
 * through std::to_chars, which ignores the process locale. shownWhole stands apart and turns a
 * floating-point value into an integer without an overflowing cast.
 */
#include "foundation/TextFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace tarvik {

namespace {

// More decimals than this cannot matter for a text a rider reads.
constexpr int maximumPrecision = 20;

template<class Number>
void appendInteger(std::string& out, Number value)
{
    // The longest 64-bit integers take 20 characters, so the conversion cannot run out of room.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

bool appendFixed(std::string& out, double value, int precision)
{
    // Up to 309 integer digits, a sign, a point and the decimals.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision);
    if (result.ec != std::errc())
        return false;
    out.append(buffer, result.ptr);
    return true;
}

// Reads a run of decimal digits at `i`; -1 when there is none or it is absurdly long.
int readNumber(std::string_view format, std::size_t& i)
{
    const std::size_t start = i;
    int value = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        // A fifth digit gives -1, which also keeps value from overflowing. The index has already
        // moved past the four digits read.
        if (i - start >= 4)
            return -1;
        value = value * 10 + (format[i] - '0');
        ++i;
    }
    return i == start ? -1 : value;
}

} // namespace

std::string formatTextArguments(std::string_view format, std::span<const TextArgument> arguments)
{
    std::string out;
    out.reserve(format.size() + 16);
    // Only placeholders without a position advance this, so in "%2$@ %@" the second one takes the
    // first argument.
    std::size_t nextSequential = 0;
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i];
        if (c != '%') {
            out += c;
            ++i;
            continue;
        }
        const std::size_t start = i;
        ++i;
        if (i < format.size() && format[i] == '%') {
            out += '%';
            ++i;
            continue;
        }

        // %[n$][.N][l|ll]conversion
        std::optional<std::size_t> position;
        {
            // Reads ahead on a copy, because digits count as a position only when '$' follows. In
            // "%5d" the index stays on '5', which is then taken as an unknown conversion: "%5" is
            // copied and 'd' follows as plain text.
            std::size_t j = i;
            const int n = readNumber(format, j);
            if (n > 0 && j < format.size() && format[j] == '$') {
                position = static_cast<std::size_t>(n - 1);
                i = j + 1;
            }
        }
        int precision = -1;
        if (i < format.size() && format[i] == '.') {
            ++i;
            precision = readNumber(format, i);
            if (precision < 0 || precision > maximumPrecision) {
                // Copies what was read so far and resumes right after it: for "%.99f" that is
                // "%.99", and the 'f' is then copied as plain text.
                out += format.substr(start, i - start);
                continue;
            }
        }
        int longs = 0;
        while (i < format.size() && format[i] == 'l' && longs < 2) {
            ++longs;
            ++i;
        }
        // The text ended inside a placeholder, as in "trailing %ll", so there is no conversion
        // character to read.
        if (i >= format.size()) {
            out += format.substr(start);
            break;
        }
        const char conversion = format[i];
        ++i;
        const std::string_view placeholder = format.substr(start, i - start);
        const bool integer = conversion == 'd' || conversion == 'i' || conversion == 'u';
        // A precision is accepted only for 'f', and "%lf" means the same as "%f". Forms rejected
        // here take no argument.
        const bool known = (integer && precision < 0) || (conversion == '@' && precision < 0 && longs == 0) || (conversion == 'f' && longs <= 1);
        if (!known) {
            // Not one of ours: leave it as written and read on after it.
            out += placeholder;
            continue;
        }

        // The counter moves before the kind is checked, which is what keeps later placeholders on
        // their own arguments after a mismatch.
        const std::size_t index = position ? *position : nextSequential++;
        if (index >= arguments.size()) {
            out += placeholder;
            continue;
        }
        const TextArgument& argument = arguments[index];
        bool written = false;
        switch (conversion) {
        case 'd':
        case 'i':
            if (argument.kind == TextArgument::Kind::signedInteger) {
                appendInteger(out, argument.signedValue);
                written = true;
            } else if (argument.kind == TextArgument::Kind::unsignedInteger) {
                appendInteger(out, argument.unsignedValue);
                written = true;
            }
            break;
        case 'u':
            if (argument.kind == TextArgument::Kind::unsignedInteger) {
                appendInteger(out, argument.unsignedValue);
                written = true;
            } else if (argument.kind == TextArgument::Kind::signedInteger && argument.signedValue >= 0) {
                appendInteger(out, argument.signedValue);
                written = true;
            }
            break;
        case '@':
            if (argument.kind == TextArgument::Kind::text) {
                out += argument.textValue;
                written = true;
            }
            break;
        case 'f':
            if (argument.kind == TextArgument::Kind::real)
                written = appendFixed(out, argument.realValue, precision < 0 ? 6 : precision);
            break;
        }
        if (!written)
            out += placeholder;
    }
    return out;
}

long long shownWhole(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double rounded = std::round(value);
    // 9.2e18 lies just below 2^63 (about 9.223e18), so whatever passes both checks fits in a long
    // long. Values between the two are held at the end as well.
    if (rounded >= 9.2e18)
        return std::numeric_limits<long long>::max();
    if (rounded <= -9.2e18)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(rounded);
}

} // namespace tarvik
