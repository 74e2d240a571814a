/*
 * Checks UTF-8 validation and lossy decoding together with the Windows-1252, trimming, cutting and
 * number functions. Most tests run a table of inputs through one function and print the input on
 * failure. Non-ASCII text is spelled as byte escapes, so the expected bytes do not depend on the
 * encoding of the source.
 */
#include "training/UnicodeText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tarvik {
namespace {

TEST(UnicodeTextTest, StrictUtf8)
{
    struct Case {
        std::string bytes;
        bool valid;
    };
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\xB4", true},
        {"\xEF\xBF\xBD", true},      // U+FFFD itself
        {"\xC0\xAF", false},         // overlong '/'
        {"\xE0\x80\xAF", false},     // overlong
        {"\xED\xA0\x80", false},     // surrogate
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\xC3", false},             // truncated
        {"caf\xE9", false},          // Windows-1252 e-acute
        {"\x80", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.bytes;
}

TEST(UnicodeTextTest, LossyDecodingReplacesEachInvalidSubpart)
{
    EXPECT_EQ(decodeUtf8Lossy("ok"), "ok");
    // The literal is split because a hex escape takes every hex digit that follows, and b is one.
    EXPECT_EQ(decodeUtf8Lossy("a\xFF"
                              "b"),
              "a\xEF\xBF\xBD"
              "b");
    // A lead byte whose continuation is missing is one replacement, and the next byte is kept.
    EXPECT_EQ(decodeUtf8Lossy("\xE2\x82"
                              "x"),
              "\xEF\xBF\xBD"
              "x");
    // Asserts only that the output is valid UTF-8, not how many replacements these mixed bad
    // sequences yield.
    EXPECT_TRUE(isValidUtf8(decodeUtf8Lossy("\xC0\xAF\xED\xA0\x80\xF4\x90")));
}

TEST(UnicodeTextTest, Windows1252)
{
    EXPECT_EQ(decodeWindows1252("caf\xE9 \x80 \x93quoted\x94"), "caf\xC3\xA9 \xE2\x82\xAC \xE2\x80\x9Cquoted\xE2\x80\x9D");
    // The leading "a" decodes first, so this also shows that a later undefined byte discards what
    // was already converted.
    for (const char undefined : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        EXPECT_FALSE(decodeWindows1252(std::string("a") + undefined).has_value()) << int(undefined);
    }
}

TEST(UnicodeTextTest, Trimming)
{
    // The inner space stays, while the trailing U+2028 and U+00A0 go: both the line-break set and
    // the blank set are in use.
    EXPECT_EQ(trimWhitespaceAndNewlines(" \t\r\n x y \xE2\x80\xA8\xC2\xA0"), "x y");
    EXPECT_EQ(trimWhitespaceAndNewlines("\n\n"), "");
    // Byte-order mark and space alternate at the front, and a tab and U+3000 stand at the back, so
    // the set is applied repeatedly at each end.
    EXPECT_EQ(trimBlanksAndByteOrderMark("\xEF\xBB\xBF [COURSE DATA]\t\xE3\x80\x80"), "[COURSE DATA]");
    // Invalid bytes are kept, never split.
    EXPECT_EQ(trimWhitespaceAndNewlines(" \xFF "), "\xFF");
}

TEST(UnicodeTextTest, PrefixCountsUserPerceivedCharacters)
{
    struct Case {
        std::string text;
        std::size_t count;
        std::string expected;
    };
    const std::string eAcuteCombining = "e\xCC\x81";                           // e + COMBINING ACUTE ACCENT
    const std::string flag = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";               // regional indicators D E
    const std::string family = "\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"; // woman ZWJ girl
    // Doubled clusters show that the cut falls between them: two flags are four regional
    // indicators, and count 1 must keep exactly two. "a\r\nb" with count 2 keeps three bytes
    // because CR LF counts once.
    const Case cases[] = {
        {"abcdef", 3, "abc"},
        {"ab", 5, "ab"},
        {eAcuteCombining + eAcuteCombining, 1, eAcuteCombining},
        {flag + flag + "x", 1, flag},
        {family + "x", 1, family},
        {"\xE2\x82\xAC\xE2\x82\xAC", 1, "\xE2\x82\xAC"},
        {"a\r\nb", 2, "a\r\n"},
        {"abc", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(prefixCharacters(c.text, c.count), c.expected) << c.text;
}

TEST(UnicodeTextTest, NumbersReadInFull)
{
    struct Case {
        std::string text;
        std::optional<double> value;
    };
    // The refused inputs cover each stage: "+-1" fails the sign test, "0x10" and "nan(1)" the
    // character filter, "1e" the end test and "1e999" the range.
    const Case cases[] = {
        {"0.75", 0.75},
        {"+1.5", 1.5},
        {"-2", -2.0},
        {".5", 0.5},
        {"5.", 5.0},
        {"1e3", 1000.0},
        {"2E-2", 0.02},
        {"", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1,5", std::nullopt},
        {"0x10", std::nullopt},
        {"+-1", std::nullopt},
        {"1e", std::nullopt},
        {"abc", std::nullopt},
        {"1e999", std::nullopt},
        {"nan(1)", std::nullopt},
    };
    // Exact comparison works because the literal and the parsed text round to the same double.
    for (const auto& c : cases) EXPECT_EQ(parseDouble(c.text), c.value) << c.text;
    EXPECT_TRUE(std::isinf(*parseDouble("inf")));
    EXPECT_TRUE(std::isinf(*parseDouble("-Infinity")));
    // NaN is unequal to itself, so it cannot stand in the table above.
    EXPECT_TRUE(std::isnan(*parseDouble("NaN")));
}

TEST(UnicodeTextTest, IntegersReadInFull)
{
    struct Case {
        std::string text;
        std::optional<std::int64_t> value;
    };
    // The two limits of the type are accepted and the value one above the upper limit gives none.
    const Case cases[] = {
        {"300", 300},
        {"+7", 7},
        {"-12", -12},
        {"0", 0},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"300.5", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {" 3", std::nullopt},
        {"3 ", std::nullopt},
        {"1e3", std::nullopt},
        {"++1", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parseInteger(c.text), c.value) << c.text;
}

} // namespace
} // namespace tarvik
