#include "devices/MainQueueANTScheduler.h"

namespace tarvik {

std::shared_ptr<ANTScheduled> MainQueueANTScheduler::after(double seconds, std::function<void()> block)
{
    auto handle = std::make_shared<ANTScheduled>();
    // The handle, not the scheduler's token, is the holder's timer: the work belongs to the
    // scheduler from here on and runs even when the holder never kept the handle.
    scheduler
        .after(seconds,
               [handle, block = std::move(block)] {
                   if (!handle->cancelled)
                       block();
               })
        .release();
    return handle;
}

} // namespace tarvik
