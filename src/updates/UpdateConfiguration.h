#pragma once

#include "updates/UpdateRootKey.h"
#include "updates/UpdateTrustRoots.h"
#include "updates/UpdateURL.h"

#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// Whether signed updates are configured, with which roots, feed and channel. Nothing at run time
// changes it: no file of the rider's, variable or switch.
struct UpdateConfiguration {
    UpdateTrustRoots roots;
    // The feed files are fetched relative to it.
    UpdateURL feedURL;
    std::string channel;

    // From the built-in roots and feed; nothing means updates are off.
    static std::optional<UpdateConfiguration> current();
    // Nothing for an empty root list, a missing feed, or a feed whose scheme is not https in any
    // letter case; else threshold 1 and channel "stable".
    static std::optional<UpdateConfiguration> assemble(const std::vector<UpdateRootKey>& roots,
                                                       const std::optional<UpdateURL>& feed);

    friend bool operator==(const UpdateConfiguration&, const UpdateConfiguration&) = default;
};

} // namespace tarvik
