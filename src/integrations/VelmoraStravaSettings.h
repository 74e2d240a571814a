#pragma once

#include "foundation/JsonFwd.h"

#include <optional>

namespace tarvik {

// The account's Strava settings: rides exported without asking, and whether exported rides carry
// the app's lines in their description (none while the account has made no choice).
struct VelmoraStravaSettings {
    bool autoUpload = false;
    std::optional<bool> description;

    bool operator==(const VelmoraStravaSettings&) const = default;
    // "autoUpload" is required; "description" may be missing or null.
    static VelmoraStravaSettings fromJson(const Json& j);
};

} // namespace tarvik
