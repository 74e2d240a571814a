/*
 * Drives one helper run from the state lock to the written result. run() prepares the state
 * folder, waits for the state lock, opens the exchange folder, settles an earlier install through
 * reconcile() and then takes and answers the app's request. Two flock descriptors carry the
 * exclusion: lockFD keeps other helpers out until the destructor closes it, and interlockFD holds
 * the exchange folder's launch lock, with -1 meaning not held. Both waits measure and pass time
 * through env.uptime and env.sleep, which must be set before run() is called.
 */
#include "updates/install/InstallTransaction.h"

#include "updates/UpdateJSON.h"
#include "updates/UpdateLog.h"
#include "updates/exchange/UpdateExchange.h"
#include "updates/exchange/UpdatePosixError.h"

#include <sys/stat.h>

#include <fcntl.h>

#include <sys/file.h>
#include <unistd.h>

namespace tarvik {

InstallTransaction::~InstallTransaction()
{
    // The launch lock goes first, so no other helper gets the state lock while this one still
    // holds the launch lock.
    releaseInterlock();
    if (lockFD >= 0)
        ::close(lockFD);
}

void InstallTransaction::releaseInterlock()
{
    if (interlockFD < 0)
        return;
    ::flock(interlockFD, LOCK_UN);
    ::close(interlockFD);
    // Back to -1, so a later call, such as the destructor's, does not close a descriptor number
    // that may by then belong to another file.
    interlockFD = -1;
}

void InstallTransaction::acquireLock()
{
    const auto file = env.state / "lock";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw UpdatePosixError(EACCES, file.string());
    const double start = env.uptime();
    // Polled without blocking so that the time-out holds: with uptime 50 at the start and
    // exitTimeout 120, the first failed try at 170 or later gives up with EBUSY.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (env.uptime() >= start + env.exitTimeout) {
            ::close(fd);
            throw UpdatePosixError(EBUSY, file.string());
        }
        env.sleep(env.pollInterval);
    }
    if (lockFD >= 0)
        ::close(lockFD);
    lockFD = fd;
}

std::optional<InstallRequest> InstallTransaction::takeRequest(const UpdateExchange& exchange) const
{
    std::optional<Data> bytes;
    try {
        bytes = exchange.read("install-request.json", 4194304);
    } catch (const std::exception&) {
        // fallback: no request to read: nothing to install.
    }
    try {
        // Removal comes before decoding, so a malformed request is taken out of the folder as
        // well.
        exchange.remove("install-request.json");
    } catch (const std::exception&) {
        // fallback: already gone, or never there.
    }
    if (!bytes)
        return std::nullopt;
    try {
        return InstallRequest::fromJson(UpdateJSON::decode(std::string(bytes->begin(), bytes->end())));
    } catch (const std::exception&) {
        // The app learns that its request could not be read; nothing is installed.
        UpdateInstallResult result;
        // The nonce keeps its default, because none could be read from the request.
        result.status = UpdateInstallResult::Status::failed;
        result.reason = UpdateInstallResult::Reason::requestInvalid;
        result.finishedAt = env.now();
        reportResult(result, exchange);
        return std::nullopt;
    }
}

std::optional<UpdateInstallResult> InstallTransaction::run()
{
    const auto noState = [&](const std::exception& error) {
        env.note("no helper state or lock at " + env.state.string() + ": " + error.what());
        return std::nullopt;
    };
    try {
        // The chmod that follows also tightens a folder that already existed, whose mode
        // create_directories leaves alone.
        std::filesystem::create_directories(env.state);
        ::chmod(env.state.c_str(), 0700);
        if (!std::filesystem::is_directory(env.state))
            throw UpdatePosixError(ENOTDIR, env.state.string());
    } catch (const std::exception& error) {
        return noState(error);
    }
    try {
        acquireLock();
    } catch (const std::exception& error) {
        return noState(error);
    }
    std::unique_ptr<UpdateExchange> exchange;
    try {
        exchange = UpdateExchange::open(env.exchangeRoot, env.exchange);
    } catch (const std::exception& error) {
        env.note("can't open the update folder " + env.exchange.string() + ": " + error.what());
        return std::nullopt;
    }
    env.checkpoint("exchange-opened");

    // Recovery runs before the request is taken, but its outcome does not stop the taking: the app
    // gets an answer either way.
    const bool mayInstall = reconcile(*exchange);
    const auto request = takeRequest(*exchange);
    if (!request) {
        env.note("no install request; recovery only");
        return std::nullopt;
    }
    UpdateInstallResult result;
    if (mayInstall) {
        result = install(*request, *exchange);
    } else {
        // An earlier install is still unsettled: this one waits, and the app that quit comes back.
        if (request->relaunch && env.relaunch)
            env.relaunch(env.target);
        result = {request->nonce, UpdateInstallResult::Status::failed, UpdateInstallResult::Reason::internalError,
                  request->version, env.now(), false};
    }
    reportResult(result, *exchange);
    return result;
}

bool InstallTransaction::acquireInterlock(const UpdateExchange& exchange, double deadline)
{
    for (;;) {
        int fd = -1;
        try {
            fd = exchange.openLockFile();
        } catch (const std::exception&) {
            UpdateLog::caught("open install lock");
            return false;
        }
        if (!env.isAppRunning(std::nullopt) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // flock locks the open file and not its name, so the descriptor is compared with the
            // exchange's lock file once the lock is granted.
            if (exchange.isLockFile(fd) && !env.isAppRunning(std::nullopt)) {
                releaseInterlock();
                interlockFD = fd;
                return true;
            }
            ::flock(fd, LOCK_UN);
        }
        ::close(fd);
        if (env.uptime() >= deadline)
            return false;
        env.sleep(env.pollInterval);
    }
}

} // namespace tarvik
