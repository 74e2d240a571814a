/*
 * Serves each block from page mappings or the C heap, choosing by size and alignment alone. Since
 * nothing is recorded per block, freeing and resizing repeat that choice from the caller's
 * numbers, which must match those the block was last sized with. Resizing may move a block between
 * the two sources.
 */
#include "core/base/PageAllocator.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace vw {
namespace {

void *mapPages(size_t size, void *hint = nullptr) {
    // Without MAP_FIXED the hint is only a wish: the kernel may place the pages elsewhere, but
    // won't replace an existing mapping.
    void *p = mmap(hint, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
}

void *smallAlloc(size_t size, size_t align, bool zeroed) {
    // Requests smaller than their alignment, such as 8 bytes at 16, take the explicit road below.
    if (align <= 16 && align <= size) return zeroed ? std::calloc(1, size) : std::malloc(size);
    if (align > PageAllocator::kMaxAlign) return nullptr;
    // posix_memalign rejects alignments below the size of a pointer.
    size_t a = std::max<size_t>(align, 8);
    void *p = nullptr;
    if (posix_memalign(&p, a, size == 0 ? a : size) != 0) return nullptr;
    if (zeroed) std::memset(p, 0, size);
    return p;
}

size_t roundUp(size_t v, size_t page) { return (v + page - 1) / page * page; }

} // namespace

void *PageAllocator::alloc(size_t size, size_t align) {
    if (isMapping(size, align)) return mapPages(size);
    return smallAlloc(size, align, false);
}

void *PageAllocator::allocZeroed(size_t size, size_t align) {
    if (isMapping(size, align)) return mapPages(size); // the system zero-fills mappings
    return smallAlloc(size, align, true);
}

void PageAllocator::dealloc(void *p, size_t size, size_t align) {
    if (!p) return;
    if (isMapping(size, align)) munmap(p, size);
    else std::free(p);
}

void *PageAllocator::realloc(void *p, size_t oldSize, size_t align, size_t newSize) {
    bool oldMap = isMapping(oldSize, align);
    bool newMap = isMapping(newSize, align);
    if (oldMap && newMap) {
        size_t page = size_t(sysconf(_SC_PAGESIZE));
        // Only whole pages count: with 4096-byte pages, 200000 to 300000 bytes goes from 49 to 74
        // pages, while equal counts return `p` untouched.
        size_t a = roundUp(oldSize, page), b = roundUp(newSize, page);
        if (b > a) {
            char *want = static_cast<char *>(p) + a;
            void *extra = mapPages(b - a, want);
            // Pages landing right behind the block extend it without a copy, and one munmap can
            // later cover both parts.
            if (extra == want) return p;
            if (extra) munmap(extra, b - a);
            void *fresh = mapPages(newSize);
            if (!fresh) return nullptr;
            std::memcpy(fresh, p, std::min(oldSize, newSize));
            munmap(p, oldSize);
            return fresh;
        }
        if (b < a) munmap(static_cast<char *>(p) + b, a - b);
        return p;
    }
    if (oldMap || newMap) {
        void *fresh = alloc(newSize, align);
        // On failure the old block is still intact and the caller's to free.
        if (!fresh) return nullptr;
        std::memcpy(fresh, p, std::min(oldSize, newSize));
        dealloc(p, oldSize, align);
        return fresh;
    }
    if (align <= 16 && align <= newSize) return std::realloc(p, newSize);
    // std::realloc doesn't promise to keep a larger alignment, so the block is copied into a fresh
    // aligned one.
    void *fresh = smallAlloc(newSize, align, false);
    if (!fresh) return nullptr;
    std::memcpy(fresh, p, std::min(oldSize, newSize));
    std::free(p);
    return fresh;
}

void PageAllocator::releaseTail(void *p, size_t size, size_t align, size_t keep) {
    if (!p || keep >= size || !isMapping(size, align)) return;
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    // Rounding `keep` up spares the page holding the last kept byte.
    const size_t from = roundUp(keep, page), end = roundUp(size, page);
    if (from < end) madvise(static_cast<char *>(p) + from, end - from, MADV_DONTNEED);
}

void PageAllocator::releaseWithin(void *p, size_t bytes) {
    if (!p) return;
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE)), at = reinterpret_cast<uintptr_t>(p);
    // Rounds inwards, as the edge pages may hold other heap data. A run within one page can leave
    // `from` past `end`, hence the check before subtracting.
    const uintptr_t from = roundUp(at, page), end = (at + bytes) / page * page;
    if (from < end) madvise(reinterpret_cast<void *>(from), end - from, MADV_DONTNEED);
}

void PageAllocator::trimHeap() { malloc_trim(0); }

} // namespace vw
