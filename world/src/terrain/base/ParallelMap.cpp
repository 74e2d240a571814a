/*
 * Takes the build's worker count from the environment, else from the processors.
 */
#include "terrain/base/ParallelMap.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "core/base/Env.h"
#include "core/base/Processors.h"

namespace vw::terrain {

unsigned buildThreads() {
    if (const auto n = env::number("VW_BUILD_THREADS")) return unsigned(*n);
    // 0 processors give 1 worker, 32 give 16.
    return std::clamp(vw::processors(), 1u, 16u);
}

unsigned parallel::availableProcessors() { return processors(); }

} // namespace vw::terrain
