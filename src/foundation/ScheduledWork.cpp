#include "foundation/ScheduledWork.h"

namespace tarvik {

ScheduledWork::ScheduledWork(ScheduledWork&& other) noexcept : stopWork(std::move(other.stopWork))
{
    other.stopWork = nullptr;
}

ScheduledWork& ScheduledWork::operator=(ScheduledWork&& other) noexcept
{
    if (this != &other) {
        cancel();
        stopWork = std::move(other.stopWork);
        other.stopWork = nullptr;
    }
    return *this;
}

void ScheduledWork::cancel() noexcept
{
    // Stopping may release the work's captures, and those may own this very handle: take the
    // function out first and never touch `this` after calling it.
    auto stop = std::move(stopWork);
    stopWork = nullptr;
    if (stop)
        stop();
}

} // namespace tarvik
