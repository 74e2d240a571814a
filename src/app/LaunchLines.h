#pragma once

#include "foundation/KeyValueStore.h"

#include <string>
#include <vector>

namespace tarvik {

// The taglines of the launch logo and the sign-in arrival, one picked per showing so that it
// differs from the one shown last time (also across launches and riders). No instances.
struct LaunchLines {
    LaunchLines() = delete;

    static constexpr const char* lastTaglineKey = "velmora.login.lastTagline";

    // The twelve lines, in order.
    static const std::vector<std::string>& all();

    // A line chosen uniformly at random among all but the one stored as shown last, stored as the
    // last one and returned. A stored text that is no line leaves all twelve as candidates; a
    // store that cannot be read counts as nothing stored, one that cannot be written still gives
    // the line.
    static std::string pick(KeyValueStore& defaults);
};

} // namespace tarvik
