/*
 * Reads a typed duration from trimmed, lower-cased text: first as a number with a trailing s, then
 * as one to three numbers split at colons. Each number must use up its whole part, be finite and
 * not be negative, or there is no result.
 */
#include "editor/EditorParseDuration.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace tarvik {

namespace {

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// The whole text as a floating-point number.
std::optional<double> number(std::string_view text)
{
    if (text.empty() || text.front() == '+')
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars skips no blanks and stops at the first character it can't use, so "1: 30" fails
    // on the error and "10m" on the end check.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> editorParseDuration(std::string_view input)
{
    std::string text(trimBlanks(input));
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    if (!text.empty() && text.back() == 's') {
        const std::string_view rest = trimBlanks(std::string_view(text).substr(0, text.size() - 1));
        if (const auto value = number(rest)) {
            if (*value >= 0 && std::isfinite(*value))
                return *value;
            // A number before the s settles the matter, so "-5s" and "infs" end here. "1:30s" goes
            // on to the colon split and fails on its "30s" part.
            return std::nullopt;
        }
    }
    std::vector<std::string_view> parts;
    std::string_view rest = text;
    while (true) {
        const auto colon = rest.find(':');
        // At the last part `colon` is npos and substr takes all that remains. Empty text yields
        // one empty part, which number rejects.
        parts.push_back(rest.substr(0, colon));
        if (colon == std::string_view::npos)
            break;
        rest.remove_prefix(colon + 1);
    }
    if (parts.size() > 3)
        return std::nullopt;
    std::vector<double> values;
    for (const std::string_view part : parts) {
        const auto value = number(part);
        if (!value || *value < 0 || !std::isfinite(*value))
            return std::nullopt;
        values.push_back(*value);
    }
    switch (values.size()) {
    case 1: return values[0] * 60;
    // Parts may exceed 59 or have decimals: "1:75" is 60 + 75 = 135 s, "1.5:30" is 90 + 30 = 120
    // s.
    case 2: return values[0] * 60 + values[1];
    case 3: return values[0] * 3600 + values[1] * 60 + values[2];
    default: return std::nullopt;
    }
}

} // namespace tarvik
