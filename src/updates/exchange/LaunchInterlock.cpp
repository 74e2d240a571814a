/*
 * Takes and keeps the shared lock that marks this process as running, and compares the running
 * program with a file on disk. takeSharedLock opens the folder and its lock file, polls flock
 * until it succeeds or the deadline passes, and checks that the locked file still bears its name
 * before storing the descriptor in the process-wide held. A later take replaces that descriptor,
 * and releaseHeld closes it, which gives the lock up.
 */
#include "updates/exchange/LaunchInterlock.h"

#include "foundation/EnumTable.h"
#include "foundation/PrivateFiles.h"
#include "foundation/SystemClock.h"
#include "updates/UpdateLog.h"
#include "updates/exchange/ElfBuildID.h"
#include "updates/exchange/UpdateExchange.h"

#include <cerrno>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace tarvik::LaunchInterlock {

namespace {

// Owns the descriptor of the current lock. It is changed with exchange, so whoever gets the old
// value out is the only one to close it, even when threads race.
std::atomic<int> held {-1};

constexpr EnumTable<Refusal, 4> refusalNames {{{
    {Refusal::installInProgress, "installInProgress"},
    {Refusal::lockUnavailable, "lockUnavailable"},
    {Refusal::identityUnknown, "identityUnknown"},
    {Refusal::stillReplaced, "stillReplaced"},
}}};

// The lock file opened; what stands in its place when it is none (a folder, a pipe, ...) is set
// aside once, with its cause in the log, and a fresh one made. -1 when there is still none.
int openLockFile(const UpdateExchange& exchange)
{
    try {
        return exchange.openLockFile();
    } catch (const std::exception&) {
        // Empty when nothing is to be moved, for example when our own regular file has a second
        // hard link; that file stays where it is and the launch lock fails.
        const auto damaged = exchange.damagedLockFile();
        if (!damaged) {
            UpdateLog::caught("open launch lock");
            return -1;
        }
        const std::string name = UpdateExchange::lockFileName;
        try {
            const std::string aside = exchange.setAside(name);
            UpdateLog::error("\"" + name + "\" was " + *damaged + ", not a lock file; moved aside as \"" + aside + "\"");
        } catch (const std::exception&) {
            UpdateLog::error("\"" + name + "\" is " + *damaged + ", not a lock file, and could not be moved aside");
            UpdateLog::caught("set the launch lock aside");
            return -1;
        }
    }
    try {
        // The name is free after the move, so this call creates the file. There is no third try:
        // an obstacle that comes back ends in -1.
        return exchange.openLockFile();
    } catch (const std::exception&) {
        UpdateLog::caught("open launch lock");
        return -1;
    }
}

} // namespace

std::string_view toString(Refusal refusal)
{
    return refusalNames.toString(refusal);
}

int heldDescriptor()
{
    return held.load();
}

void releaseHeld()
{
    const int previous = held.exchange(-1);
    if (previous >= 0)
        ::close(previous);
}

LockOutcome takeSharedLock(const std::filesystem::path& directory, double wait, double poll, const Clock& clock,
                           const std::function<void(double)>& pause)
{
    std::error_code ignored;
    // The error can be dropped, because a folder that is still unusable makes the open below fail,
    // and that is logged.
    PrivateFiles::createFolder(directory, ignored);
    std::unique_ptr<UpdateExchange> exchange;
    try {
        exchange = UpdateExchange::open(directory);
    } catch (const std::exception&) {
        UpdateLog::caught("open update exchange");
        return LockOutcome::lockFailed;
    }
    // One deadline covers both loops, so a lock file that keeps being replaced cannot stretch the
    // wait.
    const double deadline = clock.continuousSeconds() + wait;
    for (;;) {
        const int fd = openLockFile(*exchange);
        if (fd < 0)
            return LockOutcome::lockFailed;
        for (;;) {
            if (::flock(fd, LOCK_SH | LOCK_NB) == 0)
                break;
            const int code = errno;
            if (code != EWOULDBLOCK && code != EINTR) {
                ::close(fd);
                return LockOutcome::lockFailed;
            }
            // Checked after an attempt, so a wait of 0 still tries once. With a wait of 30 and a
            // poll of 0.05, the last pause may start just before 30 and end near 30.05.
            if (clock.continuousSeconds() >= deadline) {
                ::close(fd);
                return LockOutcome::timedOut;
            }
            pause(poll);
        }
        if (exchange->isLockFile(fd)) {
            // The new lock is stored before the old one is closed, so a process that already held
            // one is not without a lock in between.
            const int previous = held.exchange(fd);
            if (previous >= 0)
                ::close(previous);
            return LockOutcome::acquired;
        }
        // The file was unlinked or replaced between its opening and its locking: try the new one.
        ::close(fd);
        if (clock.continuousSeconds() >= deadline)
            return LockOutcome::timedOut;
    }
}

LockOutcome takeSharedLock(const std::filesystem::path& directory, double wait, double poll)
{
    const SystemClock clock;
    return takeSharedLock(directory, wait, poll, clock, [](double seconds) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    });
}

std::optional<bool> runningExecutableMatchesBundle(const std::filesystem::path& bundleExecutable)
{
    const auto running = ElfBuildID::ofRunningProgram();
    // Unknown is kept apart from false, because the launch decision refuses on the first but may
    // hand over on the second.
    if (!running)
        return std::nullopt;
    const auto onDisk = ElfBuildID::ofFile(bundleExecutable);
    if (!onDisk)
        return std::nullopt;
    return *running == *onDisk;
}

} // namespace tarvik::LaunchInterlock
