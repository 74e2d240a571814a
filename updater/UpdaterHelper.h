#pragma once

#include "updates/install/InstallEnvironment.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The update helper "tarvik-updater": started by the app when it quits with an update ready (with
// the hand-off file of its exchange folder as the argument) or plainly for a recovery pass, it
// finds out where the app and its files are, runs one install transaction on a worker thread and
// quits with exit status 0. It lives in the app folder it updates, at
// "<target>/Contents/Helpers/tarvik Updater.app/Contents/MacOS/tarvik-updater", and reads the build
// settings (feed roots, code-signing anchor, bundle identifier) from the Info.json of its own
// bundle ("tarvik Updater.app/Contents/Resources/Info.json" as installed).
namespace UpdaterHelper {

// Runs the helper with the program's arguments (without the program name); always 0.
int main(const std::vector<std::string>& arguments);

// The hand-off file: the first argument that is not "--container" or its folder.
std::optional<std::filesystem::path> handoff(const std::vector<std::string>& arguments);

// Everything the transaction needs; none (logged) without an update configuration, a
// code-signing anchor or a bundle identifier, or when the helper does not lie in an app's
// "Contents/Helpers".
std::optional<InstallEnvironment> environment(const std::optional<std::filesystem::path>& handoff,
                                              const std::vector<std::string>& arguments,
                                              const std::filesystem::path& helperProgram);

// Whether a process runs a program from the target's "Contents/MacOS/": the requester, or any
// process but `except`.
bool isRunning(const std::filesystem::path& target, std::optional<std::int32_t> requester, std::int32_t except);
// Starts the app's program "<app>/Contents/MacOS/tarvik" in a session of its own, without
// arguments; true when it was started.
bool open(const std::filesystem::path& app);

} // namespace UpdaterHelper
} // namespace tarvik
