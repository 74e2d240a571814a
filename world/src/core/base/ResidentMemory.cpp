/*
 * Multiplies the resident page count, statm's second field, by the page size: 2560 pages of 4096
 * bytes give 10485760.
 */
#include "core/base/ResidentMemory.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace vw {

std::optional<uint64_t> residentBytes() {
    const int statm = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (statm < 0) return std::nullopt;
    const std::optional<uint64_t> bytes = residentBytes(statm);
    ::close(statm);
    return bytes;
}

std::optional<uint64_t> residentBytes(int statm) {
    char text[128];
    // pread leaves the descriptor's offset alone, so threads can share `statm`; the spare byte
    // holds the terminator sscanf needs.
    const ssize_t got = ::pread(statm, text, sizeof text - 1, 0);
    if (got <= 0) return std::nullopt;
    text[got] = 0;
    unsigned long long size = 0, pages = 0;
    const long page = sysconf(_SC_PAGESIZE);
    if (std::sscanf(text, "%llu %llu", &size, &pages) != 2 || page <= 0) return std::nullopt;
    return uint64_t(pages) * uint64_t(page);
}

} // namespace vw
