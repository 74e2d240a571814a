#pragma once
#include <string>
#include <cstdint>
#include <vulkan/vulkan.h>

namespace vw::gpu {

class Device;

enum BufferUsage : uint32_t {
    BufferVertex = 1,
    BufferIndex = 2,
    BufferUniform = 4,
    BufferCopySrc = 8,
    BufferCopyDst = 16,
    BufferMapRead = 32,
    BufferQueryResolve = 64,
    BufferStorage = 128,
};

// A buffer in one dedicated allocation. Host-visible buffers stay mapped for their whole life.
class Buffer {
public:
    Buffer(Device &device, const char *label, uint64_t size, uint32_t usage, bool hostVisible);
    ~Buffer();
    Buffer(const Buffer &) = delete;
    Buffer &operator=(const Buffer &) = delete;

    VkBuffer handle() const { return buffer_; }
    uint64_t size() const { return size_; }
    void *mapped() const { return mapped_; }
    const char *label() const { return label_.c_str(); }

private:
    Device &device_;
    std::string label_; // its own copy: a part's label is made for it
    VkBuffer buffer_ = VK_NULL_HANDLE;
    VkDeviceMemory memory_ = VK_NULL_HANDLE;
    void *mapped_ = nullptr;
    uint64_t size_;
    uint64_t bytes_ = 0; // the memory taken for it
};

} // namespace vw::gpu
