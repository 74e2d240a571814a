#include "diagnostics/RideFeedback.h"

#include "diagnostics/FeedbackError.h"

#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace tarvik {

namespace {

std::string trimmedMessage(const std::string& text)
{
    // White space and line breaks of any script, as the rider sees them.
    icu::UnicodeString value = icu::UnicodeString::fromUTF8(text);
    int32_t start = 0;
    int32_t end = value.length();
    while (start < end && u_isUWhiteSpace(value.char32At(start)))
        start = value.moveIndex32(start, 1);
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

} // namespace

std::size_t RideFeedback::characterCount(const std::string& text)
{
    const icu::UnicodeString value = icu::UnicodeString::fromUTF8(text);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status))
        return static_cast<std::size_t>(value.countChar32());
    breaks->setText(value);
    std::size_t count = 0;
    for (int32_t at = breaks->next(); at != icu::BreakIterator::DONE; at = breaks->next())
        ++count;
    return count;
}

RideFeedback RideFeedback::make(const std::string& message, std::optional<FeedbackSender> sender)
{
    std::string text = trimmedMessage(message);
    if (text.empty())
        throw FeedbackError(FeedbackError::Kind::emptyMessage);
    if (characterCount(text) > longestMessage)
        throw FeedbackError(FeedbackError::Kind::messageTooLong);
    return RideFeedback {std::move(text), std::move(sender), std::nullopt, std::nullopt};
}

} // namespace tarvik
