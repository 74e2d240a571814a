/*
 * Keeps a running maximum in one atomic, raised by sample() from the thread started here or from a
 * caller, and swapped for zero by take(). The mutex guards `stopping`; the peak itself needs no
 * lock.
 */
#include "core/base/ResidentPeak.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include "core/base/ResidentMemory.h"

namespace vw {

ResidentPeak::ResidentPeak(std::chrono::microseconds every) {
    // Kept open: a read at its start is a microsecond, where opening it each time is five.
    fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (every.count() <= 0) return;
    thread = std::thread([this, every] {
        pthread_setname_np(pthread_self(), "vw-memory");
        std::unique_lock<std::mutex> held(lock);
        while (!wake.wait_for(held, every, [this] { return stopping; })) sample();
    });
}

ResidentPeak::~ResidentPeak() {
    if (thread.joinable()) {
        {
            // Set under the lock, so the thread cannot miss it between testing `stopping` and
            // going to sleep.
            std::lock_guard<std::mutex> held(lock);
            stopping = true;
        }
        wake.notify_all();
        thread.join();
    }
    if (fd >= 0) ::close(fd);
}

void ResidentPeak::sample() {
    const uint64_t now = (fd >= 0 ? residentBytes(fd) : residentBytes()).value_or(0);
    uint64_t seen = peak.load(std::memory_order_relaxed);
    // A failed exchange reloads `seen`, so the loop ends once another thread has stored a higher
    // reading.
    while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
    }
}

uint64_t ResidentPeak::take() {
    sample();
    return peak.exchange(0, std::memory_order_relaxed);
}

} // namespace vw
