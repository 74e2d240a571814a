#include "gpu/JobPool.h"

#include <gtest/gtest.h>

#include "core/base/NarrowedThread.h"

#include <pthread.h>

#include <future>
#include <mutex>
#include <string>
#include <vector>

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

TEST(JobPool, UrgentJobsGoAheadOfTheQueuedInTheOrderTheyCame) {
    JobPool pool(1);
    // The one worker is kept busy until every job is handed in, so the queue's order shows.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    auto busy = pool.run([released] { released.wait(); });
    std::mutex lock;
    std::vector<std::string> order;
    auto note = [&](std::string name) {
        return [&, name] {
            std::lock_guard g(lock);
            order.push_back(name);
        };
    };
    std::vector<std::shared_future<void>> jobs;
    jobs.push_back(pool.run(note("queued 1")));
    jobs.push_back(pool.run(note("urgent 1"), JobPool::Order::Urgent));
    jobs.push_back(pool.run(note("queued 2")));
    jobs.push_back(pool.run(note("urgent 2"), JobPool::Order::Urgent));
    release.set_value();
    busy.get();
    for (auto &j : jobs) j.get();
    EXPECT_EQ(order, (std::vector<std::string> {"urgent 1", "urgent 2", "queued 1", "queued 2"}));
    // Once the urgent ones are taken, the next urgent one goes ahead again.
    order.clear();
    std::promise<void> again;
    std::shared_future<void> goes = again.get_future().share();
    busy = pool.run([goes] { goes.wait(); });
    jobs = {pool.run(note("queued 3")), pool.run(note("urgent 3"), JobPool::Order::Urgent)};
    again.set_value();
    busy.get();
    for (auto &j : jobs) j.get();
    EXPECT_EQ(order, (std::vector<std::string> {"urgent 3", "queued 3"}));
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
