#pragma once

#include <future>

namespace tarvik {

// The device's secure store as a whole; no instances.
class DeviceSecureStringStore {
public:
    DeviceSecureStringStore() = delete;

    // The readiness of CachedSecureStringStore::keychain(): a future that becomes ready when its
    // warm-up has finished, or an invalid future when that store has no warm-up (then there is
    // nothing to wait for). Never block the main thread on it: poll `wait_for(0s)` from a timer
    // or await it from a coroutine that waits off the main thread.
    static std::shared_future<void> ready();
};

} // namespace tarvik
