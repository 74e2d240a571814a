#pragma once

#include <string>

namespace tarvik {

// What the crash reporter is started with. Everything beyond the address and environment name is
// off: no personal data, no performance tracing, no breadcrumbs, no network capture.
struct CrashReporterOptions {
    std::string dsn;
    std::string environment;
    bool sendDefaultPii = false;
    bool enableAutoPerformanceTracing = false;
    double tracesSampleRate = 0.0;
    bool enableAutoBreadcrumbTracking = false;
    bool enableNetworkBreadcrumbs = false;
    bool enableNetworkTracking = false;
    bool enableCaptureFailedRequests = false;

    bool operator==(const CrashReporterOptions&) const = default;
};

} // namespace tarvik
