#pragma once
// Work run once, by whoever takes it first: the build worker its job was handed to, or a thread
// that needs the result before any worker has taken it (and would otherwise only wait).
#include <atomic>
#include <functional>

namespace vw::gpu {

struct OnceJob {
    std::atomic<bool> taken {false};
    std::function<void()> work;
    // Runs the work unless it has been taken, then lets go of it and of what it holds.
    void run() {
        if (taken.exchange(true)) return;
        work();
        work = nullptr;
    }
};

} // namespace vw::gpu
