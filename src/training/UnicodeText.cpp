/*
 * Turns Windows-1252 bytes into UTF-8, trims and cuts UTF-8 text by code point, and reads whole
 * strings as numbers. Trimming and cutting both walk forward with nextCodePoint, which moves an
 * index past one code point, so their slice bounds fall where that walk stopped. The trimming
 * functions return views into the caller's text, which must outlive them, while the other text
 * functions return new strings. Decoding and number reading give none on bad input, without a
 * partial result.
 */
#include "training/UnicodeText.h"

#include <array>
#include <charconv>
#include <limits>

namespace tarvik {

std::optional<std::string> decodeWindows1252(std::string_view bytes)
{
    // 0x80-0x9F; zero marks the undefined positions.
    static constexpr std::array<char16_t, 32> high {
        0x20AC,
        0,
        0x201A,
        0x0192,
        0x201E,
        0x2026,
        0x2020,
        0x2021,
        0x02C6,
        0x2030,
        0x0160,
        0x2039,
        0x0152,
        0,
        0x017D,
        0,
        0,
        0x2018,
        0x2019,
        0x201C,
        0x201D,
        0x2022,
        0x2013,
        0x2014,
        0x02DC,
        0x2122,
        0x0161,
        0x203A,
        0x0153,
        0,
        0x017E,
        0x0178,
    };
    // The extra quarter is only an estimate: 100 bytes reserve 125, and text rich in three-byte
    // characters makes the string grow past it.
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (const char ch : bytes) {
        // Where char is signed, byte 0x80 reads as -128 and would miss the range test below, so
        // the byte is widened as unsigned.
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F) {
            // Byte 0x93 gives index 19, which holds U+201C. Zero can stand for undefined because a
            // real NUL byte takes the other branch.
            const char16_t mapped = high[b - 0x80];
            if (mapped == 0) return std::nullopt;
            appendUtf8(out, mapped);
        } else {
            // Outside 0x80-0x9F the byte value is the code point itself, so 0xE9 becomes U+00E9.
            appendUtf8(out, b);
        }
    }
    return out;
}

