#pragma once
// The tree instance pass on the GPU: the shared model and card buffers, the baked crown light, the
// "vs_tree" pipeline and the per-frame instance buffer, refilled from the visible trees.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "render/TreeInstances.h"

namespace vw::gpu {
class BindGroup;
class BindGroupLayout;
class Buffer;
class Device;
class PipelineLayout;
class RenderPass;
class RenderPipeline;
} // namespace vw::gpu

namespace vw::leaves {
struct Target;
}

namespace vw::tree_instances {

// A run of triangles whose corners hold one set of surface kinds (`renderer::surfaceKindBit`).
struct KindRun {
    uint32_t firstIndex = 0, endIndex = 0, kinds = 0, pipeline = 0;
};

// Sorts the triangles of indices [first, end) (read from `baseVertex` on) by the kinds of their
// corners, keeping their order within a kind, and returns the runs they form in index order.
std::vector<KindRun> sortByKind(std::vector<uint16_t> &indices, const std::vector<mesh::Vertex> &vertices, uint32_t first,
                                uint32_t end, uint32_t baseVertex);

class TreePass {
public:
    // `text` is the leaf splice without carved bark; the tree text is appended here.
    TreePass(gpu::Device &device, TreeInstances data, const std::string &text, const leaves::Target &target,
             const gpu::BindGroupLayout &globals, const gpu::BindGroupLayout &slot, const gpu::BindGroupLayout &foliage);
    ~TreePass();

    // Restages the visible trees for the eye and writes them with one queue write; false when
    // nothing is staged (the pass is then skipped).
    bool refill(const renderer::Planes &planes, Vec3 camera);
    void draw(gpu::RenderPass &pass, const gpu::BindGroup &globals, const gpu::BindGroup &models, uint32_t modelSlotOffset,
              const gpu::BindGroup &foliage);
    size_t stagedRecords();
    uint64_t stagedModelTriangles();

    gpu::Device &device;
    TreeInstances data;
    // One pipeline per set of surface kinds a triangle of the models or cards holds (bark, twig
    // cards, cut leaves, impostors), each shading only its own kind: a CPU device runs every
    // branch a fragment might take, and bark's paint alone costs more than a card's whole shading.
    std::vector<std::unique_ptr<gpu::RenderPipeline>> pipelines;
    // The models' and cards' triangles grouped by kind within each, as runs of indices in index
    // order, each with its pipeline's place in `pipelines`.
    std::vector<KindRun> runs;
    std::unique_ptr<gpu::BindGroupLayout> lightLayout;
    std::unique_ptr<gpu::Buffer> lightBuffer;
    std::unique_ptr<gpu::BindGroup> lightGroup;
    std::unique_ptr<gpu::PipelineLayout> layout;
    std::unique_ptr<gpu::Buffer> modelVertices, modelIndices, instances;

private:
    std::mutex lock_;
    Staged staged_;
};

} // namespace vw::tree_instances
