#include "terrain/base/ParallelMap.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace vw::terrain {

unsigned buildThreads() {
    if (const char *v = std::getenv("VW_BUILD_THREADS")) {
        unsigned n = 0;
        auto [p, ec] = std::from_chars(v, v + std::strlen(v), n);
        if (ec == std::errc() && n >= 1) return std::min(n, 16u);
    }
    return std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
}

unsigned parallel::availableProcessors() { return std::max(std::thread::hardware_concurrency(), 1u); }

} // namespace vw::terrain
