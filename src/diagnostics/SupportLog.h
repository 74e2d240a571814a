#pragma once

#include "devices/DeviceType.h"
#include "foundation/Bundle.h"
#include "foundation/Date.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tarvik {

// The app's own plain-text record of what happened, kept for support: one line per event,
// "2026-01-02T03:04:05.678Z <area> <message>", in "support.log" and the file before it,
// "support-1.log". Lines are written by one writer thread, so no caller waits for the disk.
// Nothing here reports a failure: a line that cannot be written is lost and the next one tries
// again.
class SupportLog {
    friend struct SupportLogInternals;

public:
    enum class Area { app,
                      bluetooth,
                      trainer,
                      sensor,
                      controller,
                      ride,
                      tick };

    // Size and modification date of the current file.
    struct Stamp {
        std::int64_t size = 0;
        Date modified;
        bool operator==(const Stamp&) const = default;
    };

    using Clock = std::function<Date()>;

    // The current file moves to the previous one when the next line would take it past this.
    static constexpr std::uintmax_t rotationBytes = 524288;
    // Files last modified longer ago than this are deleted at launch.
    static constexpr double keepSeconds = 604800;

    // A log in `directory`, or one that records nothing when there is none. Touches no file.
    // The clock may be called from any thread.
    SupportLog(std::optional<std::filesystem::path> directory, Clock clock);
    // Writes every line still waiting, then stops the writer.
    ~SupportLog();
    SupportLog(const SupportLog&) = delete;
    SupportLog& operator=(const SupportLog&) = delete;

    // The process's log: "Diagnostics" in the app's data folder; none in test runs, unless a
    // test puts a log of its own in its place (none: the process's own again).
    static SupportLog& shared();
    static void setShared(SupportLog* log);

    // Records one line, the clock's time taken now; line feeds in `text` become spaces.
    // Returns at once.
    void note(Area area, std::string_view text);
    // Records whose lines follow: "rider <tag>" for the rider whose space is open (riderTag of
    // its id), "rider none" when none is. A launch line begins again with none.
    void noteRider(const std::optional<std::string>& riderID);
    // A rider's word in the log: eight hexadecimal digits of a hash of its id, which tells riders
    // apart and says nothing of them.
    static std::string riderTag(std::string_view riderID);
    // Deletes files older than seven days, then records "launch <version> (<build>) Linux <os>".
    void noteLaunch(const Bundle& bundle, const std::string& osVersion = operatingSystemVersion());
    // Every line of the previous file, then of the current file, without line feeds and empty
    // lines. Waits until every line noted before the call is written.
    std::vector<std::string> allLines();
    // The current file's size and modification date, read directly (not in order with writing).
    std::optional<Stamp> stamp() const;

    const std::optional<std::filesystem::path>& currentFile() const { return current; }

    // The device label of log lines: "<role> <family>", for example "trainer wahoo".
    static std::string device(DeviceType role, std::optional<std::string_view> name);
    // The line's timestamp: UTC, millisecond precision (rounded), always 24 characters.
    static std::string timestamp(Date date);
    // "<os-release PRETTY_NAME> <kernel release>", for example "Debian GNU/Linux 12 (bookworm) 6.1.0-18-amd64".
    static std::string operatingSystemVersion();
    static std::string operatingSystemVersion(std::string_view osRelease, std::string_view kernelRelease);

private:
    void enqueue(std::function<void()> job);
    void run();
    void append(const std::string& line);
    void prune(Date now);
    std::vector<std::string> readAll() const;

    const std::optional<std::filesystem::path> current;
    const std::optional<std::filesystem::path> previous;
    const Clock clock;

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    std::thread writer;
};

std::string_view toString(SupportLog::Area area);
// False, leaving `out` alone, for any text that is not one of the area names.
bool parse(std::string_view raw, SupportLog::Area* out);

} // namespace tarvik
