/*
 * Checks the code point lookup with samples from several scripts and with characters that must be
 * refused.
 */
#include "ride/courses/LetterOrNumber.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(LetterOrNumberTest, LettersAndNumbersOfEveryScript)
{
    for (char32_t c : {U'a', U'Z', U'0', U'9', U'ß', U'Å', U'ж', U'中', U'٣', U'²', U'Ⅻ', U'𝔸'})
        EXPECT_TRUE(isLetterOrNumber(c)) << static_cast<unsigned>(c);
    // U+0301 is a combining mark, and 0x110000 is one past the last Unicode code point.
    for (char32_t c : {U'-', U'_', U'.', U'/', U'\\', U' ', U'\0', U'\n', U'\u00A0', U'\u0301', U'\uFFFD', U'€',
                       char32_t(0x10FFFF), char32_t(0x110000)})
        EXPECT_FALSE(isLetterOrNumber(c)) << static_cast<unsigned>(c);
}

} // namespace
} // namespace tarvik
