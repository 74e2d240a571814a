#pragma once

#include "foundation/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// Text helpers shared by the workout file readers and writers. All texts are UTF-8; functions that
// scan code points treat a byte that is not part of a valid UTF-8 sequence as one U+FFFD.

// Windows-1252 to UTF-8. The five byte values the code page leaves undefined (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) make the decoding fail: such bytes mean the file is not text of that code page.
std::optional<std::string> decodeWindows1252(std::string_view bytes);

// White space and line breaks as Unicode's White_Space property has them.
bool isWhitespaceOrNewline(char32_t c);
// Line feed, vertical tab, form feed, carriage return, U+0085, U+2028, U+2029.
bool isLineBreak(char32_t c);
// Tab and the space separators (U+0020, U+00A0, U+1680, U+2000-U+200A, U+202F, U+205F, U+3000).
bool isBlank(char32_t c);

std::string_view trimWhitespaceAndNewlines(std::string_view text);
// Trims blanks and the byte-order mark U+FEFF.
std::string_view trimBlanksAndByteOrderMark(std::string_view text);

// The first `count` user-perceived characters of `text`. Grapheme clusters are found by the
// Unicode rules for the common cases (combining marks, variation selectors, emoji modifiers and
// joiner sequences, flag pairs, Hangul jamo, CR LF); the text is never cut inside a code point.
std::string prefixCharacters(std::string_view text, std::size_t count);

// ASCII letters upper-cased, every other byte unchanged.
std::string upperCasedAscii(std::string_view text);

// The whole text as a decimal floating-point number: an optional sign, digits with an optional
// point and exponent, or "inf"/"infinity"/"nan" in any case. No blanks. Out-of-range values give
// none; callers check finiteness themselves.
std::optional<double> parseDouble(std::string_view text);
// The whole text as a signed 64-bit decimal integer: an optional sign and digits only.
std::optional<std::int64_t> parseInteger(std::string_view text);

} // namespace tarvik
