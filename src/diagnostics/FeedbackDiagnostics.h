#pragma once

#include <optional>
#include <string>

namespace tarvik {

// What feedback attaches: the support diagnostics summary, the devices block and the redacted
// support-log excerpt.
struct FeedbackDiagnostics {
    std::string summary;
    std::optional<std::string> devices;
    std::optional<std::string> log;

    // The "diagnostics.txt" text: the summary, and the devices block after an empty line when
    // `including` and there is one.
    std::string text(bool including) const;

    bool operator==(const FeedbackDiagnostics&) const = default;
};

} // namespace tarvik
