/*
 * Paints grass tufts into an atlas on the CPU, creates the GPU objects that sample it, and edits
 * the world shader text so that twig cards are cut out of it. The constructor encodes the atlas's
 * mip levels, hands them with their texture to `textures`, and builds a bind group that points at
 * that texture. `splice` must run before `pipeline`, which compiles the text as it gets it. The
 * two share the sample count: it picks the alpha cut in one and the pipeline's samples in the
 * other. Set 2 in the spliced declarations has to match the place of the foliage layout in the
 * pipeline layout.
 */
#include "stubs/LeafPassStandIn.h"
#include "core/base/UnitHash.h"

#include <cmath>

#include "core/base/Fault.h"
#include "gpu/BindGroup.h"
#include "gpu/Device.h"
#include "gpu/Sampler.h"
#include "gpu/ShaderCompiler.h"
#include "gpu/Texture.h"
#include "textures/Codec.h"
#include "textures/Foliage.h"
#include "textures/TextureCompression.h"
#include "textures/TextureUpload.h"

namespace vw::stubs {

namespace {

constexpr uint32_t kAtlas = 512, kTile = kAtlas / 8;

// Changes the first match only. A missing anchor is a fault, so a reworded world shader stops here
// instead of silently losing its leaf code.
void replaceOnce(std::string &text, std::string_view from, std::string_view to) {
    size_t at = text.find(from);
    if (at == std::string::npos) VW_FAULT("shader replacement matched nothing: " + std::string(from));
    text.replace(at, from.size(), to);
}


} // namespace

std::vector<uint8_t> LeafPassStandIn::atlasTexels() {
    std::vector<uint8_t> px(size_t(kAtlas) * kAtlas * 4);
    // Transparent texels carry a mid green so the mips do not darken the blades' edges.
    for (size_t i = 0; i < px.size(); i += 4) px[i] = 86, px[i + 1] = 118, px[i + 2] = 44, px[i + 3] = 0;
    for (uint32_t k = 0; k < 8; ++k) {
        // Fills a 4 × 2 block of tiles as two 2 × 2 groups: k = 5 gives column 4 + 2 + 1 = 7 and
        // row 6 + 1 / 2 = 6, so its texels start at (448, 384).
        const uint32_t col = 4 + 2 * (k / 4) + k % 2, row = 6 + (k % 4) / 2;
        const uint32_t x0 = col * kTile, y0 = row * kTile;
        // Blades rooted along the tile's foot, each a tapering stroke that leans and curves.
        for (uint32_t b = 0; b < 26; ++b) {
            // Each blade draws six hashes, seed to seed + 5, and seeds lie 7 apart, so no two
            // blades share one. The last blade of a tile ends at k * 1000 + 181, well short of the
            // next tile's seeds.
            const uint32_t seed = k * 1000 + b * 7 + 1;
            const float root = 0.12f + 0.76f * unitHash(seed);
            const float height = 0.45f + 0.5f * unitHash(seed + 1);
            const float lean = (unitHash(seed + 2) - 0.5f) * 0.5f;
            const float width = 0.018f + 0.02f * unitHash(seed + 3);
            const float shade = 0.75f + 0.35f * unitHash(seed + 4);
            const float yellow = unitHash(seed + 5);
            for (uint32_t y = 0; y < kTile; ++y) {
                const float t = 1.0f - (float(y) + 0.5f) / float(kTile); // 0 at the foot, 1 at the top
                if (t > height) continue;
                const float along = t / height;
                // The lean grows with the square of the way up, so a blade leaves its root upright
                // and bends most at the tip, while its half width shrinks to zero there.
                const float cx = root + lean * along * along;
                const float half = width * (1.0f - along);
                // The loop stays inside the tile, so a blade that leans past the edge is cut off
                // there and doesn't spill into the neighbouring tile.
                for (uint32_t x = 0; x < kTile; ++x) {
                    const float u = (float(x) + 0.5f) / float(kTile);
                    if (std::fabs(u - cx) > half) continue;
                    uint8_t *p = &px[(size_t(y0 + y) * kAtlas + x0 + x) * 4];
                    // Blades run from 0.7 of their shade at the foot to 1.15 at the tip. Where
                    // blades overlap, the later one overwrites the earlier.
                    const float light = shade * (0.7f + 0.45f * along);
                    p[0] = uint8_t(std::min(255.0f, (70 + 60 * yellow) * light));
                    p[1] = uint8_t(std::min(255.0f, (128 + 30 * yellow) * light));
                    p[2] = uint8_t(std::min(255.0f, 40 * light));
                    p[3] = 255;
                }
            }
        }
    }
    return px;
}

LeafPassStandIn::LeafPassStandIn(gpu::Device &dev, const gpu::BindGroupLayout &globals, const gpu::BindGroupLayout &slot,
                                 VkFormat fmt, uint32_t s, bool d)
    : device(dev), format(fmt), samples(s), dark(d) {
    using namespace vw::gpu;
    foliageLayout = std::make_unique<BindGroupLayout>(
        dev, "foliage",
        std::vector<LayoutEntry>{{0, Binding::Texture, Fragment}, {1, Binding::Texture, Fragment}, {2, Binding::Sampler, Fragment}});
    // The order gives the set numbers: globals 0, slot 1, foliage 2. `splice` writes set 1 and set
    // 2 into the shader text, so a change here needs one there.
    layout = std::make_unique<PipelineLayout>(dev, "leaves", std::vector<const BindGroupLayout *>{&globals, &slot, foliageLayout.get()});
    sampler = std::make_unique<Sampler>(dev, SamplerDesc{.repeat = false, .linear = true, .linearMip = true, .maxAnisotropy = 4});
    const texcomp::Codec codec = texcomp::codec(dev.features());
    // Encoding comes before the texture is created because the number of levels sets the texture's
    // mip count, which must be read before `levels` is moved away below.
    std::vector<texcomp::Level> levels =
        texcomp::encode(codec, false, foliage::mips(kAtlas, kAtlas, atlasTexels(), foliage::TileGrid{8, 8}));
    auto atlas = std::make_unique<Texture>(dev, "foliage", kAtlas, kAtlas, texcomp::textureFormat(codec, false), 1,
                                           TextureBinding | TextureCopyDst, uint32_t(levels.size()));
    normal = std::make_unique<Texture>(dev, "foliage", 1, 1, VK_FORMAT_R8G8B8A8_UNORM, 1, TextureBinding | TextureCopyDst);
    // Bytes 128, 128, 255 decode to about (0, 0, 1), a normal that leaves the surface's own
    // direction unchanged.
    const uint8_t flat[4] = {128, 128, 255, 255};
    dev.writeTexture(*normal, flat, 4);
    // The raw pointer is taken before the move: afterwards `atlas` is null, while the texture
    // itself keeps its address and the bind group can still refer to it.
    const Texture *atlasView = atlas.get();
    std::vector<upload::TextureUpload::Entry> entries;
    entries.push_back({"leaves", std::move(atlas), std::move(levels)});
    textures = std::make_unique<upload::TextureUpload>(std::move(entries));
    group = std::make_unique<BindGroup>(dev, "foliage", *foliageLayout,
                                        std::vector<GroupEntry>{{.binding = 0, .texture = atlasView},
                                                                {.binding = 1, .texture = normal.get()},
                                                                {.binding = 2, .sampler = sampler.get()}});
}

// Defaulted here because the header only forward-declares the types its unique_ptrs hold, and
// deleting them needs the full types.
LeafPassStandIn::~LeafPassStandIn() = default;

// The edits need their anchors verbatim in the text. An anchor that is to stay, such as the
// ModelBlock line, is repeated at the end or start of its replacement, while the two LEAF markers
// are used up.
std::string LeafPassStandIn::splice(std::string text) const {
    replaceOnce(text, "layout(std140, set = 1, binding = 0) uniform ModelBlock {",
                "layout(set = 2, binding = 0) uniform texture2D leaf_color;\n"
                "layout(set = 2, binding = 1) uniform texture2D leaf_normal;\n"
                "layout(set = 2, binding = 2) uniform sampler foliage_sampler;\n"
                "layout(std140, set = 1, binding = 0) uniform ModelBlock {");
    // Atlas derivatives in uniform control flow, before any branch.
    replaceOnce(text, "vec3 n = normalize(v_normal);",
                "vec3 n = normalize(v_normal);\n    vec2 leaf_dx = dFdx(v_extra.zw), leaf_dy = dFdy(v_extra.zw);");
    // With multisampling the cut is lower, so more of a blade's soft edge survives than with a
    // single sample.
    const char *cut = samples > 1 ? "0.2" : "0.45";
    // The code begins with `else`, so the marker has to follow an if block directly. Scaling the
    // derivatives by 0.7 shifts the mip choice by log2(0.7), about half a level toward the sharper
    // side.
    replaceOnce(text, "/*LEAF_BRANCH*/",
                std::string("else if (kind == 15 || kind == 18) {\n"
                            "        vec4 t = textureGrad(sampler2D(leaf_color, foliage_sampler), v_extra.zw, leaf_dx * 0.7, leaf_dy * 0.7);\n"
                            "        if (t.a < ") + cut + ") discard;\n"
                            "        albedo = t.rgb * v_color;\n"
                            "        baked = v_extra.y;\n"
                            "    }");
    // Texture coordinates above 0.5 and 0.75 select the grass tiles, so cards from other tiles
    // stand still. `tip` is 0 at a tile's foot and 1 at its top: extra.w = 0.9375 gives fract(7.5)
    // = 0.5, half the swing. A foot exactly on the tile border would wrap to 1 and swing fully, so
    // it has to lie just inside.
    replaceOnce(text, "/*LEAF_SWAY*/",
                "if (abs(extra.x - 15.0) < 0.5 && extra.z > 0.5 && extra.w > 0.75) {\n"
                "        float t = g.params.x;\n"
                "        float tip = 1.0 - fract(8.0 * extra.w);\n"
                "        float phase = dot(world.xz, vec2(0.37, 0.29));\n"
                "        float bend = (0.05 + 0.04 * sin(0.9 * t + 0.4 * phase)) * sin(2.1 * t + phase) * tip;\n"
                "        world += vec3(bend, 0.0, 0.7 * bend);\n"
                "    }");
    return text;
}

std::unique_ptr<gpu::RenderPipeline> LeafPassStandIn::pipeline(const std::string &text, const char *vertexEntry,
                                                               std::vector<gpu::VertexBufferLayout> buffers) const {
    gpu::RenderPipelineDesc d;
    d.label = "leaves";
    d.layout = layout.get();
    // Both stages are compiled from the same text and differ only in their entry point; the dark
    // look swaps the fragment entry alone.
    d.vertexSpirv = gpu::ShaderCompiler::compile(text, gpu::Stage::Vertex, vertexEntry);
    d.fragmentSpirv = gpu::ShaderCompiler::compile(text, gpu::Stage::Fragment, dark ? "fs_dusk" : "fs");
    d.buffers = std::move(buffers);
    d.colorFormat = format;
    d.depth = gpu::DepthMode::Write;
    d.samples = samples;
    if (dark) d.roadPaths = false;
    return std::make_unique<gpu::RenderPipeline>(device, d);
}

} // namespace vw::stubs
