#pragma once

#include "updates/exchange/UpdateInstallReport.h"

#include <string>

namespace tarvik {

class CrashReporter;

// The app's crash and error reporter as the install report's sink: each event is queued in the
// reporter's folder, and the reporter's uploader sends it to the event endpoint with the reports
// it sends next. Reporting is on while the reporter runs with a project address.
class CrashReporterInstallEvents : public UpdateInstallEventSink {
public:
    explicit CrashReporterInstallEvents(CrashReporter& reporter) : reporter(reporter) {}

    bool isEnabled() const override;
    void capture(const UpdateInstallEvent& event) override;

    // The JSON object queued for an event: "level" ("info", "warning" or "error"), "message",
    // "fingerprint", "tags" and "extras".
    static std::string eventJSON(const UpdateInstallEvent& event);

private:
    CrashReporter& reporter;
};

} // namespace tarvik
