#pragma once

#include "updates/UpdateURL.h"

#include <optional>

namespace tarvik {

// Which URLs the update downloader may fetch, asked for every request and every redirect target.
struct UpdateTransportPolicy {
    // Also allow plain http to "127.0.0.1" or "localhost" (tests); the app's downloader has false.
    bool allowsLoopbackHTTP = false;

    // https to any host; with allowsLoopbackHTTP also http to exactly "127.0.0.1" or "localhost",
    // any port. Nothing else: no URL, no scheme, no or an empty host, other schemes and hosts.
    bool permits(const std::optional<UpdateURL>& url) const;
};

} // namespace tarvik
