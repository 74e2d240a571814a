/*
 * Turns the stored outcome of the last install into one event for the error reporter and sends it.
 * The report gathers the result, the versions and the time; its message, tags and extras are
 * derived on demand and put together with a level and a fingerprint. The store decides whether
 * there is still something to send and remembers what was sent.
 */
#include "updates/exchange/UpdateInstallReport.h"

#include "foundation/TextFormat.h"
#include "updates/UpdateJSON.h"
#include "updates/exchange/UpdateStore.h"

#include <algorithm>

namespace tarvik {

using Status = UpdateInstallResult::Status;

std::string UpdateInstallReport::message() const
{
    const std::string reason(toString(result.reason));
    switch (result.status) {
    case Status::installed:
        return "Update installed";
    case Status::failed:
        return "Update failed: " + reason;
    case Status::abandoned:
        break;
    }
    return "Update not installed: " + reason;
}

std::map<std::string, std::string> UpdateInstallReport::tags() const
{
    std::map<std::string, std::string> tags {
        {"update.status", std::string(toString(result.status))},
        {"update.reason", std::string(toString(result.reason))},
        {"update.container", container},
    };
    // An unknown version leaves its tag out instead of sending an empty value.
    if (result.version)
        tags["update.to"] = result.version->description();
    if (previousVersion)
        tags["update.from"] = previousVersion->description();
    if (runningVersion)
        tags["update.running"] = runningVersion->description();
    return tags;
}

std::map<std::string, std::string> UpdateInstallReport::extras() const
{
    // A clock set back after the install would give a negative age, which is held at zero; 5400
    // seconds give "1.5".
    const double age = std::max(0.0, now.secondsSince(result.finishedAt));
    return {
        {"finishedAt", UpdateJSON::dateText(result.finishedAt)},
        {"ageHours", formatText("%.1f", age / 3600.0)},
    };
}

UpdateInstallEvent UpdateInstallEvent::of(const UpdateInstallReport& report)
{
    // The starting level stands for abandoned installs.
    Level level = Level::warning;
    if (report.result.status == Status::installed)
        level = Level::info;
    else if (report.result.status == Status::failed)
        level = Level::error;
    // The fingerprint leaves out versions, so equal status and reason group together across
    // releases.
    return {
        level,
        report.message(),
        {"update-install", std::string(toString(report.result.status)), std::string(toString(report.result.reason))},
        report.tags(),
        report.extras(),
    };
}

void reportLastInstall(const UpdateStore& store, UpdateInstallEventSink& sink, std::optional<UpdateVersion> previousVersion,
                       std::optional<UpdateVersion> runningVersion, std::string container, Date now)
{
    if (!sink.isEnabled())
        return;
    const auto result = store.unreportedInstallResult();
    if (!result)
        return;
    const UpdateInstallReport report {*result, std::move(previousVersion), std::move(runningVersion), std::move(container), now};
    // Capture comes before marking: if it throws, the result stays unreported and a later run
    // tries again.
    sink.capture(UpdateInstallEvent::of(report));
    store.markInstallResultReported(*result);
}

} // namespace tarvik
