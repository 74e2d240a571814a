#include "core/base/ResidentPeak.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/mman.h>

#include "core/base/ResidentMemory.h"

namespace vw {

namespace {

// A block of its own, touched whole, so no allocator's free pages stand in for it.
struct Touched {
    static constexpr size_t kBytes = 48u << 20;
    void *block = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    Touched() {
        if (block != MAP_FAILED) std::memset(block, 1, kBytes);
    }
    ~Touched() {
        if (block != MAP_FAILED) munmap(block, kBytes);
    }
};

} // namespace

TEST(ResidentPeak, KeepsWhatWasTouchedAndGivenBackBetweenTwoTakes) {
    ResidentPeak peak(std::chrono::microseconds(0));
    const uint64_t before = peak.take();
    ASSERT_GT(before, 1u << 20);
    {
        Touched t;
        ASSERT_NE(t.block, MAP_FAILED);
        peak.sample();
    }
    // Gone by now, as a frame's scratch is by the next reading of the governor's.
    const auto now = residentBytes();
    ASSERT_TRUE(now);
    EXPECT_LT(*now, before + Touched::kBytes / 2);
    const uint64_t between = peak.take();
    EXPECT_GE(between, before + Touched::kBytes * 9 / 10); // bytes, not pages or kilobytes
    // And starts anew: the next take holds only what is resident from then on.
    EXPECT_LT(peak.take(), before + Touched::kBytes / 2);
}

TEST(ResidentPeak, ATakeReadsTheMomentWithoutASampleBetween) {
    ResidentPeak peak(std::chrono::microseconds(0));
    peak.take();
    Touched t;
    ASSERT_NE(t.block, MAP_FAILED);
    const auto now = residentBytes();
    ASSERT_TRUE(now);
    const uint64_t taken = peak.take();
    EXPECT_GE(taken + (8u << 20), *now);
    EXPECT_GT(taken, Touched::kBytes);
}

TEST(ResidentPeak, ItsThreadEndsWithIt) {
    // A long period: the destructor wakes the thread rather than waiting it out.
    ResidentPeak peak(std::chrono::hours(1));
    EXPECT_GT(peak.take(), 0u);
}

} // namespace vw
