#pragma once
// Whether a course file's text is valid UTF-8: no overlong forms, no surrogates, nothing past
// U+10FFFF; and whether such a text holds nothing but white space.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vw::course {

inline bool validUtf8(const uint8_t *p, size_t n) {
    size_t i = 0;
    while (i < n) {
        const uint8_t c = p[i];
        size_t more;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xE0) == 0xC0) {
            more = 1;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3;
            cp = c & 0x07;
        } else return false;
        if (n - i <= more) return false;
        for (size_t k = 1; k <= more; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // No overlong forms, no surrogates, nothing past U+10FFFF.
        if ((more == 1 && cp < 0x80) || (more == 2 && cp < 0x800) || (more == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += more + 1;
    }
    return true;
}

// Whether valid UTF-8 text is empty or all white space, by Unicode's White_Space property: a
// name of no-break or ideographic spaces names nothing either.
inline bool blankUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const uint8_t c = uint8_t(text[i]);
        size_t more = 0;
        uint32_t cp = c;
        if (c >= 0xF0) more = 3, cp = c & 0x07u;
        else if (c >= 0xE0) more = 2, cp = c & 0x0Fu;
        else if (c >= 0xC0) more = 1, cp = c & 0x1Fu;
        if (text.size() - i <= more) return false;
        for (size_t k = 1; k <= more; ++k) cp = (cp << 6) | (uint8_t(text[i + k]) & 0x3Fu);
        const bool space = (cp >= 0x09 && cp <= 0x0D) || cp == 0x20 || cp == 0x85 || cp == 0xA0 || cp == 0x1680 ||
                           (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 || cp == 0x2029 || cp == 0x202F ||
                           cp == 0x205F || cp == 0x3000;
        if (!space) return false;
        i += more + 1;
    }
    return true;
}

} // namespace vw::course
