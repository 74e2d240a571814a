/*
 * Round-trips UTF-8 through ICU's UTF-16 string; folding can lengthen text, as "ß" becomes "ss".
 */
#include "foundation/CaseFoldedText.h"

#include <unicode/unistr.h>

namespace tarvik {

std::string caseFolded(const std::string& text)
{
    icu::UnicodeString value = icu::UnicodeString::fromUTF8(text);
    value.foldCase();
    std::string out;
    value.toUTF8String(out);
    return out;
}

} // namespace tarvik
