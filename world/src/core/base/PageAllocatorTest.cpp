#include "core/base/PageAllocator.h"

#include <cstring>
#include <vector>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include "core/base/PageVector.h"

namespace vw {

TEST(PageAllocator, ChoosesMappingBySizeAndAlignment) {
    EXPECT_FALSE(PageAllocator::isMapping(131071, 8));
    EXPECT_TRUE(PageAllocator::isMapping(131072, 8));
    EXPECT_FALSE(PageAllocator::isMapping(131072, 8192));
    // A mapping is page-aligned and zero-filled; an over-aligned small block honours its alignment.
    auto *m = static_cast<unsigned char *>(PageAllocator::alloc(131072, 8));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(m) % size_t(sysconf(_SC_PAGESIZE)), 0u);
    EXPECT_EQ(m[131071], 0);
    PageAllocator::dealloc(m, 131072, 8);
    for (auto [size, align] : {std::pair<size_t, size_t> {16, 32}, {8, 16}, {131072, 8192}}) {
        void *p = PageAllocator::alloc(size, align);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % align, 0u);
        PageAllocator::dealloc(p, size, align);
    }
    EXPECT_EQ(PageAllocator::alloc(64, size_t(1) << 32), nullptr);
}

// A zeroed block reads as zeros on each of the three roads, also where it takes the place of a
// block just dirtied and freed: the C heap often hands that same block back with its old bytes.
TEST(PageAllocator, ZeroedBlocksReadAsZerosAfterADirtyOne) {
    struct Case {
        size_t size, align;
        bool mapping;
    };
    for (const Case c : {Case {200000, 8, true}, Case {131072, 4096, true}, Case {1000, 8, false}, Case {24, 16, false},
                         Case {1000, 64, false}, Case {8, 16, false}, Case {131072, 8192, false}}) {
        ASSERT_EQ(PageAllocator::isMapping(c.size, c.align), c.mapping) << c.size << " " << c.align;
        auto *dirty = static_cast<unsigned char *>(PageAllocator::alloc(c.size, c.align));
        ASSERT_NE(dirty, nullptr);
        std::memset(dirty, 0xA5, c.size);
        PageAllocator::dealloc(dirty, c.size, c.align);
        auto *p = static_cast<unsigned char *>(PageAllocator::allocZeroed(c.size, c.align));
        ASSERT_NE(p, nullptr) << c.size << " " << c.align;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % c.align, 0u) << c.size << " " << c.align;
        size_t nonZero = 0;
        for (size_t i = 0; i < c.size; ++i) nonZero += p[i] != 0;
        EXPECT_EQ(nonZero, 0u) << c.size << " " << c.align << (p == dirty ? " (the dirtied block again)" : "");
        PageAllocator::dealloc(p, c.size, c.align);
    }
    EXPECT_EQ(PageAllocator::allocZeroed(64, size_t(1) << 32), nullptr);
}

TEST(PageAllocator, GrowsAndShrinksMappingsKeepingContents) {
    auto *p = static_cast<unsigned char *>(PageAllocator::alloc(200000, 8));
    ASSERT_NE(p, nullptr);
    for (size_t i = 0; i < 200000; ++i) p[i] = static_cast<unsigned char>(i * 7);
    auto *q = static_cast<unsigned char *>(PageAllocator::realloc(p, 200000, 8, 300000));
    ASSERT_NE(q, nullptr);
    for (size_t i = 0; i < 200000; i += 997) ASSERT_EQ(q[i], static_cast<unsigned char>(i * 7));
    q[299999] = 1;
    // Shrinking a mapping keeps the pointer; shrinking below the threshold moves to the heap.
    auto *r = static_cast<unsigned char *>(PageAllocator::realloc(q, 300000, 8, 150000));
    EXPECT_EQ(r, q);
    auto *s = static_cast<unsigned char *>(PageAllocator::realloc(r, 150000, 8, 1000));
    ASSERT_NE(s, nullptr);
    for (size_t i = 0; i < 1000; ++i) ASSERT_EQ(s[i], static_cast<unsigned char>(i * 7));
    PageAllocator::dealloc(s, 1000, 8);
}

