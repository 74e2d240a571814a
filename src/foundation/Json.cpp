/*
 * Turns Json values into text and back, and dates into ISO 8601 text and back. Both encoders run
 * one recursive Writer over the value, and its flag alone switches between the compact form and
 * the sorted, indented one. Decoding first scans the text for its nesting depth, then hands it to
 * nlohmann and turns that library's exceptions into JsonError. The encoders build their output in
 * a string of their own, so a throw part way gives the caller no partial text. The date functions
 * stand apart from the Writer and count in whole Unix seconds.
 */
#include "foundation/Json.h"
#include "foundation/Utf8.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace tarvik::json {

namespace {

// Deeper documents are refused both ways, as the platform's encoder and decoder do; it also keeps
// the recursive writers and readers here far from the end of the stack.
constexpr int maximumDepth = 512;

// U+FFFD in UTF-8.
constexpr std::string_view replacementText = "\xEF\xBF\xBD";

// Appends text as a quoted JSON string, used for keys and values alike. ASCII is handled byte by
// byte; from 0x80 up, utf8SequenceAt decides how many bytes belong together, so a multi-byte
// character is copied whole or replaced.
void appendEscaped(std::string& out, std::string_view text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            // JSON allows this escape without requiring it, so "a\/b" and "a/b" decode to the same
            // string.
            case '/': out += "\\/"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0x0F];
                } else {
                    out += static_cast<char>(c);
                }
            }
            ++i;
            continue;
        }

        const Utf8Sequence sequence = utf8SequenceAt(text, i);
        if (sequence.valid)
            out.append(text.substr(i, sequence.length));
        else
            out += replacementText; // one for the maximal invalid subsequence
        // Invalid sequences are stepped over too. The loop relies on a length of at least 1 to
        // move on.
        i += sequence.length;
    }
    out += '"';
}

template<class Number>
void appendNumber(std::string& out, Number value)
{
    // A 64-bit integer takes at most 20 characters with its sign, so to_chars cannot run out of
    // room.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void appendDouble(std::string& out, double value)
{
    if (!std::isfinite(value))
        throw JsonError("A non-finite number cannot be written as JSON.");
    // Shortest text that reads back as the same double, laid out as the platform's encoder does:
    // plain digits from 1e-4 up to 1e16 ("700000000", "0.0001"), exponent form outside
    // ("1e+20", "1e-05").
    char buffer[64];
    const double magnitude = std::fabs(value);
    // Zero is named separately because it lies below 1e-4 and would otherwise be written as
    // "0e+00". A whole double loses its point: 3.0 is written as 3, which the floating-point codec
    // still reads, since it accepts any JSON number.
    const bool plain = magnitude == 0.0 || (magnitude >= 1e-4 && magnitude < 1e16);
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                plain ? std::chars_format::fixed : std::chars_format::scientific);
    out.append(buffer, result.ptr);
}

// Appends one value to its own buffer by recursion. Each writer serves a single document, as
// take() moves the buffer out.
class Writer {
public:
    Writer(bool sortedPretty) : sortedPretty(sortedPretty) {}

    std::string take() { return std::move(out); }

    void write(const Json& value, int depth)
    {
        switch (value.type()) {
        case Json::value_t::null: out += "null"; break;
        case Json::value_t::boolean: out += value.get<bool>() ? "true" : "false"; break;
        case Json::value_t::number_integer: appendNumber(out, value.get<std::int64_t>()); break;
        // Kept apart from the signed case so that values above the int64 maximum, such as
        // 18446744073709551615, keep their digits.
        case Json::value_t::number_unsigned: appendNumber(out, value.get<std::uint64_t>()); break;
        case Json::value_t::number_float: appendDouble(out, value.get<double>()); break;
        case Json::value_t::string: appendEscaped(out, value.get_ref<const std::string&>()); break;
        case Json::value_t::array: writeArray(value, depth); break;
        case Json::value_t::object: writeObject(value, depth); break;
        case Json::value_t::binary: throw JsonError("Binary values cannot be written as JSON.");
        case Json::value_t::discarded: throw JsonError("A discarded value cannot be written as JSON.");
        }
    }

private:
    // Called before a container writes anything. The outermost container has depth 0, so depths 0
    // to 511 pass, which makes 512 levels, the same limit nestsTooDeeply() applies on reading.
    // Scalars are not counted, but an empty container is.
    void enter(int depth)
    {
        if (depth >= maximumDepth)
            throw JsonError("The value is nested too deeply to be written as JSON.");
    }

