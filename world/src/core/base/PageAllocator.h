#pragma once
// The world's allocator for its big lists: large blocks are private anonymous page mappings that
// grow in place, everything else the C heap. It keeps no bookkeeping: callers pass size and
// alignment back. It is reached only through PageVector; the process's global operator new is
// never replaced, so the host (Qt and every other library) keeps its own allocator.
#include <cstddef>

namespace vw {

class PageAllocator {
public:
    static constexpr size_t kLargeThreshold = 131072;
    static constexpr size_t kMaxMapAlign = 4096;
    static constexpr size_t kMaxAlign = size_t(1) << 31;

    static bool isMapping(size_t size, size_t align) { return align <= kMaxMapAlign && size >= kLargeThreshold; }
    static void *alloc(size_t size, size_t align);
    // The same block, filled with zeros.
    static void *allocZeroed(size_t size, size_t align);
    static void dealloc(void *p, size_t size, size_t align);
    static void *realloc(void *p, size_t oldSize, size_t align, size_t newSize);
    // Gives the whole pages of a mapped block of `size` bytes past its first `keep` back to the
    // system: the block stays whole, and those pages read as zeros should they be written again.
    // A heap block is left as it is.
    static void releaseTail(void *p, size_t size, size_t align, size_t keep);
    // Gives the whole pages inside a run of any storage (mapped or the C heap's) back to the
    // system, leaving the partial pages at its two ends: for the part of a list that has been
    // copied away and is never read again before the list is freed. They read as zeros after.
    static void releaseWithin(void *p, size_t bytes);
    // Gives the C heap's free pages back to the system. Many small lists merged into a big one
    // leave their freed space resident in the heap's holes otherwise, which only later
    // allocations of their size would reuse.
    static void trimHeap();
};

} // namespace vw
