/*
 * Builds the maize cards' GPU resources once and then picks, for each view, which of them to draw.
 * `create` splices the shader text, uploads the two embedded images and cuts the mesh into chunks,
 * kept as one set of parts or as a near and a far set. For a draw, `shown` picks each level's
 * chunks by distance from the eye, `visibleRuns` culls them against the planes, and the ranges
 * left are submitted. `drawnTriangles` takes the same path and only counts. Both levels share one
 * pipeline and one set of bind groups.
 */
#include "render/MaizeCards.h"

#include <algorithm>
#include <cmath>

#include "core/base/Fault.h"
#include "gpu/BindGroup.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/Device.h"
#include "gpu/RenderPipeline.h"
#include "gpu/Sampler.h"
#include "gpu/Texture.h"
#include "render/LeafPass.h"
#include "render/LeafSplice.h"
#include "render/MaizeFarCards.h"
#include "render/ShaderCompose.h"
#include "render/WindSway.h"
#include "textures/Foliage.h"
#include "textures/TextureUpload.h"

extern "C" const char vw_shader_maize_cards[];
extern "C" const uint8_t vw_maize_row[];
extern "C" const uint8_t vw_maize_row_end[];
extern "C" const uint8_t vw_maize_plants[];
extern "C" const uint8_t vw_maize_plants_end[];
// The shader text ends in a zero byte because `text` reads it as a C string. The images are binary
// and have no terminator, so each has an end label and its size is the distance between its two
// labels.
__asm__(".section .rodata\n"
        ".global vw_shader_maize_cards\n.hidden vw_shader_maize_cards\nvw_shader_maize_cards:\n"
        ".incbin \"" VW_SHADERS_DIR "/maize_cards.glsl\"\n.byte 0\n"
        ".global vw_maize_row\n.hidden vw_maize_row\nvw_maize_row:\n.incbin \"" VW_FOLIAGE_DIR "/maize_row.png\"\n"
        ".global vw_maize_row_end\n.hidden vw_maize_row_end\nvw_maize_row_end:\n"
        ".global vw_maize_plants\n.hidden vw_maize_plants\nvw_maize_plants:\n.incbin \"" VW_FOLIAGE_DIR "/maize_plants.png\"\n"
        ".global vw_maize_plants_end\n.hidden vw_maize_plants_end\nvw_maize_plants_end:\n"
        ".previous\n");

