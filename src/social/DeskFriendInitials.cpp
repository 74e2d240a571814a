/*
 * Walks the name as UTF-16, skipping white space and taking the first character of each word until
 * it has two. The initials are upper-cased together at the end and returned as UTF-8.
 */
#include "social/DeskFriendInitials.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>

namespace tarvik {

namespace {

// The first grapheme cluster of `word`, so a letter with its combining marks stays whole.
icu::UnicodeString firstCharacter(const icu::UnicodeString& word)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> graphemes(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Without a break iterator, the first code point has to do. The word must not be empty; the
    // caller ensures that.
    if (U_FAILURE(status) || !graphemes)
        return word.tempSubString(0, U16_LENGTH(word.char32At(0)));
    graphemes->setText(word);
    const int32_t end = graphemes->following(0);
    return word.tempSubString(0, end == icu::BreakIterator::DONE ? word.length() : end);
}

} // namespace

std::string deskFriendInitials(std::string_view name)
{
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
    icu::UnicodeString initials;
    int words = 0;
    int32_t i = 0;
    while (i < text.length() && words < 2) {
        // Advances by whole code points, so a surrogate pair is never split.
        while (i < text.length() && u_isUWhiteSpace(text.char32At(i)))
            i += U16_LENGTH(text.char32At(i));
        const int32_t start = i;
        while (i < text.length() && !u_isUWhiteSpace(text.char32At(i)))
            i += U16_LENGTH(text.char32At(i));
        // Trailing white space leaves start at the end of the text, and no word is counted.
        if (i > start) {
            initials += firstCharacter(text.tempSubString(start, i - start));
            ++words;
        }
    }
    initials.toUpper(icu::Locale::getRoot());
    std::string out;
    initials.toUTF8String(out);
    return out;
}

} // namespace tarvik
