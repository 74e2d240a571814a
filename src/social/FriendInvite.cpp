/*
 * Reduces typed invite codes to ASCII capitals and digits and puts in the dash for display. No
 * state is kept: typing() goes through normalize(), while shown() and shareText() take the code as
 * given.
 */
#include "social/FriendInvite.h"

#include "foundation/StringTable.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace tarvik {

std::string FriendInvite::normalize(std::string_view text)
{
    icu::UnicodeString upper = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    upper.toUpper(icu::Locale::getRoot());
    std::string kept;
    for (int32_t i = 0; i < upper.length();) {
        const UChar32 c = upper.char32At(i);
        // Characters beyond the basic plane take two UTF-16 units, so the step follows the
        // character's width.
        i += U16_LENGTH(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            kept.push_back(static_cast<char>(c));
    }
    return kept;
}

std::string FriendInvite::typing(std::string_view text)
{
    std::string code = normalize(text);
    // Cut before the dash goes in, so the limit counts code characters only: "abcd efgh ijk"
    // becomes ABCDEFGH, then ABCD-EFGH.
    if (code.size() > 8)
        code.resize(8);
    if (code.size() >= 5)
        code.insert(4, "-");
    return code;
}

std::string FriendInvite::shown(std::string_view code)
{
    std::string text(code);
    if (text.size() == 8)
        text.insert(4, "-");
    return text;
}

std::string FriendInvite::shareText(std::string_view code)
{
    return localizedText("Add me as a friend on tarvik with my code %@", shown(code));
}

} // namespace tarvik
