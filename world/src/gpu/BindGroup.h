/*
 * Owns Vulkan descriptor set layouts, descriptor sets and pipeline layouts in non-copyable
 * classes. A BindGroupLayout says what sits at each binding, a BindGroup fills one such layout
 * with resources, and a PipelineLayout lists layouts in set order. Each object holds a reference
 * to its Device and uses it again on destruction, so the Device has to outlive them.
 */
#pragma once
// Bind group layouts and bind groups: descriptor sets written once. Dynamic offsets use
// UNIFORM_BUFFER_DYNAMIC; sampled images and samplers are separate descriptors.
#include <cstdint>
#include <vector>
#include <vulkan/vulkan.h>

namespace vw::gpu {

class Device;
class Buffer;
class Texture;
class Sampler;

enum class Binding : uint8_t { Uniform,
                               UniformDynamic,
                               Texture,
                               Sampler,
                               Storage };
// Bit flags, to be joined with | in LayoutEntry::visibility.
enum Visibility : uint32_t { Vertex = 1,
                             Fragment = 2 };

struct LayoutEntry {
    uint32_t binding;
    Binding type;
    uint32_t visibility;
};

class BindGroupLayout {
public:
    BindGroupLayout(Device &device, const char *label, std::vector<LayoutEntry> entries);
    ~BindGroupLayout();
    BindGroupLayout(const BindGroupLayout &) = delete;
    BindGroupLayout &operator=(const BindGroupLayout &) = delete;
    VkDescriptorSetLayout handle() const { return layout_; }
    const std::vector<LayoutEntry> &entries() const { return entries_; }

private:
    Device &device_;
    VkDescriptorSetLayout layout_ = VK_NULL_HANDLE;
    std::vector<LayoutEntry> entries_;
};

// One resource for one binding. The constructor takes the first that is set of buffer, texture and
// sampler, and ignores the others.
struct GroupEntry {
    uint32_t binding;
    const Buffer *buffer = nullptr;
    // In bytes, for buffers only. A size of 0 means from `offset` to the buffer's end; a
    // UniformDynamic binding that is bound at a nonzero dynamic offset needs a real size, as
    // Vulkan allows only offset 0 with a whole-size range.
    uint64_t offset = 0, size = 0;
    const Texture *texture = nullptr;
    const Sampler *sampler = nullptr;
    // The texture through its UNORM view, where it has one (see Texture::encodedView).
    bool encoded = false;
};

class BindGroup {
public:
    BindGroup(Device &device, const char *label, const BindGroupLayout &layout, const std::vector<GroupEntry> &entries);
    ~BindGroup();
    BindGroup(const BindGroup &) = delete;
    BindGroup &operator=(const BindGroup &) = delete;
    VkDescriptorSet handle() const { return set_; }

private:
    Device &device_;
    // Holds this group's set and nothing else, so groups can be destroyed in any order.
    VkDescriptorPool pool_ = VK_NULL_HANDLE;
    VkDescriptorSet set_ = VK_NULL_HANDLE;
};

class PipelineLayout {
public:
    PipelineLayout(Device &device, const char *label, std::vector<const BindGroupLayout *> groups);
    ~PipelineLayout();
    PipelineLayout(const PipelineLayout &) = delete;
    PipelineLayout &operator=(const PipelineLayout &) = delete;
    VkPipelineLayout handle() const { return layout_; }

private:
    Device &device_;
    VkPipelineLayout layout_ = VK_NULL_HANDLE;
};

} // namespace vw::gpu
