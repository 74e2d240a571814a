#pragma once

#include "foundation/Date.h"
#include "updates/UpdateConfiguration.h"
#include "updates/UpdateOSVersion.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace tarvik {

// Everything the helper's install transaction needs from outside: paths, identities, time-outs
// and operations, so its logic touches no system service directly. The helper program fills it;
// tests fill it with their own operations and virtual time.
struct InstallEnvironment {
    // The installed app folder an update replaces.
    std::filesystem::path target;
    // The app's exchange folder, opened below exchangeRoot without following links.
    std::filesystem::path exchange;
    std::filesystem::path exchangeRoot;
    // The helper's private state folder (lock, journal, trust state).
    std::filesystem::path state;
    std::optional<UpdateConfiguration> configuration;
    std::string expectedBundleID = "velmora.app";
    // The processor architecture and operating-system version releases must suit.
    std::string architecture;
    UpdateOSVersion systemVersion;
    bool requireNotarized = true;

    std::function<Date()> now;
    // Whether an app instance runs (the one with this process ID, or any).
    std::function<bool(std::optional<std::int32_t> pid)> isAppRunning;
    // Throws when the extracted candidate may not replace the installed app.
    std::function<void(const std::filesystem::path& candidate, const std::filesystem::path& installed)> verifyCandidate;
    std::function<std::optional<std::string>(const std::filesystem::path& bundle)> teamIdentifier;
    std::function<bool(const std::filesystem::path& bundle, const std::string& team)> isValidlySigned;
    std::optional<std::string> helperTeam;
    std::function<bool(const std::filesystem::path& app)> relaunch;
    // Whether the target's folder lies on a read-only mount; the mount table when unset.
    std::function<bool(const std::filesystem::path& target)> isReadOnlyVolume;

    double exitTimeout = 120;
    double launchAcknowledgementTimeout = 60;
    double pollInterval = 0.1;
    // Monotonic seconds and the pause between polls: the system's uptime and a real sleep live,
    // virtual time in tests.
    std::function<double()> uptime;
    std::function<void(double seconds)> sleep;

    // Told each time the transaction passes a named point.
    std::function<void(const std::string& name)> checkpoint = [](const std::string&) {};
    // Writes of these names fail with EIO before writing (fault injection).
    std::set<std::string> failingWrites;
    std::function<void(const std::string& text)> note = [](const std::string&) {};
};

} // namespace tarvik