    void newline(int depth)
    {
        out += '\n';
        out.append(static_cast<std::size_t>(depth) * 2, ' ');
    }

    void writeArray(const Json& array, int depth)
    {
        enter(depth);
        if (array.empty()) {
            out += "[]";
            return;
        }
        out += '[';
        bool first = true;
        for (const auto& element : array) {
            if (!first)
                out += ',';
            first = false;
            // Elements go one level deeper than their brackets; the closing bracket returns to the
            // container's own depth.
            if (sortedPretty)
                newline(depth + 1);
            write(element, depth + 1);
        }
        if (sortedPretty)
            newline(depth);
        out += ']';
    }

    void writeObject(const Json& object, int depth)
    {
        enter(depth);
        if (object.empty()) {
            out += "{}";
            return;
        }
        // Pointers let the members be sorted without copying keys or subtrees and without changing
        // the caller's object. They stay valid because nothing modifies the object during the
        // write.
        std::vector<std::pair<const std::string*, const Json*>> members;
        members.reserve(object.size());
        for (auto it = object.begin(); it != object.end(); ++it)
            members.emplace_back(&it.key(), &it.value());
        if (sortedPretty) {
            // std::string compares as unsigned bytes, which is the UTF-8 code point order.
            std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return *a.first < *b.first; });
        }
        out += '{';
        bool first = true;
        for (const auto& [key, value] : members) {
            if (!first)
                out += ',';
            first = false;
            if (sortedPretty)
                newline(depth + 1);
            appendEscaped(out, *key);
            out += sortedPretty ? " : " : ":";
            write(*value, depth + 1);
        }
        if (sortedPretty)
            newline(depth);
        out += '}';
    }

    bool sortedPretty;
    std::string out;
};

