#include "core/base/ResidentMemory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/mman.h>

namespace vw {

TEST(ResidentMemory, CountsBytesTheProcessHasTouched) {
    const auto before = residentBytes();
    ASSERT_TRUE(before);
    EXPECT_GT(*before, 1u << 20);
    // A block of its own, so no allocator's free pages stand in for it.
    constexpr size_t kBytes = 32u << 20;
    void *block = mmap(nullptr, kBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(block, MAP_FAILED);
    std::memset(block, 1, kBytes);
    const auto after = residentBytes();
    munmap(block, kBytes);
    ASSERT_TRUE(after);
    EXPECT_GE(*after, *before + kBytes * 9 / 10); // bytes, not pages or kilobytes
    EXPECT_LT(*after, *before + kBytes * 2);
}

} // namespace vw
