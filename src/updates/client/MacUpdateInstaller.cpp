/*
 * Connects the running app to the separate helper program that installs updates. recordLaunch
 * comes first in a launch: it takes the launch lock and either continues, hands over to the
 * installed build or refuses and exits. start then starts the shared updater and may schedule the
 * helper to finish an earlier install. At quit, handOffIfReady writes an install request and opens
 * the helper, unless something holds the install back. These steps share one updater, one
 * scheduler and the files of the update store.
 */
#include "updates/client/MacUpdateInstaller.h"

#include "foundation/Bundle.h"
#include "foundation/Date.h"
#include "foundation/ScheduledWork.h"
#include "foundation/qt/LiveScheduler.h"
#include "updates/UpdateConfiguration.h"
#include "updates/UpdateLog.h"
#include "updates/UpdateRoots.h"
#include "updates/client/AppUpdater.h"
#include "updates/client/UpdateDownloader.h"
#include "updates/exchange/MacInstallHandoff.h"
#include "updates/exchange/UpdateStore.h"
#include "updates/install/MacCodeSignature.h"
#include "updates/install/MacInstallTransaction.h"

#include <spawn.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

extern char** environ;

namespace tarvik {

namespace fs = std::filesystem;

namespace {

// Resolves the link to the running executable; none when it cannot be read.
std::optional<fs::path> runningProgram()
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::nullopt : std::optional(program);
}

// The kernel gives the arguments as one block with a NUL after each, so they are split there and
// compared whole: a longer argument that merely begins with `argument` does not match. An
// unreadable file gives empty text and false.
bool launchedWith(std::string_view argument)
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\0', start);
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

// Starts `program` with `arguments` in a session of its own; true when it started.
bool spawn(const fs::path& program, std::vector<std::string> arguments)
{
    // By convention argv[0] is the program itself, so callers pass just the arguments after it.
    arguments.insert(arguments.begin(), program.string());
    std::vector<char*> argv;
    // These pointers lead into the strings of `arguments`, which must not be changed or moved
    // before posix_spawn returns. The list has to end with a null pointer.
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // In a session of its own the child does not get signals sent to this process's group or
    // terminal, so it can go on after the app has quit.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    pid_t child = 0;
    const int status = ::posix_spawn(&child, argv[0], nullptr, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    return status == 0;
}

LiveScheduler& scheduler()
{
    static LiveScheduler live;
    return live;
}

// The reason for being unavailable is settled here, once, when the updater is first asked for. A
// helper is found only inside an app folder, so `bundle` has a value whenever `helper` does and
// may be dereferenced in the second branch.
std::unique_ptr<AppUpdater> makeUpdater()
{
    auto store = std::make_shared<UpdateStore>(UpdateStore::defaultRoot());
    std::optional<AppUpdaterPhase::Unavailable> unavailable;
    const auto bundle = MacUpdateInstaller::bundleURL();
    const auto helper = MacUpdateInstaller::helperURL();
    if (!helper)
        unavailable = AppUpdaterPhase::Unavailable::notConfigured;
    else if (MacInstallTransaction::isReadOnlyVolume(*bundle))
        unavailable = AppUpdaterPhase::Unavailable::moveToApplications;
    auto downloader = std::make_shared<UpdateDownloader>(store, UpdateTransportPolicy {}, UpdateDownloader::Configuration {},
                                                         scheduler().clock());
    auto updater = std::make_unique<AppUpdater>(UpdateConfiguration::current(), MacUpdateInstaller::currentHost(), unavailable,
                                                store, downloader, scheduler());
    updater->setLastInstall(store->loadInstallResult());
    return updater;
}

} // namespace

// Accepts only the layout X.app/Contents/MacOS/program: /apps/tarvik.app/Contents/MacOS/tarvik
// gives /apps/tarvik.app. A program in a build folder gives none, which turns updates off.
std::optional<fs::path> MacUpdateInstaller::bundleURL()
{
    const auto program = runningProgram();
    if (!program)
        return std::nullopt;
    const fs::path macOS = program->parent_path();
    const fs::path bundle = macOS.parent_path().parent_path();
    if (macOS.filename() != "MacOS" || macOS.parent_path().filename() != "Contents" || bundle.extension() != ".app")
        return std::nullopt;
    return bundle;
}

std::optional<fs::path> MacUpdateInstaller::helperURL()
{
    const auto bundle = bundleURL();
    if (!bundle)
        return std::nullopt;
    const fs::path helper = *bundle / "Contents" / "Helpers" / "tarvik Updater.app";
    std::error_code error;
    // The folder alone is not enough: without its program the helper counts as absent. An error
    // while looking also ends as absent.
    if (!fs::is_regular_file(helper / "Contents" / "MacOS" / "tarvik-updater", error))
        return std::nullopt;
    return helper;
}

// Describes this installation for choosing an update. One missing part, be it identifier, version,
// app folder, signing anchor or team, makes the whole result empty instead of half filled.
std::optional<UpdateHost> MacUpdateInstaller::currentHost()
{
    const auto identifier = Bundle::main().identifier();
    const auto version = bundleVersion();
    const auto bundle = bundleURL();
    const auto anchor = UpdateRoots::codeSigningAnchor();
    if (!identifier || !version || !bundle || !anchor)
        return std::nullopt;
    // The team of the app folder this program runs from, as the helper will check it.
    const auto team = MacCodeSignature::teamIdentifier(*bundle, *anchor);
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

AppUpdater& MacUpdateInstaller::updater()
{
    // Lives as long as the process; never destroyed, so no check outlives its updater.
    static AppUpdater* const instance = makeUpdater().release();
    return *instance;
}

// Call this before rider data is opened and before start. It may not return: a handover exits with
// 0 and a refusal with 1. When it does return, the launch lock has not been released here.
void MacUpdateInstaller::recordLaunch(double wait, const std::function<void()>& beforeHandover, const Refuse& refuse)
{
    const UpdateStore store(UpdateStore::defaultRoot());
    const bool relaunched = launchedWith(MacInstallHandoff::relaunchArgument);
    const auto outcome = MacLaunchInterlock::takeSharedLock(store.root(), wait, 0.05);
    // Stays empty when the lock was not acquired or no program path is known, so decideLaunch can
    // tell "not checked" from a mismatch.
    std::optional<bool> matches;
    if (outcome == MacLaunchInterlock::LockOutcome::acquired) {
        const auto bundle = bundleURL();
        // Built from the folder, because Linux appends " (deleted)" to the link of an executable
        // that has been removed.
        const auto program = bundle ? std::optional(*bundle / "Contents" / "MacOS" / "tarvik") : runningProgram();
        matches = program ? MacLaunchInterlock::runningExecutableMatchesBundle(*program) : std::nullopt;
    }
    const auto decision = MacInstallHandoff::decideLaunch(outcome, matches, relaunched);
    if (std::holds_alternative<MacInstallHandoff::HandOver>(decision)) {
        // Let go before the installed build starts, so that this process's hold is not in the way
        // of the new one.
        MacLaunchInterlock::releaseHeld();
        UpdateLog::note("started from a replaced bundle; handing over to the installed build");
        if (beforeHandover)
            beforeHandover();
        const auto bundle = bundleURL();
        // The argument tells the new process, through launchedWith, that it is already a relaunch.
        // This process exits even if the spawn failed.
        if (!bundle || !spawn(*bundle / "Contents" / "MacOS" / "tarvik", {std::string(MacInstallHandoff::relaunchArgument)}))
            UpdateLog::error("could not open the installed build");
        std::exit(0);
    }
    if (const auto* refusal = std::get_if<MacLaunchInterlock::Refusal>(&decision)) {
        MacLaunchInterlock::releaseHeld();
        UpdateLog::error("launch refused before opening rider data: " + std::string(MacLaunchInterlock::toString(*refusal)));
        if (refuse)
            refuse(*refusal);
        std::exit(1);
    }
    const auto version = bundleVersion();
    if (!version)
        return;
    const Date now = Date::systemNow();
    MacInstallHandoff::disarmRequest(store, version, now);
    // Read before this launch is recorded, so that the current version cannot be taken for the
    // previous one.
    previousLaunchVersion = MacInstallHandoff::previousLaunchVersion(store);
    MacInstallHandoff::recordLaunch(store, *version, static_cast<std::int32_t>(::getpid()), now);
}

void MacUpdateInstaller::start()
{
    AppUpdater& u = updater();
    u.start();
    if (std::holds_alternative<AppUpdaterPhase::Unavailable>(u.phase().value))
        return;
    // An install that kept its backup is finished by the helper's recovery once this build runs.
    const auto& last = u.lastInstall();
    if (last && last->status == UpdateInstallResult::Status::installed && last->backupRetained && last->version == bundleVersion()) {
        // Static, so that the scheduled work outlives this call. It runs after 15 seconds.
        static ScheduledWork reopen;
        reopen = scheduler().after(15, [] { openHelper(MacInstallHandoff::writeHandoff(updater().store())); });
    }
}

// Tries with the hand-off file first and then without it, so a missing file or a failed first
// start does not keep the helper closed. True says that a helper process started, not that it
// installed anything.
bool MacUpdateInstaller::openHelper(const std::optional<fs::path>& handoff)
{
    const auto helper = helperURL();
    if (!helper)
        return false;
    const fs::path program = *helper / "Contents" / "MacOS" / "tarvik-updater";
    if (handoff && spawn(program, {handoff->string()}))
        return true;
    UpdateLog::note("starting the updater helper without its hand-off");
    if (spawn(program, {}))
        return true;
    UpdateLog::error("updater helper did not start");
    return false;
}

void MacUpdateInstaller::handOffIfReady(std::optional<UpdateInstallBlocker> blocker, bool sessionEnding)
{
    // The wish to restart is used up by this quit even if nothing is handed off; a later quit
    // needs a new one.
    const bool relaunch = restartRequested;
    restartRequested = false;
    // Recorded before the checks, so each early return leaves the blocker and session state with
    // handedOff false.
    lastHandOff = HandOff {blocker, sessionEnding, false};
    AppUpdater& u = updater();
    if (std::holds_alternative<AppUpdaterPhase::Unavailable>(u.phase().value) || sessionEnding || blocker || !helperURL())
        return;
    const auto ready = u.verifiedReadyUpdate();
    if (!ready)
        return;
    // The request carries this process's id and the relaunch wish. It has to be on disk before the
    // helper opens; if it cannot be written, no helper is started.
    const auto request = MacInstallHandoff::request(ready->record, static_cast<std::int32_t>(::getpid()), relaunch, Date::systemNow());
    if (!MacInstallHandoff::writeRequest(u.store(), request))
        return;
    lastHandOff->handedOff = openHelper(MacInstallHandoff::writeHandoff(u.store()));
    if (!lastHandOff->handedOff) {
        // No helper will take it: no stale request stays behind.
        std::error_code ignored;
        fs::remove(u.store().installRequestURL(), ignored);
    }
}

} // namespace tarvik
