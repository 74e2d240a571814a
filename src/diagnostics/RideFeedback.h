#pragma once

#include "diagnostics/FeedbackSender.h"

#include <cstddef>
#include <optional>
#include <string>

namespace tarvik {

// One feedback report as it is handed over: the trimmed message, the sender (none when sent
// anonymously) and the texts of the "diagnostics.txt" and "support-log.txt" attachments.
struct RideFeedback {
    static constexpr std::size_t longestMessage = 5000; // user-perceived characters

    std::string message;
    std::optional<FeedbackSender> sender;
    std::optional<std::string> diagnostics;
    std::optional<std::string> log;

    // Throws FeedbackError emptyMessage or messageTooLong.
    static RideFeedback make(const std::string& message, std::optional<FeedbackSender> sender);
    // The number of user-perceived characters (grapheme clusters) of a UTF-8 text.
    static std::size_t characterCount(const std::string& text);

    bool operator==(const RideFeedback&) const = default;
};

} // namespace tarvik
