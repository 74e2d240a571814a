#pragma once
// The process's resident memory, as the system counts it (/proc/self/statm): what a budget for the
// whole process, the host's share included, is measured against.
#include <cstdint>
#include <optional>

namespace vw {

// In bytes; empty where the system does not say.
std::optional<uint64_t> residentBytes();
// The same from /proc/self/statm kept open as `statm`, read again from its start.
std::optional<uint64_t> residentBytes(int statm);

} // namespace vw
