#pragma once

#include "foundation/StoredDataNotices.h"

#include <mutex>

namespace tarvik {

// What the tests do inside StoredDataNotices: each test starts without the sentences and the
// listener an earlier one left.
struct StoredDataNoticesInternals {
    // Forgets what is waiting and the listener.
    static void reset(StoredDataNotices& it)
    {
        std::lock_guard guard(it.lock);
        it.waiting.clear();
        it.listener = nullptr;
    }
};

} // namespace tarvik
