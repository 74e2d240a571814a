#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvik {

// UTF-8 as every text of the system is kept. Functions that scan code points treat a byte that is
// not part of a valid sequence as one U+FFFD.

inline constexpr char32_t replacementCharacter = 0xFFFD;

// The sequence that starts at `at` (which must be inside `text`): a well-formed one with its code
// point, or an invalid one whose length is its maximal invalid subpart (at least one byte), as the
// Unicode standard's table 3-7 draws the line: no overlong forms, no surrogates, nothing above
// U+10FFFF, no cut sequences.
struct Utf8Sequence {
    char32_t codePoint = replacementCharacter;
    std::size_t length = 1;
    bool valid = false;
};
Utf8Sequence utf8SequenceAt(std::string_view text, std::size_t at);

// Decodes the code point at `index` and moves `index` past it. An invalid sequence gives
// U+FFFD and moves past its maximal invalid subpart (at least one byte).
char32_t nextCodePoint(std::string_view text, std::size_t& index);
void appendUtf8(std::string& out, char32_t codePoint);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);
// Invalid sequences replaced by U+FFFD.
std::string decodeUtf8Lossy(std::string_view bytes);

// Unicode's White_Space property.
bool isUnicodeWhiteSpace(char32_t c);

} // namespace tarvik
