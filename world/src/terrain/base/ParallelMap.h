#pragma once
// Runs fn(i) for i in [0, n) on `threads` build workers; results are merged by the caller in item
// order. A worker's exception is rethrown at the join.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace vw::terrain {

// Worker count of the world build: VW_BUILD_THREADS when set (1..16), else the processors, at most 16.
unsigned buildThreads();

template <class Fn> void parallelFor(size_t n, unsigned threads, Fn fn) {
    threads = std::max(1u, std::min<unsigned>(threads, unsigned(std::max<size_t>(n, 1))));
    if (threads == 1) {
        for (size_t i = 0; i < n; ++i) fn(i);
        return;
    }
    std::atomic<size_t> next {0};
    std::exception_ptr error;
    std::mutex errorLock;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            try {
                for (size_t i; (i = next.fetch_add(1)) < n;) fn(i);
            } catch (...) {
                std::lock_guard g(errorLock);
                if (!error) error = std::current_exception();
                next = n;
            }
        });
    for (auto &th : pool) th.join();
    if (error) std::rethrow_exception(error);
}

namespace parallel {

// The processors this process may run on (its affinity): 1 at least.
unsigned availableProcessors();

// Workers of a map over `items` items on a machine of `available` processors: at most 16.
inline unsigned workerCount(unsigned available, size_t items) {
    return unsigned(std::min<size_t>({size_t(std::max(available, 1u)), 16, items}));
}

// job(item) for every item, on at most 16 short-lived workers, results in item order exactly as a
// sequential loop gives them. Items go out one at a time, so a slow item holds up only its worker.
// A job that throws on a worker fails the map with "a scoped thread panicked" once every other
// item is done; in order on the calling thread the job's own failure passes straight up.
template <class T, class Job>
auto map(const std::vector<T> &items, Job job, unsigned available = availableProcessors())
    -> std::vector<decltype(job(items.front()))> {
    using R = decltype(job(items.front()));
    const unsigned threads = workerCount(available, items.size());
    std::vector<R> out;
    if (threads < 2) {
        out.reserve(items.size());
        for (const T &item : items) out.push_back(job(item));
        return out;
    }
    std::atomic<size_t> next {0};
    std::atomic<bool> failed {false};
    std::mutex binLock;
    std::vector<std::pair<size_t, R>> bin;
    bin.reserve(items.size());
    std::vector<std::thread> pool;
    pool.reserve(threads);
    bool spawned = true;
    for (unsigned t = 0; t < threads && spawned; ++t) {
        try {
            pool.emplace_back([&] {
                for (size_t i; (i = next.fetch_add(1)) < items.size();) {
                    try {
                        R r = job(items[i]);
                        std::lock_guard g(binLock);
                        bin.emplace_back(i, std::move(r));
                    } catch (...) {
                        // Thrown after the join as the map's failure.
                        failed = true;
                        return;
                    }
                }
            });
        } catch (const std::system_error &) {
            // reported: thrown after the join: the map cannot run.
            spawned = false;
        }
    }
    for (auto &th : pool) th.join();
    if (!spawned) throw std::runtime_error("failed to spawn thread");
    if (failed) throw std::runtime_error("a scoped thread panicked");
    std::sort(bin.begin(), bin.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    out.reserve(bin.size());
    for (auto &entry : bin) out.push_back(std::move(entry.second));
    return out;
}

} // namespace parallel
} // namespace vw::terrain
