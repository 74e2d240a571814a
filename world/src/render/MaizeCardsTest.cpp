#include "render/MaizeCards.h"

#include <gtest/gtest.h>

#include "gpu/ShaderCompiler.h"
#include "render/LeafSplice.h"
#include "render/ShaderCompose.h"
#include "textures/Foliage.h"

namespace vw::maize {
namespace {

bool has(const std::string &text, std::string_view part) { return text.find(part) != std::string::npos; }

size_t count(const std::string &text, std::string_view part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

TEST(MaizeCards, TextMakesEveryFragmentMaizeWithItsCutOutAndCompiles) {
    struct Case {
        bool mask;
        const char *cut;
    };
    const std::string world = renderer::ShaderCompose::compose(renderer::Module::World);
    for (const Case c : {Case {false, "0.45"}, Case {true, "0.2"}}) {
        SCOPED_TRACE(c.mask ? "multisampled" : "single sample");
        const std::string leaves = leaves::splice(world, false, c.mask);
        const std::string text = MaizeCards::text(leaves, c.mask);
        EXPECT_TRUE(has(text, std::string("if (tile.a < ") + c.cut + ") discard;"));
        // The fragment's material is fixed; the vertex stage still reads its own.
        EXPECT_FALSE(has(text, "int kind = int(floor(v_extra.x + 0.5));"));
        EXPECT_EQ(count(text, "int kind = 16;"), count(leaves, "int kind = int(floor(v_extra.x + 0.5));"));
        EXPECT_TRUE(has(text, "int kind = int(floor(extra.x + 0.5));"));
        // The maize branch comes ahead of the twig cards' wherever they are.
        EXPECT_EQ(count(text, "else if (kind == 16) {"), count(leaves, "else if ((K_TWIG && kind == 15) || (K_IMPOSTOR && kind == 18)) {"));
        EXPECT_LT(text.find("else if (kind == 16) {"), text.find("else if ((K_TWIG && kind == 15) || (K_IMPOSTOR && kind == 18)) {"));
        // Declarations before their use; the back light ahead of the map views; the maize sway
        // ahead of the grass sway.
        EXPECT_LT(text.find("uniform texture2D maize_row;"), text.find("vec4 maize_card("));
        EXPECT_LT(text.find("vec4 maize_far("), text.find("vec4 shade_any(bool dusk)"));
        EXPECT_LT(text.find("// Sun through the leaves from behind the card."), text.find("    // map views: grade-coloured road"));
        EXPECT_LT(text.find("float up = clamp((extra.w - 1.0) / 2.3, 0.0, 1.0);"),
                  text.find("if (kind == 15 && extra.z > 0.5 && extra.w > 0.75) {"));
        for (const char *entry : {"fs", "fs_dusk"}) EXPECT_FALSE(gpu::ShaderCompiler::compile(text, gpu::Stage::Fragment, entry).empty());
        EXPECT_FALSE(gpu::ShaderCompiler::compile(text, gpu::Stage::Vertex, "vs_packed").empty());
    }
}

TEST(MaizeCards, ImagesHoldARepeatingRowAndFourSeparatePlants) {
    for (const char *name : {"maize_row", "maize_plants"}) {
        SCOPED_TRACE(name);
        const auto png = MaizeCards::image(name);
        const foliage::Image image = foliage::decode(png.data(), png.size());
        ASSERT_EQ(image.width, 2048u);
        ASSERT_EQ(image.height, 1024u);
        auto alpha = [&](uint32_t x, uint32_t y) { return int(image.rgba[(size_t(y) * image.width + x) * 4 + 3]); };
        const bool row = std::string_view(name) == "maize_row";
        for (uint32_t tile = 0; tile < (row ? 1u : 4u); ++tile) {
            const uint32_t x0 = row ? 0 : tile * 512, x1 = row ? 2048 : x0 + 512;
            size_t kept = 0;
            for (uint32_t y = 0; y < 1024; ++y)
                for (uint32_t x = x0; x < x1; ++x) kept += alpha(x, y) >= 115;
            const double share = double(kept) / (double(x1 - x0) * 1024);
            // Leaves with gaps between them; the tassels reach the top rows, the stalks the bottom.
            EXPECT_GT(share, 0.1) << tile;
            EXPECT_LT(share, 0.8) << tile;
        }
        // Top and bottom rows: mostly air above the tassels, stalks in the ground.
        size_t top = 0, foot = 0;
        for (uint32_t x = 0; x < 2048; ++x) top += alpha(x, 0) > 0, foot += alpha(x, 1023) > 0;
        EXPECT_LT(top, 2048u / 10);
        EXPECT_GT(foot, 0u);
        if (row) {
            // The row repeats: its first and last columns join without a seam.
            int seam = 0, inside = 0;
            for (uint32_t y = 0; y < 1024; ++y) {
                seam += std::abs(alpha(0, y) - alpha(2047, y));
                inside += std::abs(alpha(1000, y) - alpha(1001, y));
            }
            EXPECT_LT(seam, 3 * inside + 1024 * 8);
        } else {
            // No plant reaches into its neighbour's quarter.
            for (uint32_t edge : {511u, 512u, 1023u, 1024u, 1535u, 1536u})
                for (uint32_t y = 0; y < 1024; ++y) ASSERT_EQ(alpha(edge, y), 0) << edge << "," << y;
        }
    }
}

} // namespace
} // namespace vw::maize
