#include "core/base/Processors.h"

#include <algorithm>
#include <sched.h>
#include <thread>

namespace vw {

unsigned processors() {
    // A set large enough for any machine this runs on; the fixed cpu_set_t holds 1024.
    const size_t count = std::max<size_t>(std::thread::hardware_concurrency(), 1024);
    cpu_set_t *set = CPU_ALLOC(count);
    if (!set) return std::max(std::thread::hardware_concurrency(), 1u);
    const size_t bytes = CPU_ALLOC_SIZE(count);
    CPU_ZERO_S(bytes, set);
    const int n = sched_getaffinity(0, bytes, set) == 0 ? CPU_COUNT_S(bytes, set) : 0;
    CPU_FREE(set);
    return n > 0 ? unsigned(n) : std::max(std::thread::hardware_concurrency(), 1u);
}

} // namespace vw