namespace vw::maize {

using namespace vw::gpu;
using renderer::ShaderCompose;

namespace {
// The triangles of a chunk whose level switches: about 20 m of a field's edge.
constexpr uint32_t kSwitchedRun = 128;
} // namespace

std::span<const uint8_t> MaizeCards::image(std::string_view name) {
    if (name == "maize_row") return {vw_maize_row, size_t(vw_maize_row_end - vw_maize_row)};
    if (name == "maize_plants") return {vw_maize_plants, size_t(vw_maize_plants_end - vw_maize_plants)};
    VW_FAULT("no maize image named " + std::string(name));
}

// Each edit hangs on an exact line of the spliced text, so rewording an anchor in the world or
// leaf shader means changing it here too. Where new code goes ahead of an anchor, the replacement
// repeats the anchor to keep that line.
std::string MaizeCards::text(std::string text, bool mask) {
    const std::string_view pieces = vw_shader_maize_cards;
    std::string branch = leaves::pieceOf(pieces, "branch");
    if (!mask) ShaderCompose::replaceOnce(branch, "tile.a < 0.2", "tile.a < 0.45");
    // The group 3 bindings and the maize functions beside the model's block, ahead of the shading.
    const std::string model = "    vec4 hide;\n} m;\n";
    ShaderCompose::replaceOnce(text, model, model + leaves::pieceOf(pieces, "declarations") + "\n");
    // The maize branch first, ahead of the twig cards, in both looks.
    ShaderCompose::replaceEvery(text, "else if ((K_TWIG && kind == 15) || (K_IMPOSTOR && kind == 18)) {", branch);
    const std::string overlay = "    // map views: grade-coloured road and contour lines on the land";
    ShaderCompose::replaceOnce(text, overlay, leaves::pieceOf(pieces, "back light") + "\n" + overlay);
    const std::string grassSway = "    if (kind == 15 && extra.z > 0.5 && extra.w > 0.75) {";
    ShaderCompose::replaceOnce(text, grassSway, leaves::pieceOf(pieces, "sway") + "\n" + grassSway);
    // Only the fragment stage reads `v_extra`. The vertex stage takes its kind from `extra`, so it
    // still tells the materials apart and the sway tests on `kind` keep working.
    ShaderCompose::replaceEvery(text, "int kind = int(floor(v_extra.x + 0.5));", "int kind = 16;");
    return text;
}

std::unique_ptr<MaizeCards> MaizeCards::create(Device &device, MaizeCardMesh mesh, const std::string &spliced,
                                               const leaves::Target &target, const BindGroupLayout &globals,
                                               const BindGroupLayout &slot, const BindGroupLayout &foliage,
                                               bool nearOnly, bool far) {
    if (mesh.vertices.empty()) return nullptr;
    auto m = std::make_unique<MaizeCards>();
    m->layout = std::make_unique<BindGroupLayout>(
        device, "maize",
        std::vector<LayoutEntry> {{0, Binding::Texture, Fragment}, {1, Binding::Texture, Fragment}, {2, Binding::Sampler, Fragment}});
    std::vector<upload::TextureUpload::Entry> entries;
    entries.push_back(leaves::foliageTexture(device, "maize_row", image("maize_row"), false, foliage::TileGrid {8, 4}));
    entries.push_back(leaves::foliageTexture(device, "maize_plants", image("maize_plants"), false, foliage::TileGrid {4, 1}));
    m->sampler = std::make_unique<Sampler>(
        device, SamplerDesc {.repeat = true, .linear = true, .linearMip = true, .maxAnisotropy = 4, .clampV = true});
    // The group must be made before `entries` is moved from on the next step. The textures
    // themselves stay where they are, so the pointers taken here remain valid under their new
    // owner.
    m->group = std::make_unique<BindGroup>(device, "maize", *m->layout,
                                           std::vector<GroupEntry> {{.binding = 0, .texture = entries[0].texture.get()},
                                                                    {.binding = 1, .texture = entries[1].texture.get()},
                                                                    {.binding = 2, .sampler = m->sampler.get()}});
    m->textures = std::make_unique<upload::TextureUpload>(std::move(entries));
    m->pipelineLayout = std::make_unique<PipelineLayout>(
        device, "leaves", std::vector<const BindGroupLayout *> {&globals, &slot, &foliage, m->layout.get()});
    // `surfaceKindsOf` reads the mesh's vertices, so the pipeline has to come before
    // `triangleRuns`, which takes the mesh over.
    m->pipeline = leaves::leafPipeline(device, *m->pipelineLayout, text(spliced, target.samples > 1), target, "vs_packed",
                                       renderer::packedLayout(), renderer::surfaceKindsOf(mesh.vertices));
    leaves::TriangleRuns runs = leaves::triangleRuns("maize cards", std::move(mesh));
    if (runs.chunks.empty()) return m;
    if (far) {
        // The level is chosen chunk by chunk from the eye: runs of a few cards, not a field's worth.
        std::vector<mesh::Chunk> finer;
        // Cuts each chunk every 384 vertices: 900 vertices become runs of 384, 384 and 132. As 384
        // is a multiple of six, a cut falls between two cards whenever the chunk starts on a card.
        for (const mesh::Chunk &c : runs.chunks)
            for (uint32_t at = 0; at < c.vertexCount; at += kSwitchedRun * 3) {
                const uint32_t first = c.firstVertex + at, end = c.firstVertex + std::min(c.vertexCount, at + kSwitchedRun * 3);
                mesh::Chunk f = mesh::chunkOf(runs.vertices, first, end);
                // The box is taken from the cards at rest, so it grows by the largest sway on
                // every side; otherwise a card leaning into view could be culled.
                f.min = f.min - Vec3 {leaves::kMaxLeafSway, leaves::kMaxLeafSway, leaves::kMaxLeafSway};
                f.max = f.max + Vec3 {leaves::kMaxLeafSway, leaves::kMaxLeafSway, leaves::kMaxLeafSway};
                finer.push_back(f);
            }
        runs.chunks = std::move(finer);
        // The two levels part the field between them, never leaving a piece out.
        m->farParts = renderer::farLevelParts(
            device, "maize far cards", runs.vertices, runs.chunks,
            [](std::span<const mesh::Vertex> cards) { return farCards(cards); },
            renderer::kCardPartBytes);
    }
    // Comes after the far parts because it gives the chunk list away, and both levels must be
    // built from the same list.
    m->parts = renderer::parts(device, "maize cards", runs.vertices, std::move(runs.chunks), false, 0, renderer::kCardPartBytes);
    m->nearOnly = nearOnly;
    return m;
}

// Defined here, where the types the header only declares are complete, as the `unique_ptr` members
// need.
MaizeCards::~MaizeCards() = default;

// The result has one list per part of `level`, empty ones included, so callers can index both
// alike. Without a detail switch there is no eye to measure from: the near level shows whole and
// the far one not at all.
std::vector<std::vector<renderer::PartChunk>> MaizeCards::shown(const std::vector<renderer::Part> &level, bool far,
                                                                const renderer::DetailSwitch *detail) const {
    std::vector<std::vector<renderer::PartChunk>> out(level.size());
    const bool twoLevels = !farParts.empty() && detail;
    if (far && !twoLevels) return out;
    const float end = nearOnly && detail ? detail->distance : 3.4028235e38f;
    const float farFrom = twoLevels ? farCardsFrom(detail->renderScale) : 3.4028235e38f;
    for (size_t i = 0; i < level.size(); ++i)
        for (renderer::PartChunk c : level[i].chunks) {
            float distance = 0;
            if (detail) {
                const Vec3 &e = detail->eye;
                // The gap to the box along one axis, zero while the eye is between its sides. For
                // a box from x = 10 to 20, an eye at 4 gives 6, at 15 gives 0 and at 23 gives 3.
                const float dx = std::max({c.min.x - e.x, 0.0f, e.x - c.max.x});
                const float dy = std::max({c.min.y - e.y, 0.0f, e.y - c.max.y});
                const float dz = std::max({c.min.z - e.z, 0.0f, e.z - c.max.z});
                distance = std::sqrt(dx * dx + dy * dy + dz * dz);
            }
            // Both levels ask the same question of the same boxes, so a chunk shows in one level
            // at most. With the switch at 130 m and an end of 300 m, 129 m is near, 130 m far and
            // 300 m neither; with an end of 100 m the far level never shows.
            if (cardLevel(distance, farFrom, end) != (far ? CardLevel::Far : CardLevel::Near)) continue;
            // The distance has been settled above, so the copy is marked to pass the detail test
            // in `visibleRuns`; the stored chunk keeps its own mark.
            c.detail = mesh::kAnyDistance;
            out[i].push_back(c);
        }
    return out;
}

// Must select chunks just as `draw` does, or the count drifts from what is submitted. A range of
// 384 counts as 128 triangles.
uint64_t MaizeCards::drawnTriangles(const renderer::Planes &planes, const renderer::DetailSwitch *detail) const {
    uint64_t n = 0;
    for (const bool far : {false, true})
        for (const auto &chunks : shown(far ? farParts : parts, far, detail))
            for (const auto &run : renderer::visibleRuns(chunks, planes, nullptr, detail)) n += (run.range.end - run.range.start) / 3;
    return n;
}

void MaizeCards::draw(RenderPass &pass, const renderer::Planes &planes, const BindGroup &globals, const BindGroup &models,
                      uint32_t modelSlotOffset, const BindGroup &foliage, const renderer::DetailSwitch *detail) const {
    // Set at the first part with something visible, in either level, so the state is bound at most
    // once per call.
    bool bound = false;
    for (const bool far : {false, true}) {
        const std::vector<renderer::Part> &level = far ? farParts : parts;
        const auto chunks = shown(level, far, detail);
        for (size_t i = 0; i < level.size(); ++i) {
            std::vector<renderer::Range> ranges;
            for (const auto &run : renderer::visibleRuns(chunks[i], planes, nullptr, detail)) ranges.push_back(run.range);
            if (ranges.empty()) continue;
            if (!bound) {
                pass.setPipeline(*pipeline);
                pass.setBindGroup(0, globals);
                pass.setBindGroup(1, models, {modelSlotOffset});
                pass.setBindGroup(2, foliage);
                pass.setBindGroup(3, *group);
                bound = true;
            }
            level[i].mesh.draw(pass, ranges);
        }
    }
}

} // namespace vw::maize
