#pragma once

#include "foundation/Date.h"
#include "updates/UpdateVersion.h"
#include "updates/exchange/UpdateInstallResult.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

class UpdateStore;

// One install outcome as the crash and error reporter receives it, so outcomes in the field can be
// counted and grouped by status and reason.
struct UpdateInstallReport {
    UpdateInstallResult result;
    // The version the previous launch recorded, and the one running now.
    std::optional<UpdateVersion> previousVersion;
    std::optional<UpdateVersion> runningVersion;
    // Where the app's data lives: "none", "bundleID" or "uuid".
    std::string container;
    Date now;

    // "Update installed", "Update failed: <reason>" or "Update not installed: <reason>".
    std::string message() const;
    std::map<std::string, std::string> tags() const;
    // "finishedAt" (ISO 8601) and "ageHours" (one decimal, never negative).
    std::map<std::string, std::string> extras() const;

    friend bool operator==(const UpdateInstallReport&, const UpdateInstallReport&) = default;
};

// The event handed to the reporter for one report.
struct UpdateInstallEvent {
    enum class Level { info, warning, error };
    Level level = Level::info;
    std::string message;
    std::vector<std::string> fingerprint;
    std::map<std::string, std::string> tags;
    std::map<std::string, std::string> extras;

    static UpdateInstallEvent of(const UpdateInstallReport& report);

    friend bool operator==(const UpdateInstallEvent&, const UpdateInstallEvent&) = default;
};

// The crash and error reporter as the install report sees it.
class UpdateInstallEventSink {
public:
    virtual ~UpdateInstallEventSink() = default;
    // Whether reporting is on in this run.
    virtual bool isEnabled() const = 0;
    virtual void capture(const UpdateInstallEvent& event) = 0;
};

// Sends the store's unreported install result once, then marks it reported. With reporting off
// nothing is marked, so a later run that has it on sends the result.
void reportLastInstall(const UpdateStore& store, UpdateInstallEventSink& sink, std::optional<UpdateVersion> previousVersion,
                       std::optional<UpdateVersion> runningVersion, std::string container, Date now);

} // namespace tarvik
