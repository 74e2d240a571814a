#pragma once

#include "account/VelmoraSession.h"

#include <functional>
#include <optional>
#include <string>

namespace tarvik {

// The process-wide stream of new support-log lines to the backend. Until it exists it only keeps
// whom it follows and counts the flushes asked of it.
class SupportLogStreamer {
public:
    using SessionSource = std::function<std::optional<VelmoraSession>()>;
    using OwnerSource = std::function<std::optional<std::string>()>;

    static SupportLogStreamer& shared();

    // Streams for whichever session `session` gives, on behalf of the account `owner` gives.
    void follow(SessionSource session, OwnerSource owner);
    // One extra pass when the loop runs.
    void flush() { ++flushes; }

    SessionSource session;
    OwnerSource owner;
    int flushes = 0;
};

} // namespace tarvik