TEST(PageAllocator, GrowsInPlaceWhenTheNextPagesAreFree) {
    size_t page = size_t(sysconf(_SC_PAGESIZE));
    // Reserve a region, release its tail so the pages right after the block are free.
    void *region = mmap(nullptr, 64 * page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(region, MAP_FAILED);
    munmap(region, 64 * page);
    void *p = mmap(region, 40 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_EQ(p, region);
    void *q = PageAllocator::realloc(p, 40 * page, 8, 60 * page);
    EXPECT_EQ(q, p);
    PageAllocator::dealloc(q, 60 * page, 8);
}

// The whole pages past what a block keeps are no longer resident and read as zeros; what it keeps
// is untouched, and a heap block is left as it is.
TEST(PageAllocator, ReleasesTheWholePagesPastWhatIsKept) {
    const size_t page = size_t(sysconf(_SC_PAGESIZE)), size = 64 * page, keep = 10 * page + 1;
    auto *m = static_cast<unsigned char *>(PageAllocator::alloc(size, 8));
    ASSERT_NE(m, nullptr);
    std::memset(m, 7, size);
    PageAllocator::releaseTail(m, size, 8, keep);
    std::vector<unsigned char> resident(64);
    ASSERT_EQ(mincore(m, size, resident.data()), 0);
    for (size_t i = 0; i < 64; ++i) EXPECT_EQ(resident[i] & 1, i <= 10 ? 1 : 0) << "page " << i;
    EXPECT_EQ(m[keep - 1], 7);
    EXPECT_EQ(m[11 * page - 1], 7) << "the page the kept bytes end in stays whole";
    EXPECT_EQ(m[20 * page], 0);
    PageAllocator::dealloc(m, size, 8);
    auto *h = static_cast<unsigned char *>(PageAllocator::alloc(1000, 8));
    std::memset(h, 3, 1000);
    PageAllocator::releaseTail(h, 1000, 8, 10);
    EXPECT_EQ(h[999], 3);
    PageAllocator::dealloc(h, 1000, 8);
}

// Only the whole pages inside the run go, in a mapping and on the C heap alike; the partial pages
// at its ends hold bytes outside it and stay.
TEST(PageAllocator, ReleasesTheWholePagesInsideARun) {
    const size_t page = size_t(sysconf(_SC_PAGESIZE)), size = 64 * page;
    auto *m = static_cast<unsigned char *>(PageAllocator::alloc(size, 8));
    ASSERT_NE(m, nullptr);
    std::memset(m, 7, size);
    PageAllocator::releaseWithin(m + 2 * page + 1, 20 * page);
    std::vector<unsigned char> resident(64);
    ASSERT_EQ(mincore(m, size, resident.data()), 0);
    for (size_t i = 0; i < 64; ++i) EXPECT_EQ(resident[i] & 1, i >= 3 && i < 22 ? 0 : 1) << "page " << i;
    EXPECT_EQ(m[2 * page], 7);
    EXPECT_EQ(m[3 * page - 1], 7) << "the page the run starts in stays whole";
    EXPECT_EQ(m[22 * page], 7) << "the page the run ends in stays whole";
    EXPECT_EQ(m[10 * page], 0);
    PageAllocator::dealloc(m, size, 8);
    std::vector<uint64_t> heap(size / 8, 5);
    PageAllocator::releaseWithin(heap.data(), 3);
    EXPECT_EQ(heap[0], 5u) << "a run within one page releases nothing";
    PageAllocator::releaseWithin(nullptr, size);
}

// `list = {}` keeps the storage; freeList does not. The appended list comes whole and in order
// behind what was there, across many blocks, and the copied one ends freed.
TEST(PageVector, AppendingReleasesTheCopiedList) {
    std::vector<uint32_t> keeps(100000, 1);
    keeps = {};
    EXPECT_EQ(keeps.capacity(), 100000u) << "the fault freeList is for";
    freeList(keeps);
    EXPECT_EQ(keeps.capacity(), 0u);

    for (size_t n : {size_t(0), size_t(1), size_t(5'000'000)}) {
        std::vector<uint32_t> from(n);
        for (size_t i = 0; i < n; ++i) from[i] = uint32_t(i * 2654435761u);
        PageVector<uint32_t> to = {7, 8, 9};
        appendReleasing(to, from);
        EXPECT_EQ(from.capacity(), 0u);
        ASSERT_EQ(to.size(), n + 3);
        EXPECT_EQ(to[0], 7u);
        EXPECT_EQ(to[2], 9u);
        bool same = true;
        for (size_t i = 0; i < n; ++i) same = same && to[3 + i] == uint32_t(i * 2654435761u);
        EXPECT_TRUE(same) << n;
    }
}

// The run comes out whole and in order, the list keeps the rest in order, and across many blocks
// the list's storage holds no more resident pages than its size needs.
TEST(PageVector, CuttingARunOutKeepsBothInOrder) {
    struct Case {
        size_t size, first, end;
    };
    const size_t many = 5'000'000; // 20 MB of records: blocks of 8 MB on each side of the cut
    for (const Case c : {Case {0, 0, 0}, Case {10, 0, 10}, Case {10, 3, 3}, Case {10, 0, 4}, Case {10, 6, 10},
                         Case {10, 6, 99}, Case {many, 1'000'000, 1'000'010}, Case {many, 10, many - 10},
                         Case {many, 2'000'000, 4'500'000}}) {
        std::vector<uint32_t> list(c.size);
        for (size_t i = 0; i < c.size; ++i) list[i] = uint32_t(i * 2654435761u);
        const std::vector<uint32_t> run = cutReleasing(list, c.first, c.end);
        const size_t end = std::min(c.end, c.size), cut = end - c.first;
        ASSERT_EQ(run.size(), cut) << c.size << " " << c.first << " " << c.end;
        ASSERT_EQ(list.size(), c.size - cut);
        bool same = true;
        for (size_t i = 0; i < cut; ++i) same = same && run[i] == uint32_t((c.first + i) * 2654435761u);
        for (size_t i = 0; i < list.size(); ++i)
            same = same && list[i] == uint32_t((i < c.first ? i : i + cut) * 2654435761u);
        EXPECT_TRUE(same) << c.size << " " << c.first << " " << c.end;
        if (c.size != many) continue;
        const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE)), at = reinterpret_cast<uintptr_t>(list.data());
        const uintptr_t base = at / page * page, top = (at + list.capacity() * 4 + page - 1) / page * page;
        std::vector<unsigned char> resident((top - base) / page);
        ASSERT_EQ(mincore(reinterpret_cast<void *>(base), top - base, resident.data()), 0);
        size_t held = 0;
        for (unsigned char r : resident) held += r & 1;
        EXPECT_LE(held, list.size() * 4 / page + 3) << "pages of the cut run or the moved end still resident";
    }
}

TEST(PageVector, ASpareTailIsGivenBack) {
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    PageVector<uint8_t> v(64 * page, 7);
    v.resize(4 * page);
    releaseSpare(v);
    std::vector<unsigned char> resident(64);
    ASSERT_EQ(mincore(v.data(), 64 * page, resident.data()), 0);
    EXPECT_EQ(resident[3] & 1, 1);
    EXPECT_EQ(resident[4] & 1, 0);
    EXPECT_EQ(resident[63] & 1, 0);
    EXPECT_EQ(v[4 * page - 1], 7);
}

TEST(PageVector, LargeListsLiveInMappings) {
    PageVector<float> v;
    for (int i = 0; i < 100000; ++i) v.push_back(float(i));
    EXPECT_EQ(v[99999], 99999.0f);
}

} // namespace vw
