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
    std::optional<std::string> services;

    // The "diagnostics.txt" text: the summary, and the devices and services blocks, each after
    // an empty line, when `including` and there are any.
    std::string text(bool including) const;

    bool operator==(const FeedbackDiagnostics&) const = default;
};

} // namespace tarvik
