#pragma once

#include "devices/ANTScheduled.h"

#include <functional>
#include <memory>

namespace tarvik {

// One-shot delayed work on the main thread: every time-out of the device logic (ANT node
// commands, ANT+ connect and watchdog, Bluetooth link and controller timers) goes through it.
// A holder that wants a repeating timer schedules the next run from inside the block. Blocks
// capture their owner weakly and re-check its state when they run.
class ANTScheduling {
public:
    virtual ~ANTScheduling() = default;

    // Runs `block` once, `seconds` from now, unless the returned handle is cancelled first.
    virtual std::shared_ptr<ANTScheduled> after(double seconds, std::function<void()> block) = 0;
};

} // namespace tarvik