bool isLineBreak(char32_t c)
{
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool isBlank(char32_t c)
{
    return c == 0x09 || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x202F || c == 0x205F || c == 0x3000;
}

bool isWhitespaceOrNewline(char32_t c)
{
    return isBlank(c) || isLineBreak(c);
}

namespace {

// Drops the code points matching the predicate from both ends and keeps those in the middle. If
// everything matches, begin reaches the end of the text and the result is an empty view.
template<class Pred>
std::string_view trimWhere(std::string_view text, Pred drop)
{
    std::size_t begin = 0;
    while (begin < text.size()) {
        // The step is taken on a copy, so begin still points before the first kept code point when
        // the loop breaks.
        std::size_t next = begin;
        if (!drop(nextCodePoint(text, next))) break;
        begin = next;
    }
    // Walk forward to find the end of the last kept code point; texts here are short enough and
    // this keeps invalid bytes from being split when scanning backwards.
    std::size_t end = begin;
    std::size_t i = begin;
    while (i < text.size()) {
        const char32_t c = nextCodePoint(text, i);
        // The end moves only after a kept code point. For " x y " it becomes 2 after x, stays
        // there over the inner space and becomes 4 after y, giving "x y".
        if (!drop(c)) end = i;
    }
    return text.substr(begin, end - begin);
}

} // namespace

std::string_view trimWhitespaceAndNewlines(std::string_view text)
{
    return trimWhere(text, [](char32_t c) { return isWhitespaceOrNewline(c); });
}

std::string_view trimBlanksAndByteOrderMark(std::string_view text)
{
    return trimWhere(text, [](char32_t c) { return isBlank(c) || c == 0xFEFF; });
}

namespace {

// Both ends belong to the range; a single code point has first equal to last.
struct Range {
    char32_t first;
    char32_t last;
};

// Code points that never start a grapheme cluster (Grapheme_Cluster_Break Extend and SpacingMark
// of the scripts in common use, the joiners, variation selectors, emoji modifiers and tags).
constexpr Range extending[] = {
    {0x0300, 0x036F},
    {0x0483, 0x0489},
    {0x0591, 0x05BD},
    {0x05BF, 0x05BF},
    {0x05C1, 0x05C2},
    {0x05C4, 0x05C5},
    {0x05C7, 0x05C7},
    {0x0610, 0x061A},
    {0x064B, 0x065F},
    {0x0670, 0x0670},
    {0x06D6, 0x06DC},
    {0x06DF, 0x06E4},
    {0x06E7, 0x06E8},
    {0x06EA, 0x06ED},
    {0x0711, 0x0711},
    {0x0730, 0x074A},
    {0x07A6, 0x07B0},
    {0x07EB, 0x07F3},
    {0x0816, 0x082D},
    {0x0859, 0x085B},
    {0x0898, 0x089F},
    {0x08CA, 0x08E1},
    {0x08E3, 0x0903},
    {0x093A, 0x093C},
    {0x093E, 0x094F},
    {0x0951, 0x0957},
    {0x0962, 0x0963},
    {0x0981, 0x0983},
    {0x09BC, 0x09BC},
    {0x09BE, 0x09CD},
    {0x09D7, 0x09D7},
    {0x09E2, 0x09E3},
    {0x0A01, 0x0A03},
    {0x0A3C, 0x0A51},
    {0x0A70, 0x0A71},
    {0x0A75, 0x0A75},
    {0x0A81, 0x0A83},
    {0x0ABC, 0x0ABC},
    {0x0ABE, 0x0ACD},
    {0x0AE2, 0x0AE3},
    {0x0B01, 0x0B03},
    {0x0B3C, 0x0B3C},
    {0x0B3E, 0x0B57},
    {0x0B62, 0x0B63},
    {0x0B82, 0x0B82},
    {0x0BBE, 0x0BCD},
    {0x0BD7, 0x0BD7},
    {0x0C00, 0x0C04},
    {0x0C3C, 0x0C3C},
    {0x0C3E, 0x0C56},
    {0x0C62, 0x0C63},
    {0x0C81, 0x0C83},
    {0x0CBC, 0x0CBC},
    {0x0CBE, 0x0CD6},
    {0x0CE2, 0x0CE3},
    {0x0D00, 0x0D03},
    {0x0D3B, 0x0D3C},
    {0x0D3E, 0x0D4D},
    {0x0D57, 0x0D57},
    {0x0D62, 0x0D63},
    {0x0D81, 0x0D83},
    {0x0DCA, 0x0DDF},
    {0x0DF2, 0x0DF3},
    {0x0E31, 0x0E31},
    {0x0E33, 0x0E3A},
    {0x0E47, 0x0E4E},
    {0x0EB1, 0x0EB1},
    {0x0EB3, 0x0EBC},
    {0x0EC8, 0x0ECE},
    {0x0F18, 0x0F19},
    {0x0F35, 0x0F35},
    {0x0F37, 0x0F37},
    {0x0F39, 0x0F39},
    {0x0F3E, 0x0F3F},
    {0x0F71, 0x0F84},
    {0x0F86, 0x0F87},
    {0x0F8D, 0x0FBC},
    {0x0FC6, 0x0FC6},
    {0x102B, 0x103E},
    {0x1056, 0x1059},
    {0x105E, 0x1060},
    {0x1071, 0x1074},
    {0x1082, 0x108D},
    {0x109D, 0x109D},
    {0x1160, 0x11FF},
    {0x135D, 0x135F},
    {0x1712, 0x1715},
    {0x1732, 0x1734},
    {0x1752, 0x1753},
    {0x1772, 0x1773},
    {0x17B4, 0x17D3},
    {0x17DD, 0x17DD},
    {0x180B, 0x180D},
    {0x180F, 0x180F},
    {0x18A9, 0x18A9},
    {0x1920, 0x193B},
    {0x1A17, 0x1A1B},
    {0x1A55, 0x1A7F},
    {0x1AB0, 0x1AFF},
    {0x1B00, 0x1B04},
    {0x1B34, 0x1B44},
    {0x1B6B, 0x1B73},
    {0x1B80, 0x1B82},
    {0x1BA1, 0x1BAD},
    {0x1BE6, 0x1BF3},
    {0x1C24, 0x1C37},
    {0x1CD0, 0x1CD2},
    {0x1CD4, 0x1CE8},
    {0x1CED, 0x1CED},
    {0x1CF4, 0x1CF4},
    {0x1CF7, 0x1CF9},
    {0x1DC0, 0x1DFF},
    {0x200C, 0x200D},
    {0x20D0, 0x20F0},
    {0x2CEF, 0x2CF1},
    {0x2D7F, 0x2D7F},
    {0x2DE0, 0x2DFF},
    {0x302A, 0x302F},
    {0x3099, 0x309A},
    {0xA66F, 0xA672},
    {0xA674, 0xA67D},
    {0xA69E, 0xA69F},
    {0xA6F0, 0xA6F1},
    {0xA802, 0xA802},
    {0xA806, 0xA806},
    {0xA80B, 0xA80B},
    {0xA823, 0xA827},
    {0xA82C, 0xA82C},
    {0xA880, 0xA881},
    {0xA8B4, 0xA8C5},
    {0xA8E0, 0xA8F1},
    {0xA8FF, 0xA8FF},
    {0xA926, 0xA92D},
    {0xA947, 0xA953},
    {0xA980, 0xA983},
    {0xA9B3, 0xA9C0},
    {0xAA29, 0xAA36},
    {0xAA43, 0xAA43},
    {0xAA4C, 0xAA4D},
    {0xAAEB, 0xAAEF},
    {0xAAF5, 0xAAF6},
    {0xABE3, 0xABEA},
    {0xABEC, 0xABED},
    {0xD7B0, 0xD7FB},
    {0xFB1E, 0xFB1E},
    {0xFE00, 0xFE0F},
    {0xFE20, 0xFE2F},
    {0xFF9E, 0xFF9F},
    {0x101FD, 0x101FD},
    {0x1D165, 0x1D169},
    {0x1D16D, 0x1D172},
    {0x1D17B, 0x1D182},
    {0x1D185, 0x1D18B},
    {0x1D1AA, 0x1D1AD},
    {0x1E000, 0x1E02A},
    {0x1E8D0, 0x1E8D6},
    {0x1E944, 0x1E94A},
    {0x1F3FB, 0x1F3FF},
    {0xE0020, 0xE007F},
    {0xE0100, 0xE01EF},
};

// Binary search over the table above, which must stay sorted and free of overlaps. A value in a
// gap, such as 0x05BE between 0x05BD and 0x05BF, narrows the search to nothing and gives false.
bool isExtending(char32_t c)
{
    // Spares ASCII and Latin text the search. It relies on the table starting at 0x0300: an entry
    // added below that would not be found.
    if (c < 0x0300) return false;
    std::size_t low = 0;
    std::size_t high = std::size(extending);
    while (low < high) {
        const std::size_t mid = (low + high) / 2;
        if (c < extending[mid].first) {
            high = mid;
        } else if (c > extending[mid].last) {
            low = mid + 1;
        } else {
            return true;
        }
    }
    return false;
}

bool isRegionalIndicator(char32_t c)
{
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

} // namespace

// Counts cluster starts and cuts where the cluster after the last wanted one begins. Each code
// point is judged from itself, the one before it and the length of the current run of regional
// indicators.
std::string prefixCharacters(std::string_view text, std::size_t count)
{
    std::size_t clusters = 0;
    std::size_t i = 0;
    char32_t previous = 0;
    // Number of regional indicators directly before the current code point.
    std::size_t regionalRun = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        const char32_t c = nextCodePoint(text, i);
        bool startsCluster = true;
        // The first code point starts a cluster whatever it is, even a lone combining mark.
        if (start > 0) {
            // The order of these tests matters. CR LF must be joined before the general line-end
            // rule splits them, and that rule must come before the extending test so that a
            // combining mark after a line end starts its own cluster.
            if (previous == U'\r' && c == U'\n') {
                startsCluster = false;
            } else if (previous == U'\r' || previous == U'\n') {
                startsCluster = true;
            } else if (isExtending(c) || previous == 0x200D) {
                startsCluster = false;
            } else if (isRegionalIndicator(c) && isRegionalIndicator(previous) && regionalRun % 2 == 1) {
                startsCluster = false;
            }
        }
        // Updated after the tests, which need the run without the current code point.
        regionalRun = isRegionalIndicator(c) ? regionalRun + 1 : 0;
        previous = c;
        if (startsCluster) {
            // Cutting waits for the next cluster's start so that trailing marks stay with the last
            // wanted character. With "ab" and count 1, the cut comes at b and returns "a"; with
            // count 0 it comes at once and returns the empty string.
            if (clusters == count) return std::string(text.substr(0, start));
            ++clusters;
        }
    }
    return std::string(text);
}

std::string upperCasedAscii(std::string_view text)
{
    std::string out(text);
    for (char& ch : out) {
        // Bytes of multi-byte UTF-8 sequences lie outside a-z, so they pass through whole.
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    }
    return out;
}

namespace {

// Only the first argument is lower-cased, so the second must already be in lower case.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (x != b[i]) return false;
    }
    return true;
}

} // namespace

