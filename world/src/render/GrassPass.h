#pragma once
// The grass clumps as instanced pairs of crossed cards, sorted into 16-metre cells so that a frame
// culls whole cells and draws each run of adjacent visible cells at once.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Math.h"
#include "gpu/RenderPipeline.h"
#include "render/Indexed.h"
#include "terrain/base/GrassClump.h"
#include "terrain/base/Mesh.h"

namespace vw::gpu {
class Buffer;
class Device;
class RenderPass;
} // namespace vw::gpu

namespace vw::grass_instances {

using terrain::grass::GrassClump;

// One run of clumps in the same cell: its bounding sphere and clump range [first, end).
struct Batch {
    Vec3 centre;
    float radius = 0;
    uint32_t first = 0, end = 0;
};

// The leaf pass's pipeline maker with its layout and target already chosen: text, vertex entry,
// vertex buffer layouts.
using PipelineMaker = std::function<std::unique_ptr<gpu::RenderPipeline>(
    const std::string &text, const char *vertexEntry, std::vector<gpu::VertexBufferLayout> buffers)>;

// The clumps sorted stably by their (z, x) cell of 16 m, z first.
std::vector<GrassClump> sortIntoCells(std::vector<GrassClump> clumps);
// One batch per run of sorted clumps in the same cell.
std::vector<Batch> batches(const std::vector<GrassClump> &sorted);
// The grass text with its distances for the vegetation distance scale `s`.
std::string grassText(std::string_view source, float s);
// The two crossed unit cards, twelve vertices.
std::vector<mesh::Vertex> card();
// The clump ranges a frame draws: batches within reach and inside the planes, touching ranges
// joined.
std::vector<renderer::Range> visibleRanges(const std::vector<Batch> &batches, const renderer::Planes &planes,
                                           Vec3 camera, float nearM);

class GrassPass {
public:
    // None without clumps. `spliced` is the world text with the leaf shading in it.
    static std::unique_ptr<GrassPass> create(gpu::Device &device, const std::string &spliced,
                                             std::vector<GrassClump> clumps, float s, const PipelineMaker &makePipeline);
    ~GrassPass();

    std::vector<renderer::Range> visible(const renderer::Planes &planes, Vec3 camera) const {
        return visibleRanges(batchList, planes, camera, nearM);
    }
    // Draws the card once per clump of each range; the caller has set the pipeline and its groups.
    void draw(gpu::RenderPass &pass, const std::vector<renderer::Range> &ranges) const;

    std::unique_ptr<gpu::RenderPipeline> pipeline;
    std::unique_ptr<gpu::Buffer> cardBuffer, clumpBuffer;
    std::vector<Batch> batchList;
    float nearM = 90;
    uint32_t clumpCount = 0;
};

} // namespace vw::grass_instances
