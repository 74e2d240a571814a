#pragma once

#include "account/client/UrlDataLoading.h"
#include "diagnostics/CrashReporter.h"
#include "diagnostics/RideFeedback.h"

#include <QUrl>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tarvik {

// Sends what the crash reporter keeps in its folder, crash markers of earlier runs and queued
// feedback, to the address its DSN names, over HTTPS only. A report is removed only once the
// server accepted it; a failed one stays for the next launch or the next feedback. Main thread.
//
// The DSN "https://<key>@<host>[:port][/<prefix>]/<project>" gives the endpoints
// "https://<host>[:port][/<prefix>]/api/<project>/crash", ".../feedback" and ".../event" (events
// the app captured, such as an install outcome), each called with the
// key in the "X-Tarvik-Key" header.
class CrashReportUploader {
public:
    struct Endpoint {
        QUrl base; // ends in "/api/<project>/"
        std::string key;
    };

    static constexpr std::int64_t largestReport = 1024 * 1024;

    CrashReportUploader(CrashReporter& reporter, std::shared_ptr<UrlDataLoading> loader, std::string release);
    // Over the process's reporter and a loader of the bundle's settings.
    static CrashReportUploader& shared();

    // Where reports go for a DSN; none unless it is https with a key, a host and a project.
    static std::optional<Endpoint> endpoint(const std::string& dsn);
    // Sends every pending report once; how many the server accepted. Nothing while the reporter
    // is off or its DSN names no https endpoint.
    QCoro::Task<int> sendPending();
    // Starts `sendPending` without waiting for it, unless a run is under way.
    void sendSoon();
    bool isSending() const { return sending; }

    // The feedback window's default submit: starts the reporter for feedback when it is off, then
    // queues the report and sends it soon. Throws FeedbackError unavailable without a reporter.
    static void submitFeedback(const RideFeedback& feedback);

private:
    CrashReporter& reporter;
    std::shared_ptr<UrlDataLoading> loader;
    std::string release;
    bool sending = false;
};

} // namespace tarvik
