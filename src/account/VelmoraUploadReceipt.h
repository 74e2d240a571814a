#pragma once

#include "foundation/JsonFwd.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tarvik {

// The backend's answer that opens the upload of one ride.
struct VelmoraUploadReceipt {
    std::string activityId;
    std::optional<std::string> status;    // "deleted", "already_processing", "upload_required", ...
    std::optional<std::string> uploadUrl; // a valid URL when present
    std::optional<std::int64_t> maxBytes;

    static VelmoraUploadReceipt fromJson(const Json& j);
};

} // namespace tarvik
