#pragma once

#include "foundation/Clock.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace tarvik {

// How the app and the update helper agree on when the install may be replaced: every app
// instance holds a shared whole-file lock (flock) on "launch.lock" in its update folder for its
// whole life; the helper takes it exclusively before it exchanges the install, so it cannot swap
// while any instance runs, and an app started meanwhile waits. Also tells whether this process
// runs a program file that has since been replaced (ELF build-id of memory against disk).
namespace LaunchInterlock {

enum class Refusal { installInProgress,
                     lockUnavailable,
                     identityUnknown,
                     stillReplaced };
std::string_view toString(Refusal refusal);

enum class LockOutcome { acquired,
                         timedOut,
                         lockFailed };

// The descriptor whose shared lock this process holds; -1 when none. Close-on-exec, so a build
// this process starts takes its own.
int heldDescriptor();
// Gives the held lock back (before a refusal or a hand-over).
void releaseHeld();

// Waits up to `wait` seconds, asking every `poll` seconds, measured on `clock`'s continuous time;
// `pause` waits between attempts (a real sleep live; virtual time in tests). Never throws.
LockOutcome takeSharedLock(const std::filesystem::path& directory, double wait, double poll, const Clock& clock,
                           const std::function<void(double)>& pause);
// The same on the system's clock with real pauses.
LockOutcome takeSharedLock(const std::filesystem::path& directory, double wait, double poll);

// Whether the running program's build-id equals that of `bundleExecutable`; none when either
// cannot be read.
std::optional<bool> runningExecutableMatchesBundle(const std::filesystem::path& bundleExecutable);

} // namespace LaunchInterlock
} // namespace tarvik
