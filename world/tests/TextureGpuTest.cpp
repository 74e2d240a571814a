// Compressed and plain textures through the upload on the device, read back by sampling each
// level with texelFetch: BC7 levels must read as our decoder reads them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "gpu/BindGroup.h"
#include "gpu/Buffer.h"
#include "gpu/CommandEncoder.h"
#include "gpu/RenderPipeline.h"
#include "gpu/ShaderCompiler.h"
#include "gpu/Texture.h"
#include "support/GpuTestSupport.h"
#include "textures/Bc7Decoder.h"
#include "textures/Codec.h"
#include "textures/Foliage.h"
#include "textures/RiderTextures.h"
#include "textures/TestImages.h"
#include "textures/TextureCompression.h"
#include "textures/TextureUpload.h"

namespace vw {
namespace {

using testing::GpuTest;
using texcomp::Level;
using texcomp::testimages::Kind;

// The vertex stage builds one triangle from the vertex index alone: indices 0, 1 and 2 give p =
// (0,0), (2,0) and (0,2), so positions (-1,-1), (3,-1) and (-1,3), which cover the whole target
// without a vertex buffer. gl_FragCoord lies at pixel centres, so 5.5 truncates to 5 and each
// pixel fetches the texel of its own coordinates, unfiltered. The two fragment entries differ in
// the type of binding 0, since a view of several layers needs an array texture.
constexpr const char *kProbe = R"(
#ifdef VW_STAGE_VERTEX
void vs() {
    vec2 p = vec2((gl_VertexIndex << 1) & 2, gl_VertexIndex & 2);
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
#endif
#ifdef VW_STAGE_FRAGMENT
#ifdef VW_ENTRY_fs_array
layout(set = 0, binding = 0) uniform texture2DArray tex;
#else
layout(set = 0, binding = 0) uniform texture2D tex;
#endif
layout(set = 0, binding = 1) uniform Probe { ivec4 at; } probe; // x mip level, y layer
layout(location = 0) out vec4 o_color;
#ifdef VW_ENTRY_fs_array
void fs_array() { o_color = texelFetch(tex, ivec3(ivec2(gl_FragCoord.xy), probe.at.y), probe.at.x); }
#else
void fs() { o_color = texelFetch(tex, ivec2(gl_FragCoord.xy), probe.at.x); }
#endif
#endif
)";

// Fixture for a round trip: a test makes an empty texture with texture(), hands it to
// TextureUpload to be filled, then draws it with sample() and compares the bytes with those it
// uploaded or decoded on the CPU.
class TextureGpuTest : public GpuTest {
protected:
    // The texels of one mip level and layer, as the device samples them.
    std::vector<uint8_t> sample(gpu::Texture &texture, uint32_t mip, uint32_t layer = 0) {
        auto &d = device();
        // Each level halves and rounds down, but never below one texel: 36 × 20 at level 2 is 9 ×
        // 5.
        const uint32_t w = std::max(texture.width() >> mip, 1u), h = std::max(texture.height() >> mip, 1u);
        const bool array = texture.layers() > 1;
        // The binding numbers and kinds must agree with set 0 in kProbe: the texture at 0, the
        // uniform at 1.
        gpu::BindGroupLayout bgl(d, "probe", {{0, gpu::Binding::Texture, gpu::Fragment}, {1, gpu::Binding::Uniform, gpu::Fragment}});
        gpu::PipelineLayout layout(d, "probe", {&bgl});
        gpu::RenderPipelineDesc desc;
        desc.label = "probe";
        desc.layout = &layout;
        desc.vertexSpirv = gpu::ShaderCompiler::compile(kProbe, gpu::Stage::Vertex, "vs");
        desc.fragmentSpirv = gpu::ShaderCompiler::compile(kProbe, gpu::Stage::Fragment, array ? "fs_array" : "fs");
        // A target without sRGB encoding stores what the shader reads. For UNORM textures that
        // gives back the stored bytes; an sRGB texture would come back as linear values, so its
        // bytes cannot be compared this way.
        desc.colorFormat = VK_FORMAT_R8G8B8A8_UNORM;
        gpu::RenderPipeline pipeline(d, desc);
        gpu::Buffer params(d, "probe params", 16, gpu::BufferUniform | gpu::BufferCopyDst, true);
        // Laid out as the shader's ivec4: level in x, layer in y, the rest padding to 16 bytes.
        const int32_t at[4] = {int32_t(mip), int32_t(layer), 0, 0};
        std::memcpy(params.mapped(), at, sizeof at);
        gpu::BindGroup group(d, "probe", bgl, {{0, nullptr, 0, 0, &texture}, {1, &params, 0, 16}});
        gpu::Texture target(d, "probe target", w, h, VK_FORMAT_R8G8B8A8_UNORM, 1,
                            gpu::TextureRenderAttachment | gpu::TextureCopySrc);
        gpu::Buffer readback(d, "probe readback", uint64_t(w) * h * 4, gpu::BufferMapRead | gpu::BufferCopyDst, true);
        gpu::CommandEncoder encoder(d, "probe");
        {
            auto pass = encoder.beginRenderPass("probe", {gpu::ColorAttachment {&target, nullptr, std::array<float, 4> {0, 0, 0, 0}}},
                                                std::nullopt);
            pass.setPipeline(pipeline);
            pass.setBindGroup(0, group);
            pass.draw(3);
            pass.end();
        }
        // Rows of w * 4 bytes have no padding, so the result can be compared directly with a
        // level's own bytes.
        encoder.copyTextureToBuffer(target, readback, w * 4);
        encoder.submit();
        // The mapped memory holds the texels only once the device has finished. The wait also lets
        // the pipeline, group and buffers of this call be destroyed on return while nothing uses
        // them.
        d.waitIdle();
        const auto *p = static_cast<const uint8_t *>(readback.mapped());
        return std::vector<uint8_t>(p, p + size_t(w) * h * 4);
    }

