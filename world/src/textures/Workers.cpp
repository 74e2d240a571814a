/*
 * Runs one job on several threads and brings the first caught exception back to the caller.
 */
#include "textures/Workers.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "core/base/Fault.h"
#include "core/base/Processors.h"

namespace vw::texcomp {

uint32_t workerCount() { return std::clamp<uint32_t>(processors(), 1, 16); }

void runWorkers(uint32_t count, const std::function<void(uint32_t)> &work) {
    std::mutex lock;
    std::exception_ptr failure;
    // An exception leaving a std::thread would end the process, so it is caught here and kept;
    // later ones are dropped.
    auto run = [&](uint32_t index) {
        try {
            work(index);
        } catch (...) {
            std::lock_guard g(lock);
            if (!failure) failure = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    bool started = true;
    for (uint32_t i = 0; i < count; ++i) {
        try {
            threads.emplace_back(run, i);
        } catch (const std::system_error &) {
            // Reported after the join.
            started = false;
            break;
        }
    }
    // Threads already started are joined before anything is thrown, because they refer to this
    // function's locals and destroying a joinable thread terminates the program.
    for (auto &t : threads) t.join();
    if (!started) VW_FAULT("texture compression could not start a worker thread");
    if (failure) std::rethrow_exception(failure);
}

} // namespace vw::texcomp
