#include "core/base/ResidentMemory.h"

#include <cstdio>

#include <unistd.h>

namespace vw {

std::optional<uint64_t> residentBytes() {
    std::FILE *f = std::fopen("/proc/self/statm", "r");
    if (!f) return std::nullopt;
    unsigned long long size = 0, pages = 0;
    const int read = std::fscanf(f, "%llu %llu", &size, &pages);
    std::fclose(f);
    const long page = sysconf(_SC_PAGESIZE);
    if (read != 2 || page <= 0) return std::nullopt;
    return uint64_t(pages) * uint64_t(page);
}

} // namespace vw
