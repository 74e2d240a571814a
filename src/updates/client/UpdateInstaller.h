#pragma once

#include "updates/UpdateHost.h"
#include "updates/UpdateInstallBlocker.h"
#include "updates/UpdateVersion.h"
#include "updates/client/AppUpdaterPhase.h"
#include "updates/exchange/LaunchInterlock.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

class AppUpdater;
class UpdateStore;

// The app's side of updates around its own life: the launch interlock and launch record at
// start-up, the one app updater and its start after launch, and the hand-off of a verified update
// to the helper "tarvik-updater" at quit. The install is the app folder "tarvik.app" its program
// runs from ("tarvik.app/Contents/MacOS/tarvik"), with the helper in
// "Contents/Helpers/tarvik Updater.app"; a build run from anywhere else has updates off.
class UpdateInstaller {
public:
    using Refuse = std::function<void(LaunchInterlock::Refusal refusal)>;

    // Returns once the process may open rider data. A hand-over to the installed build ends the
    // process (status 0); a refusal calls `refuse` (which must end the process), or ends it with
    // status 1 when none is given.
    static void recordLaunch(double wait, const std::function<void()>& beforeHandover = {}, const Refuse& refuse = {});
    // After launching: reports the last install's outcome once, starts the update checks and,
    // after an install that kept its backup, opens the helper again 15 s later for its recovery
    // pass.
    static void start();
    // Hands the unreported install result, if any, to the app's error reporter, once.
    static void reportLastInstall();
    // Set by the Updates page's restart action just before it asks the app to quit.
    static inline bool restartRequested = false;
    // At quit: takes and clears `restartRequested` (the request's relaunch) and, when nothing
    // blocks, the session is not ending and a verified update is ready, writes the install request
    // and opens the helper with the hand-off file.
    static void handOffIfReady(std::optional<UpdateInstallBlocker> blocker, bool sessionEnding);

    // The app's one updater, made on first use.
    static AppUpdater& updater();
    // This installation as release selection sees it; none outside a signed app folder.
    static std::optional<UpdateHost> currentHost();
    // The version "launch.json" held from the launch before this one.
    static inline std::optional<UpdateVersion> previousLaunchVersion;

    // The app folder the running program belongs to; none for a program outside one.
    static std::optional<std::filesystem::path> bundleURL();
    static std::optional<std::filesystem::path> helperURL();

    // Why the updater of the app folder `bundle` is unavailable, or none: no app folder or no
    // helper (`notConfigured`, and no location is looked at), else a folder on a read-only volume
    // or one the helper refused to install into (`moveToApplications`).
    static std::optional<AppUpdaterPhase::Unavailable> unavailableReason(const UpdateStore& store,
                                                                         const std::optional<std::filesystem::path>& bundle,
                                                                         bool helperPresent);
    // Whether the app folder `bundle` lies on a volume mounted read-only, where no update can
    // replace it. On Linux only the volume is checked: the system never runs the app from a moved
    // copy, so there is no such copy to look for. False when the system cannot tell.
    static bool isTranslocatedOrReadOnly(const std::filesystem::path& bundle);
    // Whether the helper refused to install into the folder `bundle` lies in. A last install that
    // failed for its location (a folder it cannot write, a read-only volume) leaves the path of the
    // folder the next launch runs from in "refused-location.txt", once for that result and never
    // removed: updates stay off while the app runs from there and come back once it is moved.
    static bool installLocationRefused(const UpdateStore& store, const std::filesystem::path& bundle);

    // What the last quit decided, for the shell's diagnostics.
    struct HandOff {
        std::optional<UpdateInstallBlocker> blocker;
        bool sessionEnding = false;
        bool handedOff = false;
    };
    static inline std::optional<HandOff> lastHandOff;

    // The outcome of opening a program: none when it started, else why not.
    using LaunchCompletion = std::function<void(std::optional<std::string> error)>;
    // Runs `open`, which starts a program and calls its completion once, on any thread; waits at
    // most `limit` seconds for it and answers whether the program started. A completion that
    // comes later changes nothing.
    // `failure` begins the log line of an error the completion reports.
    static bool waitForLaunch(const std::function<void(LaunchCompletion)>& open, double limit = 5,
                              std::string_view failure = "updater helper did not start: ");
    // Starts `program` with `arguments` detached from this process (in a session of its own, not
    // its child), and calls `completion` once the new process runs the program or could not.
    static void openProgram(const std::filesystem::path& program, std::vector<std::string> arguments, LaunchCompletion completion);

private:
    static std::optional<UpdateHost> describeHost();
    static bool openHelper(const std::optional<std::filesystem::path>& handoff);
};

} // namespace tarvik
