#pragma once

namespace tarvik {

// Whether a code point is a Unicode letter or number (general category L* or N*).
bool isLetterOrNumber(char32_t codePoint);

} // namespace tarvik
