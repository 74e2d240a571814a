#pragma once
// Stand-in for the leaf pass until it exists: the leaf pass replaces this with its foliage atlas,
// its leaf shading splice and its leaf pipeline. Here: an atlas that holds only the grass tiles
// (columns 4 to 7 of rows 6 and 7), a flat normal map, and a splice that cuts the twig material
// out of the atlas and lights it as the world lights the ground.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <vulkan/vulkan.h>

#include "gpu/RenderPipeline.h"

namespace vw::gpu {
class BindGroup;
class BindGroupLayout;
class Device;
class PipelineLayout;
class Sampler;
class Texture;
} // namespace vw::gpu

namespace vw::upload {
class TextureUpload;
}

namespace vw::stubs {

class LeafPassStandIn {
public:
    LeafPassStandIn(gpu::Device &device, const gpu::BindGroupLayout &globals, const gpu::BindGroupLayout &slot,
                    VkFormat format, uint32_t samples, bool dark);
    ~LeafPassStandIn();

    // The world text with the twig material (15) and the grass sway spliced in.
    std::string splice(std::string worldText) const;
    std::unique_ptr<gpu::RenderPipeline> pipeline(const std::string &text, const char *vertexEntry,
                                                  std::vector<gpu::VertexBufferLayout> buffers) const;
    // The atlas's RGBA8 texels, 512 × 512 in 8 × 8 tiles: grass tufts in the grass tiles only.
    static std::vector<uint8_t> atlasTexels();

    gpu::Device &device;
    VkFormat format;
    uint32_t samples;
    bool dark;
    std::unique_ptr<gpu::BindGroupLayout> foliageLayout;
    std::unique_ptr<gpu::PipelineLayout> layout;
    std::unique_ptr<gpu::Sampler> sampler;
    std::unique_ptr<gpu::Texture> normal;
    std::unique_ptr<upload::TextureUpload> textures;
    std::unique_ptr<gpu::BindGroup> group;
};

} // namespace vw::stubs
