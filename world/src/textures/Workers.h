#pragma once
// Scoped worker threads for the CPU side of textures: `count` threads run `work(index)` and are
// joined before the call returns; the first failure of a worker is rethrown here, and a thread
// that cannot be started is an internal fault.
#include <cstdint>
#include <functional>

namespace vw::texcomp {

// The processors this process may run on (its affinity), at least 1 and at most 16.
uint32_t workerCount();
void runWorkers(uint32_t count, const std::function<void(uint32_t)> &work);

} // namespace vw::texcomp
