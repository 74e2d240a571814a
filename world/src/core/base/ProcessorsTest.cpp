#include "core/base/Processors.h"

#include <gtest/gtest.h>

#include "core/base/NarrowedThread.h"

namespace vw {
namespace {

TEST(Processors, CountsTheProcessorsThisThreadMayRunOnNotTheMachines) {
    const auto all = testing::affinity();
    ASSERT_TRUE(all);
    EXPECT_EQ(processors(), unsigned(CPU_COUNT(&*all)));
    for (size_t narrowed : {1, 2}) {
        const auto seen = testing::onNarrowedThread(narrowed, [] { return processors(); });
        if (!seen) continue; // a machine of one processor has nothing to narrow to two
        EXPECT_EQ(*seen, narrowed);
    }
    // Narrowing one thread leaves the others as they were.
    EXPECT_EQ(processors(), unsigned(CPU_COUNT(&*all)));
}

} // namespace
} // namespace vw
