#include "gpu/JobPool.h"

#include <algorithm>
#include <pthread.h>
#include <system_error>

#include "core/base/Fault.h"
#include "core/base/Processors.h"

namespace vw::gpu {

uint32_t JobPool::processors() {
    return std::clamp(vw::processors(), 1u, 16u);
}

JobPool &JobPool::shared() {
    // Two at least, so that a job waiting for an earlier one always has it running beside it.
    static JobPool pool(std::max(2u, processors()));
    return pool;
}

JobPool::JobPool(uint32_t threads) {
    try {
        for (uint32_t i = 0; i < std::max(1u, threads); ++i) threads_.emplace_back([this] { loop(); });
    } catch (const std::system_error &) {
        if (threads_.empty()) VW_FAULT("the build workers could not be started");
    }
}

JobPool::~JobPool() {
    {
        std::lock_guard g(lock_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (auto &t : threads_) t.join();
}

void JobPool::post(std::function<void()> job, Order order) {
    {
        std::lock_guard g(lock_);
        // Urgent jobs in the order they came, ahead of the others.
        if (order == Order::Urgent) jobs_.insert(jobs_.begin() + std::ptrdiff_t(urgent_++), std::move(job));
        else jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void JobPool::loop() {
    // Named apart from the thread that started the pool (a world's render thread, whose name it
    // would keep), so a profile tells the build work from the frames.
    pthread_setname_np(pthread_self(), "vw-build");
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock g(lock_);
            wake_.wait(g, [this] { return stopping_ || !jobs_.empty(); });
            // Work handed in before the end still runs: someone may be waiting for it.
            if (jobs_.empty()) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            if (urgent_ > 0) --urgent_;
        }
        job(); // a packaged task: its exception goes to its future
    }
}

} // namespace vw::gpu
