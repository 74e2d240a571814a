/*
 * Turns binding lists into Vulkan descriptor objects. A BindGroupLayout keeps its entries beside
 * the Vulkan handle, and BindGroup reads them back to size its pool and to find the descriptor
 * type of each resource it writes. PipelineLayout then strings layout handles together by set
 * index. The destructors hand the Vulkan handles to Device::defer instead of destroying them on
 * the spot.
 */
#include "gpu/BindGroup.h"

#include "gpu/Buffer.h"
#include "gpu/Device.h"
#include "gpu/GpuError.h"
#include "gpu/Sampler.h"
#include "gpu/Texture.h"

namespace vw::gpu {
namespace {

// Pool sizes, layout bindings and descriptor writes all take their type from here, so the three
// agree for any one binding, as Vulkan requires.
VkDescriptorType typeOf(Binding b) {
    switch (b) {
    case Binding::Uniform: return VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
    case Binding::UniformDynamic: return VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER_DYNAMIC;
    case Binding::Texture: return VK_DESCRIPTOR_TYPE_SAMPLED_IMAGE;
    case Binding::Sampler: return VK_DESCRIPTOR_TYPE_SAMPLER;
    case Binding::Storage: return VK_DESCRIPTOR_TYPE_STORAGE_BUFFER;
    }
    // Reached only by a value outside the enum.
    return VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
}

} // namespace

BindGroupLayout::BindGroupLayout(Device &device, const char *label, std::vector<LayoutEntry> entries)
    : device_(device), entries_(std::move(entries)) {
    std::vector<VkDescriptorSetLayoutBinding> bs;
    for (const auto &e : entries_) {
        VkDescriptorSetLayoutBinding b {};
        b.binding = e.binding;
        b.descriptorType = typeOf(e.type);
        b.descriptorCount = 1;
        // The visibility bits add up: Vertex | Fragment is 3 and sets both stage flags, while 0
        // leaves the binding visible to no stage.
        if (e.visibility & Vertex) b.stageFlags |= VK_SHADER_STAGE_VERTEX_BIT;
        if (e.visibility & Fragment) b.stageFlags |= VK_SHADER_STAGE_FRAGMENT_BIT;
        bs.push_back(b);
    }
    VkDescriptorSetLayoutCreateInfo ci {VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO};
    ci.bindingCount = uint32_t(bs.size());
    ci.pBindings = bs.data();
    check(vkCreateDescriptorSetLayout(device.handle(), &ci, nullptr, &layout_), "vkCreateDescriptorSetLayout");
    device.nameObject(VK_OBJECT_TYPE_DESCRIPTOR_SET_LAYOUT, uint64_t(layout_), label);
}

BindGroupLayout::~BindGroupLayout() {
    VkDevice d = device_.handle();
    VkDescriptorSetLayout l = layout_;
    // The lambda captures copies of the handles and not `this`, so it can run after this object is
    // gone.
    device_.defer([d, l] { vkDestroyDescriptorSetLayout(d, l, nullptr); });
}

BindGroup::BindGroup(Device &device, const char *label, const BindGroupLayout &layout,
                     const std::vector<GroupEntry> &entries)
    : device_(device) {
    std::vector<VkDescriptorPoolSize> sizes;
    // One pool entry per binding, even where types repeat; Vulkan adds up entries of the same
    // type. Two textures and a sampler give three entries of count 1, just enough for the single
    // set.
    for (const auto &e : layout.entries()) sizes.push_back({typeOf(e.type), 1});
    VkDescriptorPoolCreateInfo pci {VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO};
    pci.maxSets = 1;
    pci.poolSizeCount = uint32_t(sizes.size());
    pci.pPoolSizes = sizes.data();
    check(vkCreateDescriptorPool(device.handle(), &pci, nullptr, &pool_), "vkCreateDescriptorPool");
    VkDescriptorSetLayout l = layout.handle();
    VkDescriptorSetAllocateInfo ai {VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO};
    ai.descriptorPool = pool_;
    ai.descriptorSetCount = 1;
    ai.pSetLayouts = &l;
    check(vkAllocateDescriptorSets(device.handle(), &ai, &set_), "vkAllocateDescriptorSets");
    device.nameObject(VK_OBJECT_TYPE_DESCRIPTOR_SET, uint64_t(set_), label);
    std::vector<VkWriteDescriptorSet> writes;
    // Both arrays get their full size up front because the writes below point into them. Growing
    // them inside the loop could move the elements and leave earlier pointers dangling before
    // vkUpdateDescriptorSets reads them.
    std::vector<VkDescriptorBufferInfo> bufs(entries.size());
    std::vector<VkDescriptorImageInfo> imgs(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto &e = entries[i];
        // A group entry carries no type of its own; the layout entry with the same binding number
        // supplies it, so the order of the two lists doesn't matter.
        Binding type = Binding::Uniform;
        for (const auto &le : layout.entries())
            if (le.binding == e.binding) type = le.type;
        VkWriteDescriptorSet w {VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET};
        w.dstSet = set_;
        w.dstBinding = e.binding;
        w.descriptorCount = 1;
        w.descriptorType = typeOf(type);
        if (e.buffer) {
            bufs[i] = {e.buffer->handle(), e.offset, e.size ? e.size : VK_WHOLE_SIZE};
            w.pBufferInfo = &bufs[i];
        } else if (e.texture) {
            imgs[i].imageView = e.encoded && e.texture->encodedView() ? e.texture->encodedView() : e.texture->sampledView();
            // The descriptor promises the resting layout, so the texture has to be in it whenever
            // a shader samples it. RenderPass::end brings attachments back to that layout for this
            // reason.
            imgs[i].imageLayout = e.texture->vkLayout(e.texture->restingLayout());
            w.pImageInfo = &imgs[i];
        } else if (e.sampler) {
            imgs[i].sampler = e.sampler->handle();
            w.pImageInfo = &imgs[i];
        }
        writes.push_back(w);
    }
    vkUpdateDescriptorSets(device.handle(), uint32_t(writes.size()), writes.data(), 0, nullptr);
}

BindGroup::~BindGroup() {
    VkDevice d = device_.handle();
    VkDescriptorPool p = pool_;
    // Destroying the pool frees its one set too, so the set needs no call of its own.
    device_.defer([d, p] { vkDestroyDescriptorPool(d, p, nullptr); });
}

PipelineLayout::PipelineLayout(Device &device, const char *label, std::vector<const BindGroupLayout *> groups)
    : device_(device) {
    std::vector<VkDescriptorSetLayout> ls;
    // The position in `groups` becomes the set number, the `index` that RenderPass::setBindGroup
    // takes.
    for (auto *g : groups) ls.push_back(g->handle());
    VkPipelineLayoutCreateInfo ci {VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO};
    ci.setLayoutCount = uint32_t(ls.size());
    ci.pSetLayouts = ls.data();
    check(vkCreatePipelineLayout(device.handle(), &ci, nullptr, &layout_), "vkCreatePipelineLayout");
    device.nameObject(VK_OBJECT_TYPE_PIPELINE_LAYOUT, uint64_t(layout_), label);
}

PipelineLayout::~PipelineLayout() {
    // A pipeline still being made with this layout needs it until it is made.
    device_.waitForPipelines();
    VkDevice d = device_.handle();
    VkPipelineLayout l = layout_;
    device_.defer([d, l] { vkDestroyPipelineLayout(d, l, nullptr); });
}

} // namespace vw::gpu
