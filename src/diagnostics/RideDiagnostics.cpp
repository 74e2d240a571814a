/*
 * Starts the crash reporter when it is off and this run has a configuration. The first overload
 * supplies the shared reporter and a deferred lookup; the second checks the reporter, then asks
 * for the configuration and maps it to options.
 */
#include "diagnostics/RideDiagnostics.h"

namespace tarvik {

void RideDiagnostics::start(bool forFeedback)
{
    start(CrashReporter::shared(), [forFeedback] { return RideDiagnosticsConfiguration::current(forFeedback); });
}

void RideDiagnostics::start(CrashReporter& reporter, const std::function<std::optional<RideDiagnosticsConfiguration>()>& configuration)
{
    // A feedback submission may arrive after a start at launch; the running reporter then keeps
    // the options it has.
    if (reporter.isRunning())
        return;
    const auto found = configuration();
    if (!found)
        return;
    reporter.start(options(*found));
}

CrashReporterOptions RideDiagnostics::options(const RideDiagnosticsConfiguration& configuration)
{
    CrashReporterOptions options;
    options.dsn = configuration.dsn;
    options.environment = configuration.environment;
    // Only the address and environment vary; these switches stay off for every configuration.
    options.sendDefaultPii = false;
    options.enableAutoPerformanceTracing = false;
    options.tracesSampleRate = 0.0;
    options.enableAutoBreadcrumbTracking = false;
    options.enableNetworkBreadcrumbs = false;
    options.enableNetworkTracking = false;
    options.enableCaptureFailedRequests = false;
    return options;
}

} // namespace tarvik
