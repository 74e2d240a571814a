/*
 * Trims in UTF-16 through ICU, moving by whole code points so a surrogate pair is not split, then
 * converts back to UTF-8.
 */
#include "foundation/TrimmedText.h"

#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace tarvik {

std::string trimmedText(const std::string& text)
{
    const icu::UnicodeString value = icu::UnicodeString::fromUTF8(text);
    int32_t start = 0;
    int32_t end = value.length();
    while (start < end && u_isUWhiteSpace(value.char32At(start)))
        start = value.moveIndex32(start, 1);
    // The end is exclusive, so the character before it is tested; text of white space alone ends
    // up empty.
    while (end > start) {
        const int32_t before = value.moveIndex32(end, -1);
        if (!u_isUWhiteSpace(value.char32At(before)))
            break;
        end = before;
    }
    std::string out;
    value.tempSubStringBetween(start, end).toUTF8String(out);
    return out;
}

} // namespace tarvik
