#include "foundation/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarvik {
namespace {

// Every reader of UTF-8 in the system (JSON, device names, the keychain, the install id) walks text
// with these; the lengths of invalid sequences decide how many U+FFFD a damaged name shows.
TEST(Utf8SequenceAt, ValidSequencesAndTheLengthOfEachInvalidOne)
{
    struct Case {
        std::string bytes;
        bool valid;
        std::size_t length;
        char32_t codePoint;
    };
    const std::vector<Case> cases = {
        {"A", true, 1, U'A'},
        {"\xC3\xA9", true, 2, U'\u00E9'},
        {"\xE2\x82\xAC", true, 3, U'\u20AC'},
        {"\xF0\x9F\x9A\xB4", true, 4, U'\U0001F6B4'},
        {"\xEF\xBF\xBD", true, 3, replacementCharacter},      // an encoded U+FFFD is valid text
        {"\x80", false, 1, replacementCharacter},             // a lone continuation byte
        {"\xC0\xAF", false, 1, replacementCharacter},         // overlong lead never starts a sequence
        {"\xE0\x80\x80", false, 1, replacementCharacter},     // overlong three-byte form
        {"\xED\xA0\x80", false, 1, replacementCharacter},     // a surrogate
        {"\xF4\x90\x80\x80", false, 1, replacementCharacter}, // above U+10FFFF
        {"\xE2\x82", false, 2, replacementCharacter},         // cut at the end: its maximal subpart
        {"\xE2\x82x", false, 2, replacementCharacter},
        {"\xF0\x9F\x9A", false, 3, replacementCharacter},
        {"\xFF", false, 1, replacementCharacter},
    };
    for (const auto& c : cases) {
        const Utf8Sequence sequence = utf8SequenceAt(c.bytes, 0);
        EXPECT_EQ(sequence.valid, c.valid) << c.bytes;
        EXPECT_EQ(sequence.length, c.length) << c.bytes;
        EXPECT_EQ(sequence.codePoint, c.codePoint) << c.bytes;
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid && c.length == c.bytes.size()) << c.bytes;
    }
}

TEST(Utf8SequenceAt, WalksWholeTextWithOneReplacementPerInvalidSubpart)
{
    std::string out;
    const std::string text = "a\xE2\x82"
                             "b\xFF\xC3\xA9";
    for (std::size_t i = 0; i < text.size();)
        appendUtf8(out, nextCodePoint(text, i));
    EXPECT_EQ(out, "a\xEF\xBF\xBD"
                   "b\xEF\xBF\xBD\xC3\xA9");
}

TEST(Utf8WhiteSpace, TheUnicodeSpacesButNotTheZeroWidthOnes)
{
    for (char32_t c : {U' ', U'\t', U'\n', U'\u00A0', U'\u2003', U'\u2028', U'\u3000'})
        EXPECT_TRUE(isUnicodeWhiteSpace(c)) << static_cast<unsigned>(c);
    for (char32_t c : {U'a', U'\u200B', U'\uFEFF', U'\u180E', U'\0'})
        EXPECT_FALSE(isUnicodeWhiteSpace(c)) << static_cast<unsigned>(c);
}

} // namespace
} // namespace tarvik
