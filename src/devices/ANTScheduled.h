#pragma once

namespace tarvik {

// The handle of one delayed block of device logic. Setting `cancelled` before the delay has
// passed suppresses the block; after it ran, it changes nothing. Holders keep the handle as their
// timer. Main thread only.
class ANTScheduled {
public:
    bool cancelled = false;
};

} // namespace tarvik
