#pragma once

#include "updates/UpdateRootKey.h"

#include <cstdint>
#include <vector>

namespace tarvik {

// The roots a keyset must be signed by: `threshold` distinct in-window roots. An empty list means
// updates are not configured. Never read from or written to JSON.
struct UpdateTrustRoots {
    std::vector<UpdateRootKey> keys;
    std::int64_t threshold = 1;

    friend bool operator==(const UpdateTrustRoots&, const UpdateTrustRoots&) = default;
};

} // namespace tarvik
