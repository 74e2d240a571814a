#include "terrain/base/ParallelMap.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "core/base/Env.h"
#include "core/base/Processors.h"

namespace vw::terrain {

unsigned buildThreads() {
    if (const auto text = env::value("VW_BUILD_THREADS")) {
        unsigned n = 0;
        const char *v = text->c_str();
        auto [p, ec] = std::from_chars(v, v + text->size(), n);
        if (ec == std::errc() && n >= 1) return std::min(n, 16u);
    }
    return std::clamp(vw::processors(), 1u, 16u);
}

unsigned parallel::availableProcessors() { return processors(); }

} // namespace vw::terrain
