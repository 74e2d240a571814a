#pragma once
// A std::vector whose storage comes from PageAllocator: the terrain build's big lists.
#include <new>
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

} // namespace vw
