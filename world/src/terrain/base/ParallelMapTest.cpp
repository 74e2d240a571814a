#include "terrain/base/ParallelMap.h"

#include <gtest/gtest.h>

#include "core/base/Env.h"
#include "core/base/NarrowedThread.h"

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace vw::terrain;

namespace {

TEST(ParallelMap, WorkersAreCappedAtSixteenAndAtTheItems) {
    EXPECT_EQ(parallel::workerCount(32, 40), 16u);
    EXPECT_EQ(parallel::workerCount(32, 5), 5u);
    EXPECT_EQ(parallel::workerCount(1, 40), 1u);
    EXPECT_EQ(parallel::workerCount(0, 40), 1u); // a machine that cannot tell counts as one
    EXPECT_EQ(parallel::workerCount(8, 0), 0u);
}

TEST(ParallelMap, BuildWorkersFollowTheProcessorsTheProcessMayRunOn) {
    // Under `taskset -c 8-11` on a machine of 15 the build took 15 workers for 4 cores.
    for (size_t narrowed : {1, 2}) {
        const auto seen = vw::testing::onNarrowedThread(narrowed, [] {
            return std::pair {parallel::availableProcessors(), buildThreads()};
        });
        if (!seen) continue; // a machine of one processor has nothing to narrow to two
        EXPECT_EQ(seen->first, narrowed);
        if (!vw::env::number("VW_BUILD_THREADS")) {
            EXPECT_EQ(seen->second, narrowed);
        }
    }
}

TEST(ParallelMap, FewItemsOrOneProcessorRunOnTheCallingThread) {
    const std::thread::id caller = std::this_thread::get_id();
    auto where = [&](int) { return std::this_thread::get_id() == caller; };
    EXPECT_TRUE(parallel::map(std::vector<int> {}, where, 8).empty());
    EXPECT_EQ(parallel::map(std::vector<int> {1}, where, 8), std::vector<bool> {true});
    EXPECT_EQ(parallel::map(std::vector<int> {1, 2, 3}, where, 1), (std::vector<bool> {true, true, true}));
    // With workers, the caller only waits.
    const auto spread = parallel::map(std::vector<int>(64, 0), where, 4);
    for (bool onCaller : spread) EXPECT_FALSE(onCaller);
}

TEST(ParallelMap, ResultsComeBackInItemOrderWhateverFinishesFirst) {
    // Early items cost the most, so later ones finish first on any worker count.
    std::vector<int> items(200);
    for (int i = 0; i < 200; ++i) items[size_t(i)] = i;
    auto job = [](int i) {
        uint64_t h = uint64_t(i);
        for (int k = 0; k < (200 - i) * 2000; ++k) h = h * 6364136223846793005ull + 1442695040888963407ull;
        return std::to_string(i) + ":" + std::to_string(h & 0xff);
    };
    const auto sequential = parallel::map(items, job, 1);
    for (unsigned threads : {2u, 3u, 8u, 16u, 64u}) EXPECT_EQ(parallel::map(items, job, threads), sequential) << threads;
}

TEST(ParallelMap, UsesAtMostSixteenThreads) {
    std::mutex lock;
    std::set<std::thread::id> seen;
    parallel::map(
        std::vector<int>(400, 0), [&](int) {
            std::lock_guard g(lock);
            seen.insert(std::this_thread::get_id());
            return 0;
        },
        64);
    EXPECT_LE(seen.size(), 16u);
    EXPECT_GE(seen.size(), 1u);
}

TEST(ParallelMap, AFailedJobFailsTheMapAfterTheOtherItems) {
    std::atomic<int> done {0};
    auto job = [&](int i) {
        if (i == 3) throw std::runtime_error("bad item");
        ++done;
        return i;
    };
    try {
        parallel::map(std::vector<int> {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, job, 2);
        FAIL() << "the map went through";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "a scoped thread panicked");
    }
    EXPECT_EQ(done.load(), 9);
    // In order on the calling thread the job's own failure passes straight up.
    try {
        parallel::map(std::vector<int> {3}, job, 8);
        FAIL() << "the map went through";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "bad item");
    }
}

} // namespace
