#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvik {

// UTF-8 as every text of the system is kept. Functions that scan code points treat a byte that is
// not part of a valid sequence as one U+FFFD.

inline constexpr char32_t replacementCharacter = 0xFFFD;

// Decodes the code point at `index` and moves `index` past it. An invalid sequence gives
// U+FFFD and moves past its maximal invalid subpart (at least one byte).
char32_t nextCodePoint(std::string_view text, std::size_t& index);
void appendUtf8(std::string& out, char32_t codePoint);

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes);
// Invalid sequences replaced by U+FFFD.
std::string decodeUtf8Lossy(std::string_view bytes);

} // namespace tarvik
