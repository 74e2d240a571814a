#pragma once

#include "foundation/Data.h"
#include "foundation/Date.h"
#include "foundation/JsonFwd.h"
#include "updates/UpdateRelease.h"

#include <optional>
#include <string>

namespace tarvik {

// "ready.json": the staged archive in the "ready" folder and the signed documents that vouched
// for its release, kept byte for byte so the helper can verify them again.
struct UpdateReadyRecord {
    UpdateRelease release;
    // The archive's name inside "ready": its digest and ".zip" or ".msix".
    std::string fileName;
    Data keysetEnvelope;
    Data releaseEnvelope;
    Date stagedAt;
    // Left absent on this platform.
    std::optional<std::string> platformStage;

    Json toJson() const;
    static UpdateReadyRecord fromJson(const Json& json);

    friend bool operator==(const UpdateReadyRecord&, const UpdateReadyRecord&) = default;
};

} // namespace tarvik
