#pragma once
#include <cstdint>
#include <vulkan/vulkan.h>

namespace vw::gpu {

class Device;

// Timestamp queries, or counts of the work the commands between a query's begin and end did.
class QuerySet {
public:
    // What a work query counts, in the order read() gives them.
    enum class Kind { Timestamps, Work };
    static constexpr uint32_t kWorkValues = 4; // vertices shaded, triangles in, triangles set up, fragments shaded

    QuerySet(Device &device, const char *label, uint32_t count, Kind kind = Kind::Timestamps);
    ~QuerySet();
    QuerySet(const QuerySet &) = delete;
    QuerySet &operator=(const QuerySet &) = delete;
    VkQueryPool handle() const { return pool_; }
    // Copies `count` queries' 64-bit results from `first` on without waiting (kWorkValues each for
    // work queries); false while any is not ready.
    bool read(uint32_t first, uint32_t count, uint64_t *out) const;

private:
    Device &device_;
    uint32_t values_ = 1; // 64-bit results a query gives
    VkQueryPool pool_ = VK_NULL_HANDLE;
};

} // namespace vw::gpu
