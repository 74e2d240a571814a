#pragma once
// The maize cards of the leaf pass: vertical cards painted with a repeating row of plants or with
// single plants at the field's edges, shaded as leaves in which every fragment is maize, swaying
// gently, and far away turning into a solid field with a fringe of tassels.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "render/Indexed.h"
#include "terrain/base/Vegetation.h"

namespace vw::gpu {
class BindGroup;
class BindGroupLayout;
class Device;
class PipelineLayout;
class RenderPass;
class RenderPipeline;
class Sampler;
} // namespace vw::gpu

namespace vw::upload {
class TextureUpload;
}

namespace vw::leaves {
struct Target;
}

namespace vw::maize {

class MaizeCards {
public:
    // None for a mesh without vertices. `spliced` is the world text with the leaf shading (no
    // carved bark); `globals`, `slot` and `foliage` are the leaf pass's groups 0 to 2.
    // `nearOnly`: the cards are drawn only while the detail switch shows near chunks. `far`: beside
    // the cards, their far level of joined cards (a CPU device's), drawn from `farCardsFrom` on.
    static std::unique_ptr<MaizeCards> create(gpu::Device &device, MaizeCardMesh mesh, const std::string &spliced,
                                              const leaves::Target &target, const gpu::BindGroupLayout &globals,
                                              const gpu::BindGroupLayout &slot, const gpu::BindGroupLayout &foliage,
                                              bool nearOnly = false, bool far = false);
    ~MaizeCards();

    // The leaf text made maize: every fragment takes the maize branch, the back light and the
    // sway join it. `mask` keeps the cut-out at 0.2 for multisampling, else it rises to 0.45.
    static std::string text(std::string spliced, bool mask);

    // The built-in PNG of "maize_row" or "maize_plants"; an internal fault for any other name.
    static std::span<const uint8_t> image(std::string_view name);

    // Draws the visible parts; nothing is bound when none is visible.
    void draw(gpu::RenderPass &pass, const renderer::Planes &planes, const gpu::BindGroup &globals,
              const gpu::BindGroup &models, uint32_t modelSlotOffset, const gpu::BindGroup &foliage,
              const renderer::DetailSwitch *detail = nullptr) const;

    std::unique_ptr<gpu::BindGroupLayout> layout;    // "maize"
    std::unique_ptr<gpu::BindGroup> group;           // "maize"
    std::unique_ptr<upload::TextureUpload> textures; // "maize_row", "maize_plants"
    std::unique_ptr<gpu::Sampler> sampler;
    std::unique_ptr<gpu::PipelineLayout> pipelineLayout;
    std::unique_ptr<gpu::RenderPipeline> pipeline;
    std::vector<renderer::Part> parts;    // "maize cards"
    std::vector<renderer::Part> farParts; // "maize far cards", chunk for chunk the same boxes as `parts`
    bool nearOnly = false;

    // The triangles a draw from this view submits, of both levels.
    uint64_t drawnTriangles(const renderer::Planes &planes, const renderer::DetailSwitch *detail) const;

private:
    // The chunks each level shows, as chunks drawn at any distance.
    std::vector<std::vector<renderer::PartChunk>> shown(const std::vector<renderer::Part> &level, bool far,
                                                        const renderer::DetailSwitch *detail) const;
};

} // namespace vw::maize
