#pragma once

#include "foundation/Date.h"
#include "foundation/JsonFwd.h"
#include "updates/UpdateVersion.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// "install-result.json": how the last install attempt ended. Written by the helper, and by the
// app for a request the helper never took.
struct UpdateInstallResult {
    enum class Status { installed, failed, abandoned };
    enum class Reason {
        none,
        interrupted,
        timeout,
        verification,
        locationNotWritable,
        translocated,
        readOnlyVolume,
        appStillRunning,
        requestInvalid,
        extraction,
        internalError,
        systemRefused,
        notStarted,
    };

    std::string nonce;
    Status status = Status::failed;
    Reason reason = Reason::none;
    // The version now installed, when the writer knows it.
    std::optional<UpdateVersion> version;
    Date finishedAt;
    bool backupRetained = false;

    // Dates as ISO 8601 texts; an unknown status or reason fails the whole record.
    Json toJson() const;
    static UpdateInstallResult fromJson(const Json& json);

    friend bool operator==(const UpdateInstallResult&, const UpdateInstallResult&) = default;
};

std::string_view toString(UpdateInstallResult::Status status);
bool parse(std::string_view raw, UpdateInstallResult::Status* status);
std::string_view toString(UpdateInstallResult::Reason reason);
bool parse(std::string_view raw, UpdateInstallResult::Reason* reason);

} // namespace tarvik
