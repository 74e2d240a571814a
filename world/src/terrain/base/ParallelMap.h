#pragma once
// Runs fn(i) for i in [0, n) on `threads` build workers; results are merged by the caller in item
// order. A worker's exception is rethrown at the join.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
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
    std::atomic<size_t> next{0};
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

} // namespace vw::terrain
