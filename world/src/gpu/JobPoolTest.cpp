#include "gpu/JobPool.h"

#include <gtest/gtest.h>

#include "core/base/NarrowedThread.h"

#include <pthread.h>

#include <string>

namespace vw::gpu {
namespace {

std::string threadName() {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

TEST(JobPool, JobsRunOnWorkersNamedApartFromTheThreadThatStartedThePool) {
    pthread_setname_np(pthread_self(), "starter");
    JobPool pool(2);
    EXPECT_EQ(pool.run([] { return threadName(); }).get(), "vw-build");
    EXPECT_EQ(threadName(), "starter");
}

TEST(JobPool, CountsTheProcessorsTheProcessMayRunOn) {
    for (size_t narrowed : {1, 2}) {
        const auto seen = vw::testing::onNarrowedThread(narrowed, [] { return JobPool::processors(); });
        if (!seen) continue; // a machine of one processor has nothing to narrow to two
        EXPECT_EQ(*seen, narrowed);
    }
}

} // namespace
} // namespace vw::gpu
