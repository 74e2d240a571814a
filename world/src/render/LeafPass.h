#pragma once
// The leaf pass: everything cut out of the foliage atlas instead of modelled solid. It holds the
// atlas (decoded, mip-mapped keeping its coverage, compressed and waiting for upload), the
// "leaves" pipeline of the real-scenery leaf mesh and its parts, the tree instance pass, the
// grass cards and the maize cards.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>
#include <vulkan/vulkan.h>

#include "core/base/PageVector.h"
#include "core/base/WorldSwitches.h"
#include "render/GrassPass.h"
#include "render/Indexed.h"
#include "render/LeafSplice.h"
#include "render/MaizeCards.h"
#include "render/PassBatches.h"
#include "render/TreePass.h"
#include "terrain/base/Vegetation.h"
#include "textures/Foliage.h"
#include "textures/TextureUpload.h"

namespace vw::gpu {
class BindGroup;
class BindGroupLayout;
class Device;
struct DeviceFeatures;
class PipelineLayout;
class RenderPass;
class RenderPipeline;
class Sampler;
struct VertexBufferLayout;
} // namespace vw::gpu

namespace vw::leaves {

struct Target {
    VkFormat format = VK_FORMAT_R8G8B8A8_SRGB;
    uint32_t samples = 1;
    bool dark = false;
    // The world's own choices for its device, which every foliage pipeline takes as the surface
    // does: the rider's shadow in four taps or one, and the sky behind the haze per fragment (0) or
    // per vertex (1 by day, 2 at dusk). See Renderer::softRiderShadow and Renderer::airByVertex.
    bool riderShadowSoft = true;
    uint32_t airByVertex = 0;
    // Whether the world pass draws through the target's UNORM view (Renderer::drawnEncoded).
    bool encoded = false;
    // Whether its fragments may take the frame's vignette (Renderer::vignettedFragments).
    bool vignetted = false;
    // Whether the leaf mesh lays down its depth by its cut alone before its shading (depthFirstOn);
    // never with more than one sample.
    bool depthFirst = false;
    // How that cut reads the atlas's coverage (coverUndecodedOn, coverNearestMipOn).
    CutCover cover;
    // The world's picture choices (Renderer::Picture): the far cards and the trees' levels.
    WorldSwitches::Picture picture;
};

// A CPU device shades each leaf fragment in full before it knows whether a nearer one will cover
// it: a hedge seen along its length then shades many times the pixels it shows. With this on, the
// leaf mesh first draws its cut alone into the depth, then its shading only where a fragment is
// the nearest (a GPU's early depth test already spares it). The picture chooses on either device.
bool depthFirstOn(const gpu::DeviceFeatures &features, const WorldSwitches::Picture &picture);

// Two cheaper taps of the coverage for the cut, a CPU device's choice: each moves a few silhouette
// pixels in the leaves' speckle and far crowns, where the atlas's coverage-keeping levels hold much
// alpha near the cut (the reference frames, drawn with the whole tap, hold them off). With
// `coverUndecodedOn` the cut, which wants only the atlas's alpha (stored alike in either
// encoding), reads it through the atlas's UNORM view: a CPU device decodes every sRGB texel it
// filters, all its channels, and filters 8-bit texels on another path. With `coverNearestMipOn` it
// reads the coverage from the nearer mip level alone, not blending two, and the shading covers
// what the cut kept. The picture chooses either on either device.
bool coverUndecodedOn(const gpu::DeviceFeatures &features, const WorldSwitches::Picture &picture);
bool coverNearestMipOn(const gpu::DeviceFeatures &features, const WorldSwitches::Picture &picture);

// How a leaf pipeline draws: its whole shading testing and writing depth; the cut alone, writing
// depth and no colour; or the shading over that depth, only where it is exactly as near.
enum class LeafDraw : uint8_t { whole,
                                cut,
                                shade };

struct LeafPass {
    std::unique_ptr<gpu::RenderPipeline> pipeline;
    // One pipeline for each set of kinds the leaf mesh's chunks hold, when it holds more than one:
    // a fragment then pays only for its own kind's shading (a CPU device shades every branch of a
    // varying kind, the carved bark's and the cut leaves' loops with the cards').
    std::vector<std::pair<uint32_t, std::unique_ptr<gpu::RenderPipeline>>> kindPipelines;
    const gpu::RenderPipeline &pipelineFor(uint32_t kinds) const;
    // With the target's depth first: `pipeline` and `kindPipelines` shade over the depth that this
    // lays down, the cut alone, for every kind of the mesh.
    std::unique_ptr<gpu::RenderPipeline> cutPipeline;
    std::vector<renderer::Part> parts;     // "leaves"
    std::vector<renderer::Part> nearParts; // "near leaves": drawn while the detail switch shows near chunks
    // Their far level, chunk for chunk in the same boxes (a CPU device's: see HedgeFarCards.h),
    // drawn in their place from `hedgeFarFrom` of the frame's render scale on.
    std::vector<renderer::Part> nearFarParts;
    // The chunks of the near cards (`far`: of their far level) that a frame with this switch shows,
    // part by part; without a switch only the near cards, all of them.
    std::vector<std::vector<renderer::PartChunk>> nearShown(bool far, const renderer::DetailSwitch *detail) const;
    std::unique_ptr<gpu::BindGroupLayout> foliageLayout;
    std::unique_ptr<gpu::Sampler> sampler;
    std::unique_ptr<gpu::Sampler> coverSampler; // the cut's own, with its cover's own tap
    std::unique_ptr<gpu::BindGroup> bindGroup;  // "foliage"
    std::unique_ptr<upload::TextureUpload> textures;
    std::unique_ptr<gpu::PipelineLayout> layout;
    std::unique_ptr<tree_instances::TreePass> trees;
    std::unique_ptr<grass_instances::GrassPass> grass;
    std::unique_ptr<maize::MaizeCards> maize;
    bool carved = false;

