#pragma once

#include "diagnostics/ReviewFlags.h"

#include <map>
#include <optional>
#include <string>

namespace tarvik {

// Whether the crash reporter may start in this run, and with which project address and
// environment name.
struct RideDiagnosticsConfiguration {
    // The reporter's project address, trimmed: http(s)://<key>@<host>[:port]/.../<project number>.
    std::string dsn;
    // "production", or "development" in a debug build.
    std::string environment;

    // Nothing in test and review runs, in a debug build without the crash reporter's debug switch
    // (unless for a feedback submission), and for a missing or malformed DSN.
    static std::optional<RideDiagnosticsConfiguration> make(const std::optional<std::string>& dsn, bool isDebug,
                                                            const ReviewFlags& flags, const std::map<std::string, std::string>& environment, bool isFeedbackSubmission);

    // The configuration of this process: the bundle's "SentryDSN" and "TarvikDebugBuild", the
    // launch flags and the process environment.
    static std::optional<RideDiagnosticsConfiguration> current(bool forFeedback);

    bool operator==(const RideDiagnosticsConfiguration&) const = default;
};

} // namespace tarvik
