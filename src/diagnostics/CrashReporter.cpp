/*
 * Leaves small files in one report folder: a marker written by a signal handler when the process
 * crashes, and feedback or event records written in normal running. start() stores the options,
 * makes the folder and runs the installer, which copies the path prefix into static memory before
 * it registers onCrash, so the handler need not build a path from C++ objects. Records go through
 * queueRecord, which refuses them until start() has run, and pendingReports finds both sorts again
 * by file name. The mutex guards only the stored options, as the folder and installer are const.
 */
#include "diagnostics/CrashReporter.h"

#include "diagnostics/AppInfo.h"
#include "diagnostics/FeedbackError.h"
#include "foundation/Json.h"
#include "foundation/PrivateFiles.h"

#include <algorithm>
#include <chrono>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace tarvik {

namespace {

constexpr int crashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};

// Fixed at install time; the handler only reads it.
char reportPrefix[PATH_MAX];
std::size_t reportPrefixLength = 0;
// Set by the first crash and never cleared, so a process writes at most one marker. It must be
// lock-free: a handler waiting for a lock held by the very thread it interrupted would hang.
std::atomic<bool> reporting {false};
static_assert(std::atomic<bool>::is_always_lock_free);

// A thread that has overflowed its stack has no room left to run a handler on. This memory is
// static because it stays registered after the installer returns.
alignas(16) char alternateStack[64 * 1024];

// Appends the decimal digits of `value` to `out` at `at`; returns the new length (unchanged when
// it would not fit).
std::size_t appendNumber(char* out, std::size_t at, std::size_t capacity, unsigned long long value)
{
    // Digits come out lowest first and are copied back in reverse: 407 is stored as 7, 0, 4 and
    // written as "407". The do loop also gives 0 its one digit, and the largest 64-bit value takes
    // 20 of the 24 places.
    char digits[24];
    std::size_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (at + n > capacity)
        return at;
    while (n > 0)
        out[at++] = digits[--n];
    return at;
}

// Adds the text whole or leaves the length as it was, like appendNumber. No terminator is written,
// so onCrash has to end the path itself.
std::size_t appendText(char* out, std::size_t at, std::size_t capacity, const char* text)
{
    const std::size_t n = std::strlen(text);
    if (at + n > capacity)
        return at;
    std::memcpy(out + at, text, n);
    return at + n;
}

// Picks up after a short write at the first byte not yet taken, and repeats a call that a signal
// interrupted.
void writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void onCrash(int signalNumber)
{
    const int savedErrno = errno;
    // Only the first crashing thread writes; a second one goes straight to the default action.
    if (!reporting.exchange(true)) {
        timespec now {};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const auto seconds = static_cast<unsigned long long>(now.tv_sec < 0 ? 0 : now.tv_sec);

        // The prefix is shorter than PATH_MAX, and the 64 extra bytes hold the rest: at most 20 +
        // 1 + 20 + 4 = 45 characters and the terminator.
        char path[PATH_MAX + 64];
        std::size_t length = 0;
        std::memcpy(path, reportPrefix, reportPrefixLength);
        length = reportPrefixLength;
        length = appendNumber(path, length, sizeof path - 1, seconds);
        length = appendText(path, length, sizeof path - 1, "-");
        length = appendNumber(path, length, sizeof path - 1, static_cast<unsigned long long>(::getpid()));
        length = appendText(path, length, sizeof path - 1, ".txt");
        path[length] = '\0';

        // O_EXCL keeps an existing file of that name from being overwritten. When the open fails,
        // the signal still takes its course below.
        const int fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            char body[64];
            std::size_t size = appendText(body, 0, sizeof body, "signal=");
            size = appendNumber(body, size, sizeof body, static_cast<unsigned long long>(signalNumber));
            size = appendText(body, size, sizeof body, "\ntime=");
            size = appendNumber(body, size, sizeof body, seconds);
            size = appendText(body, size, sizeof body, "\n");
            writeAll(fd, body, size);
            ::close(fd);
        }
    }
    errno = savedErrno;
    // SA_RESETHAND already put the default action back; raising again ends the process the way
    // the signal would have without us (core dump included).
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

} // namespace

CrashReporter::CrashReporter(std::filesystem::path reportDirectory, HandlerInstaller installer)
    : directory(std::move(reportDirectory)), installer(std::move(installer))
{
}

CrashReporter& CrashReporter::shared()
{
    // Without a data folder a crash leaves no marker rather than one in the working folder.
    const auto& data = AppInfo::dataDirectory();
    static CrashReporter reporter(data.empty() ? std::filesystem::path() : data / "CrashReports",
                                  &CrashReporter::installSignalHandlers);
    return reporter;
}

bool CrashReporter::isRunning() const
{
    std::lock_guard lock(mutex);
    return started.has_value();
}