    LeafPass();
    LeafPass(LeafPass &&) noexcept;
    LeafPass &operator=(LeafPass &&) noexcept;
    ~LeafPass();
    // The leaf mesh's visible parts (group 0 and 1 as the world's parts have them), of the
    // near-only cards those the switch shows: in the world pass's `batches` where it has them, of
    // `batch` triangles each, the cut ending one of its own.
    void draw(gpu::RenderPass &pass, const renderer::Planes &planes, const gpu::BindGroup &globals,
              const gpu::BindGroup &models, uint32_t modelSlotOffset, const renderer::DetailSwitch *detail = nullptr,
              renderer::PassBatches *batches = nullptr, uint32_t batch = 0) const;
    // The grass batches within reach of the eye and inside the planes; nothing without grass.
    void drawGrass(gpu::RenderPass &pass, const renderer::Planes &planes, Vec3 eye, const gpu::BindGroup &globals,
                   const gpu::BindGroup &models, uint32_t modelSlotOffset) const;
    // The visible maize parts, of near-only cards those the switch shows; nothing without maize.
    void drawMaize(gpu::RenderPass &pass, const renderer::Planes &planes, const gpu::BindGroup &globals,
                   const gpu::BindGroup &models, uint32_t modelSlotOffset,
                   const renderer::DetailSwitch *detail = nullptr) const;
};

// True when a bark vertex (material 14) carries a carved-stem coordinate: metres around the stem
// + 100, so more than 50 after whole thousands.
bool hasCarvedBark(const std::vector<mesh::Vertex> &vertices);

// Starts compiling, on a build worker, the shaders `create` makes its pipelines of for this
// vegetation; nothing waits for them here. A gradual start calls it once the world is built and
// builds the plants a few frames later: a fresh install's compiles then run while the device
// compiles its first frames, not beside the plants' build, where they added to the start's peak
// memory.
void startShaders(const Target &target, const std::string &worldText, const Vegetation &vegetation);
// Builds the pass; none when the world has nothing it draws: no leaf or maize vertices, no
// placed trees and no grass. Blocks while the atlas is decoded and encoded.
std::optional<LeafPass> create(gpu::Device &device, const Target &target, const gpu::BindGroupLayout &globalsLayout,
                               const gpu::BindGroupLayout &slotLayout, const std::string &worldText, Vegetation vegetation);

std::unique_ptr<gpu::RenderPipeline> leafPipeline(gpu::Device &device, const gpu::PipelineLayout &layout,
                                                  const std::string &text, const Target &target, const char *vertexEntry,
                                                  std::vector<gpu::VertexBufferLayout> buffers, uint32_t surfaceKinds = ~0u,
                                                  bool onDemand = false, LeafDraw draw = LeafDraw::whole);

// Decodes, mip-maps (keeping each tile's coverage when a grid is given) and encodes one built-in
// image, and makes its "foliage" texture; one trace line under VW_TEX_TRACE.
// `usage` adds to the texture's own (its copy and its binding).
upload::TextureUpload::Entry foliageTexture(gpu::Device &device, const char *label, std::span<const uint8_t> png,
                                            bool normal, std::optional<foliage::TileGrid> grid, uint32_t usage = 0);

// An indexed mesh unrolled into runs of triangles, each run a culling chunk with its bounds
// widened by the most the wind moves a vertex; a trailing partial triangle is dropped, an index
// beyond the vertices is an internal fault.
inline constexpr size_t kRunTriangles = 512;
// The largest foliage atlas level a CPU device holds.
inline constexpr uint32_t kSoftwareFoliageLargest = 1024;
struct TriangleRuns {
    PageVector<mesh::Vertex> vertices;
    std::vector<mesh::Chunk> chunks;
};
TriangleRuns triangleRuns(const std::string &label, const LeafMesh &mesh);
// The same of a mesh handed over, which is left empty. Where each index names its own vertex in
// order (the terrain's leaf and maize cards), the vertices' pages go back as they are copied, so
// that the mesh and its runs never stand whole side by side.
TriangleRuns triangleRuns(const std::string &label, LeafMesh &&mesh);

// An indexed mesh as GPU parts, its triangle runs the culling chunks; none when empty.
std::vector<renderer::Part> meshParts(gpu::Device &device, const std::string &label, LeafMesh mesh);

} // namespace vw::leaves
