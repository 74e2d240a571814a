/*
 * Runs one pass of the update helper: `main` reads its own program path from /proc, picks the
 * hand-off file out of the arguments, builds an InstallEnvironment from both and gives it to an
 * InstallTransaction on a worker thread. The app folder is derived from where the helper lies, the
 * keys and identifier from its build settings. The environment's function members wrap the
 * process, clock and signature calls, so the transaction reaches the system through them. When no
 * environment can be built, no transaction starts.
 */
#include "UpdaterHelper.h"

#include "foundation/Bundle.h"
#include "updates/UpdateConfiguration.h"
#include "updates/UpdateHost.h"
#include "updates/UpdateLog.h"
#include "updates/UpdateRoots.h"
#include "updates/exchange/UpdateStore.h"
#include "updates/install/AppDataFolder.h"
#include "updates/install/SignedManifest.h"
#include "updates/install/InstallTransaction.h"

#include <dirent.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

extern char** environ;

namespace tarvik::UpdaterHelper {

namespace fs = std::filesystem;

namespace {

// The boot clock counts on through suspend and does not jump when the wall clock is set, so the
// difference of two readings is real elapsed time.
double uptime()
{
    timespec now {};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void pause(double seconds)
{
    if (seconds > 0)
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The link cannot be read for a process that has ended, a kernel thread or, usually, another
// user's process; all of these give none.
std::optional<fs::path> executableOf(std::int32_t pid)
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
    if (error)
        return std::nullopt;
    return program;
}

// The data home the app uses, from the environment the app passed on; the real user's home
// folder (not $HOME) otherwise.
fs::path dataHome()
{
    const char* configured = std::getenv("XDG_DATA_HOME");
    // A relative or empty value is passed over, as the XDG base directory rules ask.
    if (configured && *configured == '/')
        return configured;
    const passwd* user = ::getpwuid(::getuid());
    const fs::path home = user && user->pw_dir && *user->pw_dir ? fs::path(user->pw_dir) : fs::temp_directory_path();
    return home / ".local" / "share";
}

} // namespace

std::optional<fs::path> handoff(const std::vector<std::string>& arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        // The flag and its folder are skipped together: {"--container", "/d", "/d/x"} gives
        // "/d/x". As the last argument the flag moves the index past the end, and the result is
        // none.
        if (arguments[i] == "--container") {
            ++i;
            continue;
        }
        return fs::path(arguments[i]);
    }
    return std::nullopt;
}

bool isRunning(const fs::path& target, std::optional<std::int32_t> requester, std::int32_t except)
{
    // The trailing "/" keeps a sibling folder whose name merely begins with "MacOS" out.
    const std::string prefix = (target.lexically_normal() / "Contents" / "MacOS").string() + "/";
    // For "/opt/tarvik.app" the prefix is "/opt/tarvik.app/Contents/MacOS/", which the updater
    // under "Contents/Helpers" does not match. The kernel's link has symbolic links resolved, so
    // the target must be a resolved path too; `main` gets it from such a link.
    const auto runsFromTarget = [&](std::int32_t pid) {
        const auto program = executableOf(pid);
        return program && program->string().starts_with(prefix);
    };
    // The id alone proves nothing, since it may belong to another program by now; its program must
    // lie in the target. `except` does not apply to the requester.
    if (requester && *requester > 0 && runsFromTarget(*requester))
        return true;
    DIR* processes = ::opendir("/proc");
    if (!processes)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(processes)) {
        char* end = nullptr;
        const long pid = std::strtol(entry->d_name, &end, 10);
        // A name counts only when it is a number to its end: "1234" passes, "self" and "meminfo"
        // do not.
        if (*end != '\0' || pid <= 0 || pid == except)
            continue;
        if (runsFromTarget(static_cast<std::int32_t>(pid))) {
            found = true;
            // Leaving the loop instead of returning lets the directory be closed below.
            break;
        }
    }
    ::closedir(processes);
    return found;
}

