#pragma once

#include "diagnostics/CrashReporter.h"
#include "diagnostics/RideDiagnosticsConfiguration.h"

#include <functional>
#include <optional>

namespace tarvik {

// Starting the crash reporter for this run.
class RideDiagnostics {
public:
    // Starts the process's reporter unless it runs already or this run has no configuration.
    // At launch with `forFeedback` false; a feedback submission asks again with true.
    static void start(bool forFeedback);
    // The same over a given reporter; `configuration` is asked only when the reporter is off.
    static void start(CrashReporter& reporter, const std::function<std::optional<RideDiagnosticsConfiguration>()>& configuration);

    // The reporter options of a configuration.
    static CrashReporterOptions options(const RideDiagnosticsConfiguration& configuration);
};

} // namespace tarvik
