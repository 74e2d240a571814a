#pragma once

#include "foundation/Date.h"
#include "updates/InstallRequest.h"
#include "updates/UpdateVersion.h"
#include "updates/exchange/LaunchInterlock.h"
#include "updates/exchange/UpdateInstallResult.h"
#include "updates/exchange/UpdateReadyRecord.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tarvik {

class UpdateStore;

// The app's side of the files it passes to the update helper: what a launch does with the launch
// interlock's answers, the request left behind by a helper that never ran, the launch record the
// helper waits for, and the request and hand-off file written at quit.
namespace InstallHandoff {

// The launch argument of a build started by the app's own hand-over.
inline constexpr std::string_view relaunchArgument = "--tarvik-relaunched-after-update";
inline constexpr const char* handoffFileName = "updater.tarvikhandoff";

struct GoOn {};
struct HandOver {};
using LaunchDecision = std::variant<GoOn, HandOver, LaunchInterlock::Refusal>;

// The start-up decision from the lock's outcome, the program check (none: unreadable) and whether
// this process was itself started by a hand-over, so a hand-over never loops.
LaunchDecision decideLaunch(LaunchInterlock::LockOutcome outcome, std::optional<bool> executableMatches, bool relaunched);

// The refusal dialog's explanatory text; `supportAddress` is the product's support address. A lock
// that could not be taken because a folder on the way to `updateFolder` is not a usable folder
// names that folder and what is wrong with it instead.
std::string launchRefusalMessage(LaunchInterlock::Refusal refusal, std::string_view supportAddress,
                                 const std::optional<std::filesystem::path>& updateFolder = std::nullopt);
// What keeps `folder` from being made or used: the first folder on its way that is something else
// or that this account cannot enter and write; none when nothing is wrong that way.
std::optional<std::string> unusableFolder(const std::filesystem::path& folder);

// Settles an "install-request.json" the helper never took: removes it, and when the helper left no
// result for it and the running build is older than it asked for (or unknown), writes an
// abandoned, notStarted result and answers it.
std::optional<UpdateInstallResult> disarmRequest(const UpdateStore& store, std::optional<UpdateVersion> running, Date now);

// The version "launch.json" holds from the previous launch; none when it is missing or unreadable.
std::optional<UpdateVersion> previousLaunchVersion(const UpdateStore& store);
// Records this launch in "launch.json"; a failure is logged and start-up goes on.
void recordLaunch(const UpdateStore& store, const UpdateVersion& running, std::int32_t pid, Date now);

// The request for the ready update, with a fresh nonce.
InstallRequest request(const UpdateReadyRecord& ready, std::int32_t pid, bool relaunch, Date now);
// Writes "install-request.json"; false (logged) when it cannot be written.
bool writeRequest(const UpdateStore& store, const InstallRequest& request);
// Writes the empty hand-off file and answers its path; none (logged) when it cannot be written.
std::optional<std::filesystem::path> writeHandoff(const UpdateStore& store);

} // namespace InstallHandoff
} // namespace tarvik
