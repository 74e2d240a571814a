#pragma once
// The tops, sides and soil of maize fields, drawn with the world shader in which every fragment is
// maize top; composed only for worlds with maize.
#include <memory>
#include <string>
#include <vector>
#include <vulkan/vulkan.h>

#include "core/base/PageVector.h"
#include "render/Indexed.h"
#include "terrain/base/Mesh.h"

namespace vw::gpu {
class Device;
class PipelineLayout;
class RenderPipeline;
} // namespace vw::gpu

namespace vw::renderer {

class MaizeTopPass {
public:
    // None for an empty mesh.
    static std::unique_ptr<MaizeTopPass> create(gpu::Device &device, const gpu::PipelineLayout &world, VkFormat format,
                                                uint32_t samples, bool dark, PageVector<mesh::Vertex> vertices,
                                                std::vector<mesh::Chunk> chunks);
    ~MaizeTopPass();
    static std::string text();

    std::unique_ptr<gpu::RenderPipeline> pipeline;
    std::vector<Part> parts;
};

} // namespace vw::renderer
