#include "diagnostics/RideFeedback.h"

#include "diagnostics/FeedbackError.h"
#include "foundation/TrimmedText.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

namespace tarvik {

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
    std::string text = trimmedText(message);
    if (text.empty())
        throw FeedbackError(FeedbackError::Kind::emptyMessage);
    if (characterCount(text) > longestMessage)
        throw FeedbackError(FeedbackError::Kind::messageTooLong);
    return RideFeedback {std::move(text), std::move(sender), std::nullopt, std::nullopt};
}

} // namespace tarvik