    // Both usages are needed: the copy destination for the upload, the binding for sample().
    std::unique_ptr<gpu::Texture> texture(const char *label, uint32_t w, uint32_t h, VkFormat format, uint32_t mips,
                                          uint32_t layers = 1) {
        return std::make_unique<gpu::Texture>(device(), label, w, h, format, 1, gpu::TextureBinding | gpu::TextureCopyDst,
                                              mips, layers);
    }
};

// The greatest difference of any byte. Lists of unequal length give 255, the largest possible, so
// an empty or short readback cannot pass for a match.
int worstDelta(const std::vector<uint8_t> &a, const std::vector<uint8_t> &b) {
    int worst = a.size() == b.size() ? 0 : 255;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
}

TEST_F(TextureGpuTest, Bc7LevelsSampleAsOurDecoderReadsThem) {
    // Without the feature a BC7 texture cannot be made on this device, so the test stops before
    // creating one.
    if (!device().features().bc) GTEST_SKIP() << "the device has no BC formats";
    // 36 × 20, 18 × 10 and 9 × 5: the chain stops before 4 × 2, and the last level ends mid-block.
    auto chain = foliage::mips(36, 20, texcomp::testimages::make(Kind::Foliage, 36, 20, 9), foliage::TileGrid {3, 2});
    auto levels = texcomp::encode(texcomp::Codec::Bc, true, chain);
    ASSERT_EQ(levels.size(), 3u);
    std::vector<std::vector<uint8_t>> expected;
    for (const auto &l : levels) {
        expected.emplace_back();
        ASSERT_TRUE(texcomp::Bc7Decoder::decodeImage(l.bytes.data(), l.width, l.height, expected.back()));
    }
    std::vector<upload::TextureUpload::Entry> entries;
    entries.push_back({"leaves", texture("leaves", 36, 20, VK_FORMAT_BC7_UNORM_BLOCK, 3), levels});
    upload::TextureUpload up(std::move(entries));
    up.upload(device());
    EXPECT_EQ(up.pendingLevels(), 0u);
    // No tolerance is needed: BC7 decoding is exact to the bit, and an 8-bit UNORM value survives
    // the way through the shader's floats.
    for (uint32_t k = 0; k < 3; ++k) EXPECT_EQ(worstDelta(sample(up.texture(0), k), expected[k]), 0) << "level " << k;
    auto r = up.reports();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].label, "leaves");
    EXPECT_EQ(r[0].mipLevels, 3u);
    // Blocks of 4 × 4 texels, partial ones counted whole, at 16 bytes each: 9 × 5, 5 × 3 and 3 × 2
    // make 66 blocks, 1056 bytes.
    EXPECT_EQ(r[0].bytes, uint64_t(9 * 5 + 5 * 3 + 3 * 2) * 16);
}

TEST_F(TextureGpuTest, OneBlockLevelAndSrgbTexturesUpload) {
    if (!device().features().bc) GTEST_SKIP() << "the device has no BC formats";
    // Smaller than a block on both sides, yet stored as one whole block; the decoder and sample()
    // both return just its 2 × 2 texels.
    Level tiny {2, 2, texcomp::testimages::make(Kind::Gradient, 2, 2)};
    auto levels = texcomp::encode(texcomp::Codec::Bc, true, {tiny});
    std::vector<uint8_t> expected;
    ASSERT_TRUE(texcomp::Bc7Decoder::decodeImage(levels[0].bytes.data(), 2, 2, expected));
    std::vector<upload::TextureUpload::Entry> entries;
    entries.push_back({"tiny", texture("tiny", 2, 2, VK_FORMAT_BC7_UNORM_BLOCK, 1), levels});
    // Only uploaded, not compared, beside the tiny texture in the same batch.
    entries.push_back({"colour", texture("colour", 8, 8, VK_FORMAT_BC7_SRGB_BLOCK, 2),
                       texcomp::encode(texcomp::Codec::Bc, false, foliage::mips(8, 8, texcomp::testimages::make(Kind::CutOut, 8, 8), std::nullopt))});
    upload::TextureUpload up(std::move(entries));
    up.upload(device());
    EXPECT_EQ(worstDelta(sample(up.texture(0), 0), expected), 0);
}