void CrashReporter::start(const CrashReporterOptions& options)
{
    std::lock_guard lock(mutex);
    if (started)
        return;
    // Set before the folder check, so a reporter without a folder counts as running and returns
    // its options, although queueRecord then turns every record away.
    started = options;
    if (directory.empty())
        return;
    // The handlers cannot make folders; without one a crash simply leaves no marker.
    std::error_code ec;
    PrivateFiles::createFolder(directory, ec);
    // The mutex is still held here and is not recursive, so an installer must not call back into
    // isRunning(), options() or start() of this reporter.
    if (installer)
        installer(directory);
}

std::optional<CrashReporterOptions> CrashReporter::options() const
{
    std::lock_guard lock(mutex);
    return started;
}

void CrashReporter::installSignalHandlers(const std::filesystem::path& reportDirectory)
{
    const std::string prefix = (reportDirectory / "crash-").string();
    // A prefix that does not fit means no handlers at all, since a cut path would name some other
    // place.
    if (prefix.size() >= sizeof reportPrefix)
        return;
    // The prefix must be complete before the sigaction calls below, because a crash can arrive
    // right after the first of them.
    std::memcpy(reportPrefix, prefix.data(), prefix.size());
    reportPrefixLength = prefix.size();

    stack_t stack {};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    const bool haveStack = ::sigaltstack(&stack, nullptr) == 0;

    struct sigaction action {};
    action.sa_handler = &onCrash;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND gives a repeat of the signal inside onCrash the default action instead of a
    // loop. SA_NODEFER leaves the signal unblocked, so the raise in onCrash acts at once.
    action.sa_flags = SA_RESETHAND | SA_NODEFER | (haveStack ? SA_ONSTACK : 0);
    for (int signalNumber : crashSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

std::string CrashReporter::feedbackJSON(const RideFeedback& feedback)
{
    Json j = Json::object();
    j["message"] = feedback.message;
    if (feedback.sender) {
        if (feedback.sender->name)
            j["name"] = *feedback.sender->name;
        j["email"] = feedback.sender->email;
    }
    // Collected by the app's own form and tied to no captured event.
    j["source"] = "app_form";
    Json attachments = Json::array();
    const auto attach = [&attachments](const char* name, const std::string& text) {
        Json item = Json::object();
        item["filename"] = name;
        item["contentType"] = "text/plain";
        item["text"] = text;
        attachments.push_back(std::move(item));
    };
    if (feedback.diagnostics)
        attach("diagnostics.txt", *feedback.diagnostics);
    // An empty log is left out, whereas diagnostics are attached whenever they are set.
    if (feedback.log && !feedback.log->empty())
        attach("support-log.txt", *feedback.log);
    j["attachments"] = std::move(attachments);
    return json::encode(j);
}

bool CrashReporter::queueRecord(const char* kind, const std::string& text)
{
    // Shared by all reporters of the process, it keeps names apart within one millisecond:
    // "event-1700000000000-4242-7" is followed by "event-1700000000000-4242-8".
    static std::atomic<unsigned> sequence {0};
    if (!isRunning() || directory.empty() || text.empty())
        return false;
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string name = std::string(kind) + "-" + std::to_string(millis) + "-" + std::to_string(::getpid()) + "-" + std::to_string(++sequence);
    std::error_code ec;
    PrivateFiles::createFolder(directory, ec);
    // The ".tmp-" prefix matches nothing pendingReports looks for, so a record still being written
    // is not listed. It lies in the same folder because a rename cannot cross file systems.
    const auto temporary = directory / (".tmp-" + name);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    writeAll(fd, text.data(), text.size());
    // The data is flushed before the rename; the other way round, a power loss could leave the
    // final name on an incomplete file.
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    std::filesystem::rename(temporary, directory / (name + ".json"), ec);
    if (!synced || ec) {
        std::filesystem::remove(temporary, ec);
        return false;
    }
    PrivateFiles::syncFolder(directory, ec);
    return true;
}

void CrashReporter::queueFeedback(const RideFeedback& feedback)
{
    if (!queueRecord("feedback", feedbackJSON(feedback)))
        throw FeedbackError(FeedbackError::Kind::unavailable);
}

bool CrashReporter::queueEvent(const std::string& eventJSON)
{
    return queueRecord("event", eventJSON);
}

std::vector<std::filesystem::path> CrashReporter::pendingReports() const
{
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    if (directory.empty() || !std::filesystem::is_directory(directory, ec))
        return found;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ec)) {
        const std::string name = entry.path().filename().string();
        const bool crash = name.rfind("crash-", 0) == 0 && entry.path().extension() == ".txt";
        const bool record = (name.rfind("feedback-", 0) == 0 || name.rfind("event-", 0) == 0) && entry.path().extension() == ".json";
        if ((crash || record) && entry.is_regular_file(ec))
            found.push_back(entry.path());
    }
    // Puts "crash-" before "event-" before "feedback-", then goes by time. Numbers compare as
    // text, so within one millisecond "-10" comes before "-2".
    std::sort(found.begin(), found.end());
    return found;
}

} // namespace tarvik
