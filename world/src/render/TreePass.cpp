#include "render/TreePass.h"

#include <cstring>

#include "gpu/BindGroup.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Device.h"
#include "gpu/RenderPipeline.h"
#include "render/LeafPass.h"
#include "render/LeafSplice.h"

namespace vw::tree_instances {

using namespace vw::gpu;

TreePass::TreePass(Device &dev, TreeInstances d, const std::string &text, const leaves::Target &target,
                   const BindGroupLayout &globals, const BindGroupLayout &slot, const BindGroupLayout &foliage)
    : device(dev), data(std::move(d)) {
    // The baked crown light, read by the vertex stage at the tree's offset.
    lightLayout = std::make_unique<BindGroupLayout>(dev, "tree light", std::vector<LayoutEntry>{{0, Binding::Storage, Vertex}});
    const uint64_t lb = data.light.packed.size() * sizeof(uint32_t);
    lightBuffer = std::make_unique<Buffer>(dev, "tree light", std::max<uint64_t>(lb, 4), BufferStorage | BufferCopyDst, false);
    if (lb) dev.writeBuffer(*lightBuffer, 0, data.light.packed.data(), lb);
    lightGroup = std::make_unique<BindGroup>(dev, "tree light", *lightLayout,
                                             std::vector<GroupEntry>{{.binding = 0, .buffer = lightBuffer.get()}});
    layout = std::make_unique<PipelineLayout>(
        dev, "leaves", std::vector<const BindGroupLayout *>{&globals, &slot, &foliage, lightLayout.get()});
    const std::string full = text + "\n" + std::string(leaves::treeText());
    pipeline = leaves::leafPipeline(dev, *layout, full, target, "vs_tree",
                                    {{52, false,
                                      {{0, VK_FORMAT_R32G32B32_SFLOAT, 0},
                                       {1, VK_FORMAT_R32G32B32_SFLOAT, 12},
                                       {2, VK_FORMAT_R32G32B32_SFLOAT, 24},
                                       {3, VK_FORMAT_R32G32B32A32_SFLOAT, 36}}},
                                     {48, true,
                                      {{4, VK_FORMAT_R32G32B32A32_SFLOAT, 0},
                                       {5, VK_FORMAT_R32G32B32A32_SFLOAT, 16},
                                       {6, VK_FORMAT_R32_SFLOAT, 32},
                                       {7, VK_FORMAT_R32_SINT, 36}}}},
                                    renderer::surfaceKindsOf(data.vertices));
    const uint64_t vb = data.vertices.size() * sizeof(mesh::Vertex), ib = data.indices.size() * 2;
    modelVertices = std::make_unique<Buffer>(dev, "tree models", std::max<uint64_t>(vb, 52), BufferVertex | BufferCopyDst, false);
    modelIndices = std::make_unique<Buffer>(dev, "tree indices", std::max<uint64_t>(ib, 4), BufferIndex | BufferCopyDst, false);
    if (vb) dev.writeBuffer(*modelVertices, 0, data.vertices.data(), vb);
    if (ib) dev.writeBuffer(*modelIndices, 0, data.indices.data(), ib);
    // Two records per tree: the most a cross-fading tree needs.
    instances = std::make_unique<Buffer>(dev, "tree instances", std::max<uint64_t>(data.at.size(), 1) * 2 * sizeof(InstanceRecord),
                                         BufferVertex | BufferCopyDst, false);
}

TreePass::~TreePass() = default;

bool TreePass::refill(const renderer::Planes &planes, Vec3 camera) {
    std::lock_guard<std::mutex> hold(lock_);
    data.stage(planes, camera, staged_);
    if (staged_.draws.empty()) return false;
    device.writeBuffer(*instances, 0, staged_.records.data(), staged_.records.size() * sizeof(InstanceRecord));
    return true;
}

size_t TreePass::stagedRecords() {
    std::lock_guard<std::mutex> hold(lock_);
    return staged_.records.size();
}

uint64_t TreePass::stagedModelTriangles() {
    std::lock_guard<std::mutex> hold(lock_);
    return staged_.modelTriangles;
}

void TreePass::draw(RenderPass &pass, const BindGroup &globals, const BindGroup &models, uint32_t modelSlotOffset,
                    const BindGroup &foliage) {
    std::lock_guard<std::mutex> hold(lock_);
    if (staged_.draws.empty()) return;
    pass.setPipeline(*pipeline);
    pass.setBindGroup(0, globals);
    pass.setBindGroup(1, models, {modelSlotOffset});
    pass.setBindGroup(2, foliage);
    pass.setBindGroup(3, *lightGroup);
    pass.setVertexBuffer(0, *modelVertices);
    pass.setVertexBuffer(1, *instances);
    pass.setIndexBuffer(*modelIndices, true);
    for (const auto &d : staged_.draws)
        if (d.indexCount && d.instanceCount)
            pass.drawIndexed(d.indexCount, d.instanceCount, d.firstIndex, int32_t(d.baseVertex), d.firstInstance);
}

} // namespace vw::tree_instances