TEST_F(TextureGpuTest, PlainLevelsLayersAndLargeLevelsArriveWhole) {
    // Two layers of 3 × 2; a 1200 × 1000 level, larger than one staging copy; and a texture of four
    // mip levels given only two, whose last levels stay unwritten.
    Level layered {3, 2, texcomp::testimages::make(Kind::Noise, 3, 4, 2)};
    // 4,800,000 bytes in one level.
    Level large {1200, 1000, texcomp::testimages::make(Kind::Noise, 1200, 1000, 4)};
    auto partial = foliage::mips(16, 16, texcomp::testimages::make(Kind::Gradient, 16, 16), std::nullopt);
    partial.resize(2);
    std::vector<upload::TextureUpload::Entry> entries;
    // One Level carries both layers one after the other: its size names a single layer of 3 × 2,
    // while its bytes come from a 3 × 4 image. Each layer takes 3 * 2 * 4 = 24 of the 48 bytes,
    // which is where the comparison below splits them.
    entries.push_back({"layered", texture("layered", 3, 2, VK_FORMAT_R8G8B8A8_UNORM, 1, 2), {layered}});
    entries.push_back({"large", texture("large", 1200, 1000, VK_FORMAT_R8G8B8A8_UNORM, 1), {large}});
    entries.push_back({"partial", texture("partial", 16, 16, VK_FORMAT_R8G8B8A8_UNORM, 4), partial});
    upload::TextureUpload up(std::move(entries));
    up.upload(device());
    auto l0 = sample(up.texture(0), 0, 0), l1 = sample(up.texture(0), 0, 1);
    EXPECT_EQ(l0, std::vector<uint8_t>(layered.bytes.begin(), layered.bytes.begin() + 24));
    EXPECT_EQ(l1, std::vector<uint8_t>(layered.bytes.begin() + 24, layered.bytes.end()));
    EXPECT_EQ(worstDelta(sample(up.texture(1), 0), large.bytes), 0);
    // Only a level that was given is read; levels 2 and 3 have no defined contents.
    EXPECT_EQ(worstDelta(sample(up.texture(2), 1), partial[1].bytes), 0);
}

TEST_F(TextureGpuTest, QueueWritesLargerThanTheStagingRingArriveWholeAmongSmallOnes) {
    // Six megabytes (more than the ring holds) between two small writes to the same buffer, in one
    // submission: each lands where it was written, in the order written.
    const uint64_t size = 6ull << 20;
    std::vector<uint8_t> big(size), small(4096, 0x5a);
    // Takes bits 24 to 31 of the product, so neighbouring bytes differ widely (0, 158, 60 for the
    // first three) and a piece that lands at the wrong offset shows up.
    for (size_t i = 0; i < big.size(); ++i) big[i] = uint8_t(i * 2654435761u >> 24);
    gpu::Buffer target(device(), "large write", size, gpu::BufferCopySrc | gpu::BufferCopyDst, false);
    gpu::Buffer readback(device(), "large write readback", size, gpu::BufferMapRead | gpu::BufferCopyDst, true);
    // Overwritten in full by the next write: if the order were lost, the first 4096 bytes would
    // read 0x5a and the first comparison below would fail.
    device().writeBuffer(target, 0, small.data(), small.size());
    device().writeBuffer(target, 0, big.data(), big.size());
    // Overlaps the tail of the large write, so it must land after the last of its pieces.
    device().writeBuffer(target, size - small.size(), small.data(), small.size());
    gpu::CommandEncoder enc(device(), "large write copy");
    enc.copyBuffer(target, 0, readback, 0, size);
    enc.submit();
    device().waitIdle();
    const auto *got = static_cast<const uint8_t *>(readback.mapped());
    EXPECT_EQ(std::memcmp(got, big.data(), size - small.size()), 0);
    EXPECT_EQ(std::memcmp(got + size - small.size(), small.data(), small.size()), 0);
}

