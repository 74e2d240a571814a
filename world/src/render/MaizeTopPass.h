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

// The three faces of a field the shading tells apart by a vertex's extra.y: the soil under the
// crop (over 150), the side of its wall (over 50) and the top of the crop (the row angle).
enum class MaizeFace : int32_t { Soil = 1, Side = 2, Top = 3 };
MaizeFace maizeFaceOf(const mesh::Vertex &v);

// A field's triangles sorted by face: each face's own vertex list, with a chunk for each input
// chunk that holds some of that face (its detail kept, its bounds its own triangles'). A software
// rasteriser runs every branch a block of fragments might take, so a pipeline that shades all
// three faces costs each fragment the soil's, the side's and the top's noise together.
struct MaizeFaceMesh {
    MaizeFace face;
    PageVector<mesh::Vertex> vertices;
    std::vector<mesh::Chunk> chunks;
};
// The faces in the order soil, side, top, leaving out a face without triangles.
std::vector<MaizeFaceMesh> splitByFace(const PageVector<mesh::Vertex> &vertices, const std::vector<mesh::Chunk> &chunks);

// The world's own choices for its device that the maize pipelines take as the surface does.
struct MaizeTopChoices {
    bool riderShadowSoft = true;
    uint32_t airByVertex = 0;
    bool encoded = false;   // drawn through the target's UNORM view (Renderer::drawnEncoded)
    bool vignetted = false; // its fragments may take the frame's vignette (Renderer::vignettedFragments)
};

class MaizeTopPass {
public:
    // None for an empty mesh.
    static std::unique_ptr<MaizeTopPass> create(gpu::Device &device, const gpu::PipelineLayout &world, VkFormat format,
                                                uint32_t samples, bool dark, PageVector<mesh::Vertex> vertices,
                                                std::vector<mesh::Chunk> chunks, const MaizeTopChoices &choices = {});
    ~MaizeTopPass();
    static std::string text();

    // One pipeline for each face the fields hold, its parts beside it.
    struct Face {
        MaizeFace face;
        std::unique_ptr<gpu::RenderPipeline> pipeline;
        std::vector<Part> parts;
    };
    std::vector<Face> faces;
};

} // namespace vw::renderer
