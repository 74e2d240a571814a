#pragma once
#include <cstdint>
#include <vulkan/vulkan.h>

namespace vw::gpu {

class Device;

// Timestamp queries.
class QuerySet {
public:
    QuerySet(Device &device, const char *label, uint32_t count);
    ~QuerySet();
    QuerySet(const QuerySet &) = delete;
    QuerySet &operator=(const QuerySet &) = delete;
    VkQueryPool handle() const { return pool_; }
    // Copies `count` 64-bit results from `first` on without waiting; false while any is not ready.
    bool read(uint32_t first, uint32_t count, uint64_t *out) const;

private:
    Device &device_;
    VkQueryPool pool_ = VK_NULL_HANDLE;
};

} // namespace vw::gpu
