/*
 * Ties the app's process life to its updates. At start-up recordLaunch takes the shared launch
 * lock and either records this launch, hands over to the installed build or ends the process. It
 * also fills previousLaunchVersion, which the install report made by start reads, so recordLaunch
 * has to come before start. At quit handOffIfReady writes an install request to the updater's
 * store and opens the helper through openHelper. Hand-over and helper starts share one path:
 * launch, waitForLaunch, then openProgram, which forks twice and learns through a pipe whether the
 * program ran.
 */
#include "updates/client/UpdateInstaller.h"

#include "diagnostics/CrashReporter.h"
#include "foundation/Bundle.h"
#include "foundation/Date.h"
#include "foundation/ScheduledWork.h"
#include "foundation/qt/LiveScheduler.h"
#include "updates/UpdateConfiguration.h"
#include "updates/UpdateLog.h"
#include "updates/UpdateRoots.h"
#include "updates/client/AppUpdater.h"
#include "updates/client/CrashReporterInstallEvents.h"
#include "updates/client/UpdateDownloader.h"
#include "updates/exchange/InstallHandoff.h"
#include "updates/exchange/UpdateInstallReport.h"
#include "updates/exchange/UpdateStore.h"
#include "updates/install/AppDataFolder.h"
#include "updates/install/SignedManifest.h"
#include "updates/install/InstallTransaction.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <thread>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

// The environment of this process, passed on unchanged to each program openProgram starts.
extern char** environ;

namespace tarvik {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> runningProgram()
{
    // Linux appends " (deleted)" to this link's target once the running file is unlinked, so its
    // last component may not name a file on disk. The parent folders, which bundleURL works from,
    // do not carry the suffix.
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::nullopt : std::optional(program);
}

bool launchedWith(std::string_view argument)
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\0', start);
        // Arguments in cmdline are separated by NUL bytes. For "tarvik", NUL, "-x", NUL the pieces
        // start at 0 and 7, and the start after the last NUL equals the size, which ends the loop.
        // Without a final NUL, end is npos and substr stops at the end of the text.
        if (std::string_view(text).substr(start, end - start) == argument)
            return true;
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return false;
}

std::optional<UpdateVersion> bundleVersion()
{
    const Bundle& bundle = Bundle::main();
    return UpdateVersion::parse(bundle.string("CFBundleShortVersionString").value_or(""), bundle.string("CFBundleVersion").value_or(""));
}

// Opens `program` and waits for it to start, as the workspace opens an application: true when it
// runs. `failure` begins the log line of a program that did not start.
bool launch(const fs::path& program, const std::vector<std::string>& arguments, double limit, std::string_view failure)
{
    return UpdateInstaller::waitForLaunch(
        [&](UpdateInstaller::LaunchCompletion done) { UpdateInstaller::openProgram(program, arguments, std::move(done)); }, limit,
        failure);
}

LiveScheduler& scheduler()
{
    // One scheduler for the process: the updater, the downloader's clock and the delayed helper
    // start in UpdateInstaller::start all use it.
    static LiveScheduler live;
    return live;
}

std::unique_ptr<AppUpdater> makeUpdater()
{
    auto store = std::make_shared<UpdateStore>(UpdateStore::defaultRoot());
    // Decided once, when the updater is made. The call can also write the refused-location marker,
    // so it is more than a query.
    const auto unavailable = UpdateInstaller::unavailableReason(*store, UpdateInstaller::bundleURL(),
                                                                UpdateInstaller::helperURL().has_value());
    auto downloader = std::make_shared<UpdateDownloader>(store, UpdateTransportPolicy {}, UpdateDownloader::Configuration {},
                                                         scheduler().clock());
    auto updater = std::make_unique<AppUpdater>(UpdateConfiguration::current(), UpdateInstaller::currentHost(), unavailable,
                                                store, downloader, scheduler());
    updater->setLastInstall(store->loadInstallResult());
    return updater;
}

} // namespace

std::optional<fs::path> UpdateInstaller::bundleURL()
{
    const auto program = runningProgram();
    if (!program)
        return std::nullopt;
    const fs::path macOS = program->parent_path();
    // For "/opt/tarvik.app/Contents/MacOS/tarvik" this gives "/opt/tarvik.app". Dropping two
    // levels proves nothing about the names, so the check below requires "MacOS", "Contents" and
    // the ".app" extension before the path is used.
    const fs::path bundle = macOS.parent_path().parent_path();
    if (macOS.filename() != "MacOS" || macOS.parent_path().filename() != "Contents" || bundle.extension() != ".app")
        return std::nullopt;
    return bundle;
}

