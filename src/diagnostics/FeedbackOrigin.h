#pragma once

#include <string>

namespace tarvik {

// Where the feedback window was opened from: a trainer connection error (its text goes along)
// or the summary of the last ride.
struct FeedbackOrigin {
    enum class Kind { trainerError,
                      rideSummary };
    Kind kind = Kind::rideSummary;
    std::string detail; // the error text of a trainer error

    // "Trainer problem" or "About your last ride".
    std::string title() const;
    // The diagnostics line: "opened_from=trainer_error: <text>" (redacted, one line) or
    // "opened_from=ride_summary".
    std::string openedFromLine() const;

    bool operator==(const FeedbackOrigin&) const = default;
};

} // namespace tarvik
