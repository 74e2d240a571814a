#pragma once
// The process's build workers for shader compiles, pipeline creation and gear maps: one thread per
// available processor (2 to 16), started on first use, taking jobs in the order they came, urgent
// ones first (run). A job may wait only for jobs handed in before it that wait for nothing
// themselves (a pipeline for its shaders): in that order every waited-for job is already running,
// so the pool never stalls.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

namespace vw::gpu {

class JobPool {
public:
    static JobPool &shared();
    explicit JobPool(uint32_t threads);
    ~JobPool();
    JobPool(const JobPool &) = delete;
    JobPool &operator=(const JobPool &) = delete;

    // Runs `work` on a worker; its result or exception reaches whoever waits on the future. An
    // urgent job goes ahead of those waiting: only one that waits for nothing may be, or it could
    // hold a worker waiting for a job behind it.
    enum class Order : uint8_t { Queued,
                                 Urgent };
    template <class F> std::shared_future<std::invoke_result_t<F>> run(F work, Order order = Order::Queued) {
        using R = std::invoke_result_t<F>;
        auto task = std::make_shared<std::packaged_task<R()>>(std::move(work));
        std::shared_future<R> result = task->get_future().share();
        post([task] { (*task)(); }, order);
        return result;
    }
    uint32_t threads() const { return uint32_t(threads_.size()); }
    // Processors this process may run on (its affinity), 1 to 16.
    static uint32_t processors();

private:
    void post(std::function<void()> job, Order order);
    void loop();

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    size_t urgent_ = 0; // the urgent jobs at the queue's head
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace vw::gpu