bool open(const fs::path& app)
{
    const fs::path program = app / "Contents" / "MacOS" / "tarvik";
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // Its own session: the app outlives the helper and is not in its process group.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    const std::string path = program.string();
    char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t child = 0;
    // The environment is passed on, so the started app sees the same XDG_DATA_HOME. The result is
    // an error number, and 0 says only that the process was created; nobody waits for it here.
    const int status = ::posix_spawn(&child, path.c_str(), nullptr, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    return status == 0;
}

std::optional<InstallEnvironment> environment(const std::optional<fs::path>& handoff, const std::vector<std::string>& arguments,
                                              const fs::path& helperProgram)
{
    const auto configuration = UpdateConfiguration::current();
    if (!configuration) {
        UpdateLog::error("updater off: no update configuration");
        return std::nullopt;
    }
    const auto anchor = UpdateRoots::codeSigningAnchor();
    const auto identifier = UpdateRoots::buildSettings().identifier();
    if (!anchor || !identifier || identifier->empty()) {
        UpdateLog::error("updater off: no code-signing anchor or bundle identifier");
        return std::nullopt;
    }
    // ".../tarvik.app/Contents/Helpers/tarvik Updater.app/Contents/MacOS/tarvik-updater"
    const fs::path helperBundle = helperProgram.lexically_normal().parent_path().parent_path().parent_path();
    // Three steps up from the program lead to "tarvik Updater.app", and three more, past "Helpers"
    // and "Contents", to the app folder.
    const fs::path target = helperBundle.parent_path().parent_path().parent_path();
    // This comes before any state is written, so a misplaced helper leaves no folder behind. An
    // empty program path, from a link that could not be read, ends here as well.
    if (target.extension() != ".app" || helperBundle.parent_path().filename() != "Helpers") {
        UpdateLog::error("not inside an app's Contents/Helpers: " + helperBundle.string());
        return std::nullopt;
    }
    // The state lies outside the app folder, so replacing the app does not take it along, and each
    // bundle identifier has its own.
    const fs::path state = dataHome() / "tarvik Updater" / *identifier;
    const auto container = AppDataFolder::resolve(handoff, arguments, UpdateStore::defaultRoot().parent_path(), state);
    UpdateLog::note("app container from " + std::string(AppDataFolder::toString(container.source)) + ": " + container.data.string());
    AppDataFolder::remember(container, state);

    const std::int32_t self = ::getpid();
    InstallEnvironment env;
    env.target = target;
    env.exchange = container.data / AppDataFolder::exchangeFolderName;
    env.exchangeRoot = container.data;
    env.state = state;
    env.configuration = configuration;
    env.expectedBundleID = *identifier;
    env.architecture = std::string(UpdateHost::currentArchitecture());
    env.systemVersion = UpdateHost::currentOSVersion();
    env.requireNotarized = true;
    env.now = [] { return Date::systemNow(); };
    env.isAppRunning = [target, self](std::optional<std::int32_t> pid) { return isRunning(target, pid, self); };
    // The functions below capture copies, because `env` is returned and they run after these
    // locals are gone.
    const UpdatePublicKey key = *anchor;
    const std::string bundleID = *identifier;
    env.verifyCandidate = [key](const fs::path& candidate, const fs::path& installed) {
        SignedManifest::verifyCandidate(candidate, installed, true, key);
    };
    env.teamIdentifier = [key](const fs::path& bundle) { return SignedManifest::teamIdentifier(bundle, key); };
    env.isValidlySigned = [key, bundleID](const fs::path& bundle, const std::string& team) {
        return SignedManifest::isValidlySigned(bundle, team, bundleID, key);
    };
    // The helper is signed as part of the app folder it lives in.
    env.helperTeam = SignedManifest::teamIdentifier(target, key);
    env.relaunch = [](const fs::path& app) { return open(app); };
    env.uptime = uptime;
    env.sleep = pause;
    env.note = [](const std::string& text) { UpdateLog::note(text); };
    return env;
}

int main(const std::vector<std::string>& arguments)
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    const auto file = handoff(arguments);
    auto env = environment(file, arguments, program);
    // The transaction runs on its own thread and blocks it while it waits; this one only waits
    // for it to end.
    std::thread worker([&env] {
        // Without an environment the thread ends at once, and the exit status is 0 all the same.
        if (env) {
            InstallTransaction transaction(*env);
            transaction.run();
        }
    });
    worker.join();
    return 0;
}

} // namespace tarvik::UpdaterHelper