std::optional<fs::path> UpdateInstaller::helperURL()
{
    const auto bundle = bundleURL();
    if (!bundle)
        return std::nullopt;
    const fs::path helper = *bundle / "Contents" / "Helpers" / "tarvik Updater.app";
    std::error_code error;
    // The executable itself has to be there; an empty or partial helper folder counts as no
    // helper, and so does one that cannot be examined, as the error overload returns false instead
    // of throwing.
    if (!fs::is_regular_file(helper / "Contents" / "MacOS" / "tarvik-updater", error))
        return std::nullopt;
    return helper;
}

std::optional<AppUpdaterPhase::Unavailable> UpdateInstaller::unavailableReason(const UpdateStore& store,
                                                                               const std::optional<fs::path>& bundle,
                                                                               bool helperPresent)
{
    if (!bundle || !helperPresent)
        return AppUpdaterPhase::Unavailable::notConfigured;
    // The volume is asked first, and a read-only one ends the test there, so
    // installLocationRefused is not run and writes no marker for it.
    if (isTranslocatedOrReadOnly(*bundle) || installLocationRefused(store, *bundle))
        return AppUpdaterPhase::Unavailable::moveToApplications;
    return std::nullopt;
}

bool UpdateInstaller::isTranslocatedOrReadOnly(const fs::path& bundle)
{
    // A volume the system cannot tell about counts as writable: the helper looks again, and
    // refuses it then, before it touches anything.
    return InstallTransaction::readOnlyVolume(bundle).value_or(false);
}

bool UpdateInstaller::installLocationRefused(const UpdateStore& store, const fs::path& bundle)
{
    using Reason = UpdateInstallResult::Reason;
    const auto last = store.loadInstallResult();
    // An install that failed for another reason, such as verification, says nothing about the
    // folder and leaves the marker as it is.
    const bool refusal = last && last->status == UpdateInstallResult::Status::failed &&
                         (last->reason == Reason::locationNotWritable || last->reason == Reason::readOnlyVolume ||
                          last->reason == Reason::translocated);
    // Marked once a refusal, by the launch after it, which runs from the folder refused: a launch
    // from elsewhere while that result is still the last one (the rider moved the app) is no
    // refused folder.
    if (refusal && store.loadRefusedResult() != last->nonce)
        UpdateLog::attempt("write location marker", [&] {
            // The location goes first and the nonce last. If saving the location throws, the nonce
            // stays unrecorded and the next launch tries again.
            store.saveRefusedLocation(bundle.string());
            store.write(last->nonce, store.refusedResultURL());
        });
    // Example: result n1 marks "Programs/tarvik.app". After a move to "Applications" the nonce is
    // still n1, nothing is rewritten and the paths differ, so updates are on. A new refusal n2
    // there replaces the marker, and "Programs" is accepted again. With no marker the empty
    // optional equals no path.
    return store.loadRefusedLocation() == bundle.string();
}

// A result of none is kept as well: if the host could not be described at the first call, later
// calls do not try again.
std::optional<UpdateHost> UpdateInstaller::currentHost()
{
    // Described once a run, as the updater is made once; the team is read from the app folder's
    // signature without hashing its files, so this costs no more than reading the manifest.
    static const std::optional<UpdateHost> host = describeHost();
    return host;
}

std::optional<UpdateHost> UpdateInstaller::describeHost()
{
    const auto identifier = Bundle::main().identifier();
    const auto version = bundleVersion();
    const auto bundle = bundleURL();
    const auto anchor = UpdateRoots::codeSigningAnchor();
    if (!identifier || !version || !bundle || !anchor)
        return std::nullopt;
    // The team of the app folder this program runs from, as the helper will check it.
    const auto team = SignedManifest::teamIdentifier(*bundle, *anchor);
    if (!team)
        return std::nullopt;
    return UpdateHost {std::string(UpdateHost::currentPlatform()),
                       std::string(UpdateHost::currentArchitecture()),
                       *version,
                       UpdateHost::currentOSVersion(),
                       {*identifier, *team, std::nullopt, std::nullopt},
                       1,
                       "mac-app-zip"};
}

AppUpdater& UpdateInstaller::updater()
{
    // Lives as long as the process; never destroyed, so no check outlives its updater.
    static AppUpdater* const instance = makeUpdater().release();
    return *instance;
}

