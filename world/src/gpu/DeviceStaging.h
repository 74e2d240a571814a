#pragma once
// The staging the device's making and its queue writes share.
#include <cstdint>

namespace vw::gpu::device_staging {

// Writes above half a megabyte take a staging buffer of their own, so the ring only carries the
// frames' small writes (a ride's tree records, poses and globals are a few hundred kilobytes): on
// a CPU device its whole size is resident host memory.
inline constexpr uint64_t kStagingSize = 2ull << 20;
inline constexpr uint64_t kOwnStagingFrom = 512ull << 10;

} // namespace vw::gpu::device_staging
