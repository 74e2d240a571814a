#pragma once

#include "foundation/JsonFwd.h"
#include "updates/UpdateVersion.h"

#include <string>

namespace tarvik {

// "install-swap.json": written by the helper right after it exchanged the app bundles.
struct SwapRecord {
    std::string nonce;
    UpdateVersion toVersion;
    // Seconds since 1970-01-01 00:00 UTC.
    double swappedAt = 0;

    // Every key is required on reading.
    Json toJson() const;
    static SwapRecord fromJson(const Json& json);

    friend bool operator==(const SwapRecord&, const SwapRecord&) = default;
};

} // namespace tarvik
