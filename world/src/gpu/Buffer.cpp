/*
 * Creates a Vulkan buffer, gives it memory of its own and maps that memory when the CPU has to
 * reach it. The constructor goes through create, query requirements, allocate, bind and map, each
 * step needing the one before. The memory is reported to the Device under the buffer's label, and
 * the deferred destruction reports the same label and byte count back.
 */
#include "gpu/Buffer.h"

#include "gpu/Device.h"
#include "gpu/GpuError.h"

#include <string>

namespace vw::gpu {

Buffer::Buffer(Device &device, const char *label, uint64_t size, uint32_t usage, bool hostVisible)
    : device_(device), label_(label), size_(size) {
    VkBufferCreateInfo ci {VK_STRUCTURE_TYPE_BUFFER_CREATE_INFO};
    // Vulkan refuses a buffer of 0 bytes, so an empty one gets 4; size() still reports 0.
    ci.size = size ? size : 4;
    if (usage & BufferVertex) ci.usage |= VK_BUFFER_USAGE_VERTEX_BUFFER_BIT;
    if (usage & BufferIndex) ci.usage |= VK_BUFFER_USAGE_INDEX_BUFFER_BIT;
    if (usage & BufferUniform) ci.usage |= VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT;
    if (usage & BufferStorage) ci.usage |= VK_BUFFER_USAGE_STORAGE_BUFFER_BIT;
    if (usage & (BufferCopySrc)) ci.usage |= VK_BUFFER_USAGE_TRANSFER_SRC_BIT;
    if (usage & (BufferCopyDst | BufferQueryResolve)) ci.usage |= VK_BUFFER_USAGE_TRANSFER_DST_BIT;
    // Queue writes copy into every buffer that has a copy destination.
    ci.usage |= VK_BUFFER_USAGE_TRANSFER_DST_BIT;
    check(vkCreateBuffer(device.handle(), &ci, nullptr, &buffer_), "vkCreateBuffer");
    device.nameObject(VK_OBJECT_TYPE_BUFFER, uint64_t(buffer_), label);
    VkMemoryRequirements req;
    vkGetBufferMemoryRequirements(device.handle(), buffer_, &req);
    VkMemoryAllocateInfo ai {VK_STRUCTURE_TYPE_MEMORY_ALLOCATE_INFO};
    ai.allocationSize = req.size;
    // BufferMapRead makes the buffer host-visible even when `hostVisible` is false.
    bool host = hostVisible || (usage & BufferMapRead);
    // Host memory is asked for as coherent, so mapped reads and writes need no flush or
    // invalidate. Read-back buffers prefer cached memory, since CPU reads from uncached memory are
    // slow; other host buffers prefer device-local memory.
    ai.memoryTypeIndex = host ? device.memoryType(req.memoryTypeBits,
                                                  VK_MEMORY_PROPERTY_HOST_VISIBLE_BIT | VK_MEMORY_PROPERTY_HOST_COHERENT_BIT,
                                                  (usage & BufferMapRead) ? VK_MEMORY_PROPERTY_HOST_CACHED_BIT
                                                                          : VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT)
                              : device.memoryType(req.memoryTypeBits, 0, VK_MEMORY_PROPERTY_DEVICE_LOCAL_BIT);
    check(vkAllocateMemory(device.handle(), &ai, nullptr, &memory_), "vkAllocateMemory");
    // The allocation's size, which alignment can make larger than size_.
    bytes_ = req.size;
    device.memoryTaken(label, bytes_);
    check(vkBindBufferMemory(device.handle(), buffer_, memory_, 0), "vkBindBufferMemory");
    if (host) check(vkMapMemory(device.handle(), memory_, 0, VK_WHOLE_SIZE, 0, &mapped_), "vkMapMemory");
}

Buffer::~Buffer() {
    VkDevice d = device_.handle();
    VkBuffer b = buffer_;
    VkDeviceMemory m = memory_;
    // A plain pointer, because naming device_ in the lambda would capture `this`, which is gone by
    // the time it may run.
    Device *device = &device_;
    device_.defer([d, b, m, device, label = label_, bytes = bytes_] {
        vkDestroyBuffer(d, b, nullptr);
        // Freeing the memory also ends its mapping, so there is no unmap.
        vkFreeMemory(d, m, nullptr);
        device->memoryGiven(label, bytes);
    });
}

} // namespace vw::gpu
