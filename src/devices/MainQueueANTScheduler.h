#pragma once

#include "devices/ANTScheduling.h"
#include "foundation/Scheduler.h"

namespace tarvik {

// Device time-outs on the main thread's scheduler (the Qt event loop in the app, virtual time in
// tests). The scheduler must outlive this and every block scheduled through it.
class MainQueueANTScheduler final : public ANTScheduling {
public:
    explicit MainQueueANTScheduler(Scheduler& scheduler) : scheduler(scheduler) {}

    std::shared_ptr<ANTScheduled> after(double seconds, std::function<void()> block) override;

private:
    Scheduler& scheduler;
};

} // namespace tarvik