void UpdateInstaller::recordLaunch(double wait, const std::function<void()>& beforeHandover, const Refuse& refuse)
{
    const UpdateStore store(UpdateStore::defaultRoot());
    const bool relaunched = launchedWith(InstallHandoff::relaunchArgument);
    const auto outcome = LaunchInterlock::takeSharedLock(store.root(), wait, 0.05);
    // Stays empty when the lock was not acquired or the program's path is unknown, so decideLaunch
    // can tell "no answer" from "does not match".
    std::optional<bool> matches;
    if (outcome == LaunchInterlock::LockOutcome::acquired) {
        const auto bundle = bundleURL();
        // Inside an app folder the path is rebuilt from the folder and the fixed name, to compare
        // with what is installed there now. Outside one the program's own path is used.
        const auto program = bundle ? std::optional(*bundle / "Contents" / "MacOS" / "tarvik") : runningProgram();
        matches = program ? LaunchInterlock::runningExecutableMatchesBundle(*program) : std::nullopt;
    }
    const auto decision = InstallHandoff::decideLaunch(outcome, matches, relaunched);
    if (std::holds_alternative<InstallHandoff::HandOver>(decision)) {
        // Released before the launch below, which can keep this process waiting for up to 10
        // seconds.
        LaunchInterlock::releaseHeld();
        UpdateLog::note("started from a replaced bundle; handing over to the installed build");
        if (beforeHandover)
            beforeHandover();
        const auto bundle = bundleURL();
        if (!bundle)
            UpdateLog::error("could not open the installed build: the program is not in an app folder");
        else
            launch(*bundle / "Contents" / "MacOS" / "tarvik", {std::string(InstallHandoff::relaunchArgument)}, 10,
                   "could not open the installed build: ");
        // The opened program has a session of its own and survives this exit. The relaunch
        // argument it was given is what launchedWith finds in its recordLaunch.
        std::exit(0);
    }
    if (const auto* refusal = std::get_if<LaunchInterlock::Refusal>(&decision)) {
        LaunchInterlock::releaseHeld();
        UpdateLog::error("launch refused before opening rider data: " + std::string(LaunchInterlock::toString(*refusal)));
        if (refuse)
            refuse(*refusal);
        // Also reached when refuse returns, so a refusal cannot go on to the launch record below.
        std::exit(1);
    }
    const auto version = bundleVersion();
    if (!version)
        return;
    const Date now = Date::systemNow();
    InstallHandoff::disarmRequest(store, version, now);
    // Has to be read before recordLaunch below stores this launch's version in its place.
    previousLaunchVersion = InstallHandoff::previousLaunchVersion(store);
    InstallHandoff::recordLaunch(store, *version, static_cast<std::int32_t>(::getpid()), now);
}

// The call to the free function is qualified because this member has the same name and would hide
// it. The running version is passed as none when the host could not be described.
void UpdateInstaller::reportLastInstall()
{
    const UpdateStore& store = updater().store();
    CrashReporterInstallEvents sink(CrashReporter::shared());
    const auto host = currentHost();
    const char* home = std::getenv("HOME");
    ::tarvik::reportLastInstall(store, sink, previousLaunchVersion, host ? std::optional(host->version) : std::nullopt,
                                AppDataFolder::folderKind(home ? home : "", Bundle::main().identifier().value_or("")), Date::systemNow());
}

void UpdateInstaller::start()
{
    // Comes before the availability check, so an install's outcome is reported even when updates
    // are now off.
    reportLastInstall();
    AppUpdater& u = updater();
    if (std::holds_alternative<AppUpdaterPhase::Unavailable>(u.phase().value))
        return;
    u.start();
    // An install that kept its backup is finished by the helper's recovery once this build runs.
    const auto& last = u.lastInstall();
    // The version check limits this to the build that install put in place; a different build
    // running now does not open the helper.
    if (last && last->status == UpdateInstallResult::Status::installed && last->backupRetained && last->version == bundleVersion()) {
        // Static, so the scheduled work is still held after start returns.
        static ScheduledWork reopen;
        // The hand-off file is written in the capture, on the scheduler's callback, and the new
        // thread receives just its path.
        reopen = scheduler().after(15, [] {
            // The opening waits for the helper to start; off the main thread, which goes on.
            std::thread([handoff = InstallHandoff::writeHandoff(updater().store())] { openHelper(handoff); }).detach();
        });
    }
}

bool UpdateInstaller::openHelper(const std::optional<fs::path>& handoff)
{
    const auto helper = helperURL();
    if (!helper)
        return false;
    const fs::path program = *helper / "Contents" / "MacOS" / "tarvik-updater";
    // Each try waits at most 5 seconds, so a failed first try and the one without arguments can
    // block the caller for about 10.
    if (handoff && launch(program, {handoff->string()}, 5, "updater helper did not start: "))
        return true;
    UpdateLog::note("starting the updater helper without its hand-off");
    return launch(program, {}, 5, "updater helper did not start: ");
}

