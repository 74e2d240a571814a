#pragma once

#include "storage/CachedSecureStringStore.h"

namespace tarvik {

// What the tests read inside CachedSecureStringStore: state the program keeps to itself.
struct CachedSecureStringStoreInternals {
    // Whether a warm-up thread was started.
    static bool hasWarmUp(const CachedSecureStringStore& it) { return it.warmUpDone.valid(); }
};

} // namespace tarvik