// The sign is taken off here because from_chars does not accept a leading plus, and it is put back
// on the result at the end.
std::optional<double> parseDouble(std::string_view text)
{
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // Without the second sign test, "+-1" would reach from_chars as "-1" and be read.
    if (body.empty() || body.front() == '+' || body.front() == '-') return std::nullopt;
    if (equalsIgnoringAsciiCase(body, "inf") || equalsIgnoringAsciiCase(body, "infinity")) {
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (equalsIgnoringAsciiCase(body, "nan")) return std::numeric_limits<double>::quiet_NaN();
    // Only digits, one point and an exponent; from_chars would also take "nan(...)" and friends.
    for (const char ch : body) {
        // This checks characters, not their order: "1.2.3" and "1e" pass here and are refused
        // after parsing.
        if (!((ch >= '0' && ch <= '9') || ch == '.' || ch == 'e' || ch == 'E' || ch == '+' || ch == '-')) {
            return std::nullopt;
        }
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value,
                                              std::chars_format::general);
    // from_chars stops at the first character it cannot use, so "1.2.3" ends at the second point
    // and the end test refuses it. An out-of-range value such as "1e999" is reported through the
    // error code.
    if (error != std::errc {} || end != body.data() + body.size()) return std::nullopt;
    return negative ? -value : value;
}

std::optional<std::int64_t> parseInteger(std::string_view text)
{
    std::string_view body = text;
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    if (body.empty()) return std::nullopt;
    for (const char ch : body) {
        // Also refuses a second sign, since the first one has already been removed.
        if (ch < '0' || ch > '9') return std::nullopt;
    }
    // Parse with the sign attached so INT64_MIN stays in range.
    std::string signedText;
    signedText.reserve(body.size() + 1);
    // A plus is left out because from_chars would refuse it.
    if (negative) signedText.push_back('-');
    signedText.append(body);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(signedText.data(), signedText.data() + signedText.size(), value);
    // With only digits left, this catches overflow: 9223372036854775808 is one above the largest
    // value and gives none.
    if (error != std::errc {} || end != signedText.data() + signedText.size()) return std::nullopt;
    return value;
}

} // namespace tarvik
