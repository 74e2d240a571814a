#pragma once
// A std::vector whose storage comes from PageAllocator: the terrain build's big lists.
#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#include "core/base/PageAllocator.h"

namespace vw {

template <class T> struct PageAllocatorAdapter {
    using value_type = T;
    PageAllocatorAdapter() = default;
    template <class U> PageAllocatorAdapter(const PageAllocatorAdapter<U> &) {}
    T *allocate(size_t n) {
        size_t bytes;
        if (__builtin_mul_overflow(n, sizeof(T), &bytes)) throw std::bad_alloc();
        void *p = PageAllocator::alloc(bytes, alignof(T));
        if (!p) throw std::bad_alloc();
        return static_cast<T *>(p);
    }
    void deallocate(T *p, size_t n) { PageAllocator::dealloc(p, n * sizeof(T), alignof(T)); }
    template <class U> bool operator==(const PageAllocatorAdapter<U> &) const { return true; }
};

template <class T> using PageVector = std::vector<T, PageAllocatorAdapter<T>>;

// Gives the pages of a list's storage past its size back to the system, without moving it: a
// list that is worked off from its end (and shrunk as it goes) then holds only what is left.
template <class T> void releaseSpare(PageVector<T> &v) {
    PageAllocator::releaseTail(v.data(), v.capacity() * sizeof(T), alignof(T), v.size() * sizeof(T));
}
// The same for a list of any storage (mapped or the C heap's): its whole pages past its size,
// which a list whose end moved down (a run taken out, its records compacted) never reads again.
template <class T, class Allocator> void releaseSpare(std::vector<T, Allocator> &v) {
    PageAllocator::releaseWithin(v.data() + v.size(), (v.capacity() - v.size()) * sizeof(T));
}

// Frees a list's storage. `list = {}` does not: it picks the assignment from an empty
// initialiser list, which empties the list and keeps its capacity (and its resident pages).
template <class List> void freeList(List &list) { List().swap(list); }

// Appends `from` to `to` and frees `from`, giving its pages back block by block as they are
// copied, so that the two lists never stand whole side by side: a course's ground is a couple of
// hundred megabytes at the start's busiest moment.
template <class T, class ToAllocator, class FromAllocator>
void appendReleasing(std::vector<T, ToAllocator> &to, std::vector<T, FromAllocator> &from) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "the copied-away records are never read again, but are left zeroed");
    constexpr size_t kBlock = (size_t(8) << 20) / sizeof(T) + 1;
    // Grown once, before the copy: a move of `to` while `from` is half copied would hold both.
    if (to.capacity() - to.size() < from.size()) to.reserve(std::max(to.size() + from.size(), 2 * to.capacity()));
    for (size_t at = 0; at < from.size(); at += kBlock) {
        const size_t n = std::min(kBlock, from.size() - at);
        to.insert(to.end(), from.begin() + long(at), from.begin() + long(at + n));
        PageAllocator::releaseWithin(from.data() + at, n * sizeof(T));
    }
    freeList(from);
}

// Takes the run [first, end) out of `from` into a list of its own and closes the gap, block by
// block, giving back the pages that hold only what has been copied or moved away: the run stands
// beside the whole list otherwise, from its copy until the list's end has moved down (the maize
// fields' 40 MB at the start's busiest moment). The pages the list's end moves into come back as
// they are written.
template <class T, class FromAllocator> std::vector<T> cutReleasing(std::vector<T, FromAllocator> &from, size_t first, size_t end) {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "the copied-away records are never read again, but are left zeroed");
    constexpr size_t kBlock = (size_t(8) << 20) / sizeof(T) + 1;
    end = std::min(end, from.size());
    first = std::min(first, end);
    std::vector<T> run;
    run.reserve(end - first);
    for (size_t at = first; at < end; at += kBlock) {
        const size_t n = std::min(kBlock, end - at);
        run.insert(run.end(), from.begin() + long(at), from.begin() + long(at + n));
        // From the run's start each time: a block's partial pages go with the next.
        PageAllocator::releaseWithin(from.data() + first, (at + n - first) * sizeof(T));
    }
    // Between where the next block goes and where it came from, all is garbage.
    size_t to = first;
    for (size_t at = end; at < from.size();) {
        const size_t n = std::min(kBlock, from.size() - at);
        std::memmove(static_cast<void *>(from.data() + to), from.data() + at, n * sizeof(T));
        to += n;
        at += n;
        PageAllocator::releaseWithin(from.data() + to, (at - to) * sizeof(T));
    }
    from.resize(from.size() - (end - first));
    return run;
}

} // namespace vw
