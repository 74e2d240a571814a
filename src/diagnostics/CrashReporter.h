#pragma once

#include "diagnostics/CrashReporterOptions.h"
#include "diagnostics/RideFeedback.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The app's own crash reporter. Once started it keeps its options for the rest of the process and
// has signal handlers write a small marker file into its report folder when the program crashes
// (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT), then let the signal take its default course.
// Sending the markers is the next launch's business. Feedback is queued in the same folder, one
// file a report, until the server has accepted it.
class CrashReporter {
public:
    // Installs whatever turns a crash into a report in the given folder.
    using HandlerInstaller = std::function<void(const std::filesystem::path& reportDirectory)>;

    CrashReporter(std::filesystem::path reportDirectory, HandlerInstaller installer);
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    // The process's reporter: reports in "CrashReports" under the data folder, real signal handlers.
    static CrashReporter& shared();

    bool isRunning() const;
    // Records the options, makes the report folder and installs the handlers. There is no stop: a
    // second start while running changes nothing.
    void start(const CrashReporterOptions& options);
    // The options it was started with; nothing before start.
    std::optional<CrashReporterOptions> options() const;
    const std::filesystem::path& reportDirectory() const { return directory; }

    // Queues one feedback record ("feedback-<unix ms>-<pid>-<n>.json", mode 0600, written whole
    // or not at all). Throws FeedbackError unavailable when the reporter is off or the file
    // cannot be written.
    void queueFeedback(const RideFeedback& feedback);
    // Queues one captured event ("event-<unix ms>-<pid>-<n>.json", as `queueFeedback` writes):
    // the JSON object the reporter's event endpoint takes. False when the reporter is off or the
    // file cannot be written.
    bool queueEvent(const std::string& eventJSON);
    // The crash markers, feedback records and events waiting to be sent, in name order.
    std::vector<std::filesystem::path> pendingReports() const;
    // The JSON a feedback record is queued as.
    static std::string feedbackJSON(const RideFeedback& feedback);

    // The real installer. The handlers use only async-signal-safe calls: each crash writes
    // "crash-<unix seconds>-<pid>.txt" holding "signal=<number>\ntime=<unix seconds>\n" (mode 0600),
    // then the signal is raised again with its default action. The handlers run on an alternate
    // stack for the installing thread, so a stack overflow there is still recorded.
    static void installSignalHandlers(const std::filesystem::path& reportDirectory);

private:
    bool queueRecord(const char* kind, const std::string& text);

    const std::filesystem::path directory;
    const HandlerInstaller installer;
    mutable std::mutex mutex;
    std::optional<CrashReporterOptions> started;
};

} // namespace tarvik