TEST_F(TextureGpuTest, AWrongLevelIsReportedAndTheNextStillWritten) {
    std::vector<std::string> errors;
    Level good {4, 4, std::vector<uint8_t>(64, 7)};
    std::vector<upload::TextureUpload::Entry> entries;
    // A 4 × 4 RGBA level needs 4 * 4 * 4 = 64 bytes; this one is 4 short. It comes first so that
    // the good entry after it proves the upload goes on.
    entries.push_back({"short", texture("short", 4, 4, VK_FORMAT_R8G8B8A8_UNORM, 1), {Level {4, 4, std::vector<uint8_t>(60)}}});
    entries.push_back({"good", texture("good", 4, 4, VK_FORMAT_R8G8B8A8_UNORM, 1), {good}});
    upload::TextureUpload up(std::move(entries), [&](const std::string &e) { errors.push_back(e); });
    up.upload(device());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "short: level 0 holds 60 bytes, not 64");
    EXPECT_EQ(sample(up.texture(1), 0), good.bytes);
    // A second upload writes nothing and reports nothing.
    up.upload(device());
    EXPECT_EQ(errors.size(), 1u);
    // Keep the never-written texture out of sampling: only its report is read.
    EXPECT_EQ(up.reports()[0].bytes, 64u);
}

TEST_F(TextureGpuTest, RiderArraysCompressWhenTheirSideAllowsIt) {
    // Six layers each: at 8 the device's codec with levels 8 and 4; at 6 plain RGBA down to 1.
    rider_textures::LayerImages painted;
    painted.diffuse = rider_textures::RiderImage {texcomp::testimages::make(Kind::CutOut, 16, 8), 16, 8};
    // The device's own codec (plain texels on a CPU device), then BC7 asked for where it is offered.
    for (const char *codec : {"", "bc"})
        for (uint32_t side : {8u, 6u}) {
            // The variable holds for the whole process, so the default case clears it rather than
            // relying on how it was left.
            if (*codec) setenv("VW_TEXTURE_CODEC", codec, 1);
            else unsetenv("VW_TEXTURE_CODEC");
            std::vector<std::vector<uint8_t>> diffuse, maps;
            for (int layer = 0; layer < 6; ++layer) {
                // The conditional yields a temporary in either case, and the const reference keeps
                // it alive to the end of this pass of the loop. Layers 1 to 5 are empty.
                const auto &images = layer == 0 ? painted : rider_textures::LayerImages {};
                diffuse.push_back(rider_textures::diffuseLayer(images, side));
                maps.push_back(rider_textures::mapsLayer(images, side));
            }
            std::vector<upload::TextureUpload::Entry> entries;
            entries.push_back(rider_textures::texture(device(), side, diffuse, false, "rider_diffuse"));
            entries.push_back(rider_textures::texture(device(), side, maps, true, "rider_maps"));
            upload::TextureUpload up(std::move(entries));
            up.upload(device());
            // Asked while the variable is still set, so that the expectation follows the same
            // choice as the textures made above. A side of 6 is no multiple of the 4-texel block
            // and stays plain.
            const bool compressed = side % 4 == 0 && texcomp::codec(device().features()) == texcomp::Codec::Bc;
            // Cleared before the first ASSERT, which would leave the test at once and let the
            // setting reach later tests.
            unsetenv("VW_TEXTURE_CODEC");
            auto r = up.reports();
            ASSERT_EQ(r.size(), 2u);
            EXPECT_EQ(r[0].label, "rider_diffuse");
            EXPECT_EQ(r[1].label, "rider_maps");
            EXPECT_EQ(r[0].format, compressed ? VK_FORMAT_BC7_SRGB_BLOCK : VK_FORMAT_R8G8B8A8_SRGB) << side << codec;
            EXPECT_EQ(r[1].format, compressed ? VK_FORMAT_BC7_UNORM_BLOCK : VK_FORMAT_R8G8B8A8_UNORM) << side << codec;
            // Compressed, side 8 has levels 8 and 4; plain, side 8 has 8, 4, 2 and 1, and side 6
            // has 6, 3 and 1.
            EXPECT_EQ(r[0].mipLevels, compressed ? 2u : side == 8 ? 4u
                                                                  : 3u)
                << side << codec;
            EXPECT_EQ(up.texture(1).layers(), 6u);
            // A layer without maps reads the defaults, whatever the codec made of them.
            auto texels = sample(up.texture(1), 0, 5);
            // The default texel is (255, 128, 0, 128). BC7 is lossy, so each channel may be off by
            // up to 2.
            for (size_t i = 0; i < texels.size(); i += 4) {
                EXPECT_NEAR(texels[i], 255, 2);
                EXPECT_NEAR(texels[i + 1], 128, 2);
                EXPECT_NEAR(texels[i + 2], 0, 2);
                EXPECT_NEAR(texels[i + 3], 128, 2);
            }
        }
}

} // namespace
} // namespace vw