// Reads exactly count ASCII digits into value and returns false at the first other character.
// There is no bounds check: the caller must know that position + count lies within the text. When
// it fails, value may hold the digits read so far.
bool digitsAt(std::string_view text, std::size_t position, std::size_t count, int& value)
{
    value = 0;
    for (std::size_t i = position; i < position + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// Writes value zero-padded, filling the buffer from the right: 7 with width 2 gives "07". The
// value must not be negative, higher digits beyond width are dropped, and width may not exceed the
// buffer's 8.
void appendDigits(std::string& out, long long value, int width)
{
    char buffer[8];
    for (int i = width - 1; i >= 0; --i) {
        buffer[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(buffer, static_cast<std::size_t>(width));
}

constexpr long long secondsPerDay = 86400;
// 0000-01-01T00:00:00Z and 9999-12-31T23:59:59Z in Unix seconds.
constexpr double earliestIsoSecond = -62167219200.0;
constexpr double latestIsoSecond = 253402300799.0;

} // namespace

// The article is part of the text, so that it fits messages such as "Expected a string but found a
// number." The three number types share one wording, as the difference is only one of storage.
std::string typeName(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a Boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return "a number";
    case Json::value_t::string: return "a string";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::binary: return "binary data";
    case Json::value_t::discarded: return "nothing";
    }
    return "an unknown value";
}

std::string encode(const Json& value)
{
    Writer writer(false);
    writer.write(value, 0);
    return writer.take();
}

std::string encodeSortedPretty(const Json& value)
{
    Writer writer(true);
    writer.write(value, 0);
    return writer.take();
}

namespace {

// Nesting depth of JSON text, counted in one pass outside strings. Checked before parsing:
// a parser callback would do the same job at a cost that grows with every array of objects.
bool nestsTooDeeply(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maximumDepth)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace

Json decode(std::string_view text)
{
    // nlohmann reads numbers independently of the C locale, refuses invalid UTF-8 and lone
    // surrogate escapes, and refuses numbers that overflow to infinity.
    if (nestsTooDeeply(text))
        throw JsonError("The JSON text is nested too deeply.");
    // parse_error derives from Json::exception, so it must be caught first to keep the byte
    // position. The second handler takes the library's other errors, such as a number out of
    // range, so callers only need to handle JsonError.
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        throw JsonError("The text is not valid JSON (at byte " + std::to_string(error.byte) + ").");
    } catch (const Json::exception&) {
        throw JsonError("The text is not valid JSON.");
    }
}

std::string isoDate(Date date)
{
    // Rounds down before 1970 as well: -0.5 becomes -1, the last second of 1969, where a plain
    // cast would give 0.
    const double unix = std::floor(date.unixSeconds());
    // Must come before the cast, since converting a double that long long cannot hold is
    // undefined. It also keeps the year within four digits.
    if (!std::isfinite(unix) || unix < earliestIsoSecond || unix > latestIsoSecond)
        throw JsonError("The date cannot be written as an ISO 8601 text.");
    const auto seconds = static_cast<long long>(unix);
    long long days = seconds / secondsPerDay;
    long long timeOfDay = seconds % secondsPerDay;
    // Division truncates toward zero, so times before 1970 leave a negative remainder. For -1,
    // days is 0 and timeOfDay -1; this makes them -1 and 86399, which is 1969-12-31 at 23:59:59.
    if (timeOfDay < 0) {
        timeOfDay += secondsPerDay;
        --days;
    }
    const std::chrono::year_month_day ymd {std::chrono::sys_days {std::chrono::days {days}}};

    std::string out;
    out.reserve(20);
    appendDigits(out, static_cast<int>(ymd.year()), 4);
    out += '-';
    appendDigits(out, static_cast<unsigned>(ymd.month()), 2);
    out += '-';
    appendDigits(out, static_cast<unsigned>(ymd.day()), 2);
    out += 'T';
    appendDigits(out, timeOfDay / 3600, 2);
    out += ':';
    // For 11045 seconds the three fields are 3, 184 % 60 = 4 and 5, giving 03:04:05.
    appendDigits(out, timeOfDay / 60 % 60, 2);
    out += ':';
    appendDigits(out, timeOfDay % 60, 2);
    out += 'Z';
    return out;
}

Date parseIsoDate(std::string_view text)
{
    const auto refuse = [&]() -> JsonError {
        return JsonError("\"" + std::string(text) + "\" is not an ISO 8601 date with whole seconds and a time zone.");
    };
    // 19 characters of date and time, plus "Z" or a six-character offset. This check comes first
    // because the fixed positions read below depend on it.
    if (text.size() != 20 && text.size() != 25)
        throw refuse();
    int year, month, day, hour, minute, second;
    if (!digitsAt(text, 0, 4, year) || text[4] != '-' || !digitsAt(text, 5, 2, month) || text[7] != '-' || !digitsAt(text, 8, 2, day) || text[10] != 'T' || !digitsAt(text, 11, 2, hour) || text[13] != ':' || !digitsAt(text, 14, 2, minute) || text[16] != ':' || !digitsAt(text, 17, 2, second))
        throw refuse();
    long long offset = 0;
    if (text.size() == 20) {
        if (text[19] != 'Z')
            throw refuse();
    } else {
        int offsetHours, offsetMinutes;
        if ((text[19] != '+' && text[19] != '-') || !digitsAt(text, 20, 2, offsetHours) || text[22] != ':' || !digitsAt(text, 23, 2, offsetMinutes) || offsetHours > 23 || offsetMinutes > 59)
            throw refuse();
        // The offset is how far local time runs ahead of UTC, so it is subtracted below:
        // 05:04:05+02:00 gives 7200 and becomes 03:04:05 UTC.
        offset = (offsetHours * 3600LL + offsetMinutes * 60LL) * (text[19] == '-' ? -1 : 1);
    }
    const std::chrono::year_month_day ymd {std::chrono::year {year}, std::chrono::month {static_cast<unsigned>(month)},
                                           std::chrono::day {static_cast<unsigned>(day)}};
    // ok() refuses month 13 or 30 February, and must pass before sys_days, whose result is only
    // meaningful for a real date. A leap second written as :60 is refused as well.
    if (!ymd.ok() || hour > 23 || minute > 59 || second > 59)
        throw refuse();
    const long long days = std::chrono::sys_days(ymd).time_since_epoch().count();
    const long long unix = days * secondsPerDay + hour * 3600LL + minute * 60LL + second - offset;
    return Date::fromUnix(static_cast<double>(unix));
}

} // namespace tarvik::json