bool UpdateInstaller::waitForLaunch(const std::function<void(LaunchCompletion)>& open, double limit, std::string_view failure)
{
    struct Outcome {
        std::mutex mutex;
        std::condition_variable answered;
        std::optional<bool> started;
    };
    // Shared with the completion, which may run after this function has returned; locals captured
    // by reference would be gone by then.
    auto outcome = std::make_shared<Outcome>();
    open([outcome, failure = std::string(failure)](std::optional<std::string> error) {
        if (error)
            UpdateLog::error(failure + *error);
        const std::lock_guard lock(outcome->mutex);
        // The first answer wins: "refused" followed by a success stays false. An error is logged
        // above even when it comes too late to count.
        if (!outcome->started)
            outcome->started = !error;
        outcome->answered.notify_all();
    });
    // Locked after open returns, because open may call the completion on this same thread, which
    // would then block on a mutex it already holds.
    std::unique_lock lock(outcome->mutex);
    // The predicate is tested before any waiting, so with a limit of 0 a completion already made
    // inside open still counts. Negative limits become 0.
    outcome->answered.wait_for(lock, std::chrono::duration<double>(std::max(0.0, limit)), [&] { return outcome->started.has_value(); });
    // Read once: a completion that comes after the limit changes nothing.
    const bool started = outcome->started.value_or(false);
    outcome->started = started;
    return started;
}

void UpdateInstaller::openProgram(const fs::path& program, std::vector<std::string> arguments, LaunchCompletion completion)
{
    // By convention argv[0] is the program. It is inserted before the pointers are collected,
    // since inserting can move the strings. All of this happens before fork, because allocating
    // memory is not allowed in the child.
    arguments.insert(arguments.begin(), program.string());
    std::vector<char*> argv;
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The pipe closes unread when the program is running (close-on-exec); otherwise the errno of
    // the failed start comes through it.
    int report[2];
    // Close-on-exec is set as the pipe is made, so a program started by another thread at that
    // moment cannot inherit the write end and keep the reader below waiting. The early failures
    // call the completion on the caller's thread, later results on a detached one.
    if (::pipe2(report, O_CLOEXEC) != 0) {
        completion(std::string("no pipe: ") + std::strerror(errno));
        return;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        // Saved first, as close may change errno.
        const int code = errno;
        ::close(report[0]);
        ::close(report[1]);
        completion(std::string("no process: ") + std::strerror(code));
        return;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here. The program runs in a grandchild in a session
        // of its own, so it outlives this process and is never this process's child to reap.
        ::close(report[0]);
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild == 0)
            ::execve(argv[0], argv.data(), environ);
        else if (grandchild > 0)
            ::_exit(0);
        // Reached by the grandchild when execve failed, and by the child when the second fork
        // failed. Either one reports its own errno.
        const int code = errno;
        [[maybe_unused]] const ssize_t written = ::write(report[1], &code, sizeof code);
        ::_exit(127);
    }
    ::close(report[1]);
    int status = 0;
    // Reaps the middle process, which exits right after its fork, so the wait is short and no
    // zombie stays. A signal restarts the wait.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The read blocks until the program runs or fails, so it has a thread of its own. It can end
    // because this process has closed its copy of the write end above.
    std::thread([fd = report[0], completion = std::move(completion), name = program.string()] {
        int code = 0;
        ssize_t n = 0;
        do {
            n = ::read(fd, &code, sizeof code);
        } while (n < 0 && errno == EINTR);
        ::close(fd);
        // A whole int means the start failed: a missing program sends ENOENT, reported as its path
        // and "No such file or directory". End of file gives 0 bytes and means the program runs.
        if (n == static_cast<ssize_t>(sizeof code))
            completion(name + ": " + std::strerror(code));
        else
            completion(std::nullopt);
    }).detach();
}

void UpdateInstaller::handOffIfReady(std::optional<UpdateInstallBlocker> blocker, bool sessionEnding)
{
    // Taken and cleared before any return, so a restart request applies to one quit and is not
    // carried over to a later one.
    const bool relaunch = restartRequested;
    restartRequested = false;
    // Recorded before the checks, so a quit that hands nothing off still leaves its blocker and
    // session state to read.
    lastHandOff = HandOff {blocker, sessionEnding, false};
    AppUpdater& u = updater();
    if (std::holds_alternative<AppUpdaterPhase::Unavailable>(u.phase().value) || sessionEnding || blocker || !helperURL())
        return;
    const auto ready = u.verifiedReadyUpdate();
    if (!ready)
        return;
    const auto request = InstallHandoff::request(ready->record, static_cast<std::int32_t>(::getpid()), relaunch, Date::systemNow());
    // The request is stored before the helper is opened; if it cannot be written, no helper starts
    // and handedOff stays false.
    if (!InstallHandoff::writeRequest(u.store(), request))
        return;
    lastHandOff->handedOff = openHelper(InstallHandoff::writeHandoff(u.store()));
    if (!lastHandOff->handedOff) {
        // No helper will take it: no stale request stays behind.
        std::error_code ignored;
        fs::remove(u.store().installRequestURL(), ignored);
    }
}

} // namespace tarvik
