#pragma once

#include "foundation/Date.h"
#include "foundation/JsonFwd.h"
#include "updates/UpdateVersion.h"

#include <cstdint>

namespace tarvik {

// "launch.json": written by the app each time it starts; the helper reads it to learn whether the
// new build has run.
struct LaunchMarker {
    UpdateVersion version;
    std::int32_t pid = 0;
    Date launchedAt;

    Json toJson() const;
    static LaunchMarker fromJson(const Json& json);

    friend bool operator==(const LaunchMarker&, const LaunchMarker&) = default;
};

} // namespace tarvik
