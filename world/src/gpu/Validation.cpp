/*
 * Keeps the validation switches and the message sink of the process behind one mutex.
 */
#include "gpu/Validation.h"

#include <mutex>

namespace vw::gpu::testing {
namespace {
std::mutex lock;
std::function<void(const std::string &)> sinkFn;
bool on = false, sync = false;
} // namespace

void enableValidation(std::function<void(const std::string &)> sink, bool synchronization) {
    std::lock_guard g(lock);
    sinkFn = std::move(sink);
    on = true;
    sync = synchronization;
}
bool validationEnabled() {
    std::lock_guard g(lock);
    return on;
}
bool synchronizationValidation() {
    std::lock_guard g(lock);
    return sync;
}
void report(const std::string &message) {
    std::lock_guard g(lock);
    // Called under the lock: messages arrive one at a time, and the sink must not call these
    // functions.
    if (sinkFn) sinkFn(message);
}

} // namespace vw::gpu::testing
