#pragma once

#include "foundation/Date.h"
#include "foundation/JsonFwd.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarvik {

// The state of a ride's export to Strava through the backend.
struct VelmoraStravaExport {
    enum class Status { notUploaded, queued, uploading, uploaded, failed };

    Status status = Status::notUploaded;
    std::optional<std::string> providerActivityId;
    std::optional<std::string> error;
    std::optional<Date> uploadedAt; // an unreadable text reads as none
    std::optional<std::string> description;

    bool operator==(const VelmoraStravaExport&) const = default;
    // Fails for a status word outside the five.
    static VelmoraStravaExport fromJson(const Json& j);
};

std::string_view toString(VelmoraStravaExport::Status status);
bool parse(std::string_view raw, VelmoraStravaExport::Status* out);

} // namespace tarvik
