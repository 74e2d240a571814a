#pragma once
// For tests of what counts the processors: runs `work` on a thread of its own that may run only
// on the first `count` processors the calling thread may run on, as a process started under
// `taskset` would, and returns what it returned. Nothing else in the process is narrowed.
#include <cstddef>
#include <optional>
#include <pthread.h>
#include <sched.h>
#include <thread>
#include <utility>

namespace vw::testing {

// The calling thread's processors, or nothing when the affinity cannot be read.
inline std::optional<cpu_set_t> affinity() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return std::nullopt;
    return set;
}

// Nothing when the affinity cannot be read or narrowed, or holds fewer than `count` processors.
template <class Work> auto onNarrowedThread(size_t count, Work work) -> std::optional<decltype(work())> {
    const std::optional<cpu_set_t> all = affinity();
    if (!all || size_t(CPU_COUNT(&*all)) < count) return std::nullopt;
    cpu_set_t narrowed;
    CPU_ZERO(&narrowed);
    for (size_t cpu = 0, kept = 0; cpu < CPU_SETSIZE && kept < count; ++cpu)
        if (CPU_ISSET(cpu, &*all)) {
            CPU_SET(cpu, &narrowed);
            ++kept;
        }
    std::optional<decltype(work())> out;
    std::thread([&] {
        if (pthread_setaffinity_np(pthread_self(), sizeof narrowed, &narrowed) == 0) out = work();
    }).join();
    return out;
}

} // namespace vw::testing
