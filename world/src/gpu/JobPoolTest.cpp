#include "gpu/JobPool.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace vw::gpu
