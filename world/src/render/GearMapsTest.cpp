/*
 * Checks the built-in gear maps in three stages: the PNG bytes, their decoding into RGBA layers,
 * and the finished texture set that prepare returns. The two tests that call prepare declare a
 * ScopedCacheDir first, because what they expect depends on a cache holding nothing from earlier
 * runs. Sets compare exactly, down to the bytes of each mip level.
 */
#include "render/GearMaps.h"

#include <gtest/gtest.h>

#include "core/base/Fault.h"
#include "gpu/ScopedCacheDir.h"
#include "textures/PngDecoder.h"

namespace vw::renderer::gear_maps {
namespace {

TEST(GearMaps, FiveSetsInTheirSizesAndColourTypes) {
    using texcomp::PngColour;
    const PngColour types[4] = {PngColour::Rgba, PngColour::Rgb, PngColour::Grey, PngColour::Grey};
    for (size_t set = 0; set < kSets; ++set)
        for (size_t k = 0; k < 4; ++k) {
            SCOPED_TRACE(testing::Message() << "set " << set << " image " << k);
            const auto &bytes = png(set, k);
            if (set == 3 && k == 3) {
                EXPECT_TRUE(bytes.empty()); // the crankset has no metal map
                continue;
            }
            auto r = texcomp::PngDecoder::read(bytes.data(), bytes.size());
            // Fatal, because std::get on the next line would throw if the read had given anything
            // but an image.
            ASSERT_TRUE(std::holds_alternative<texcomp::PngImage>(r));
            const auto &img = std::get<texcomp::PngImage>(r);
            EXPECT_EQ(img.colour, types[k]);
            EXPECT_EQ(img.width, 1024u);
            EXPECT_EQ(img.height, set == 2 ? 512u : 1024u);
        }
    // With five sets, index 5 is the first past the end and has to throw rather than give an empty
    // image.
    EXPECT_THROW(png(5, 0), std::exception);
}

TEST(GearMaps, DecodeToRgbaLayersWithTheGlassesEmpty) {
    const auto layers = decode();
    for (size_t i = 0; i < kSets; ++i) {
        SCOPED_TRACE(i);
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(layers[i].images[k].has_value(), !(i == 3 && k == 3));
        const auto &rough = *layers[i].images[2];
        // Fatal, so that the fixed indices below stay in range; the wheels give 1024 x 512 x 4 =
        // 2097152 bytes.
        ASSERT_EQ(rough.rgba.size(), size_t(rough.width) * rough.height * 4);
        // Grey g becomes (g, g, g, 255); RGB gains an opaque alpha.
        EXPECT_EQ(rough.rgba[0], rough.rgba[1]);
        EXPECT_EQ(rough.rgba[0], rough.rgba[2]);
        EXPECT_EQ(rough.rgba[3], 255);
        EXPECT_EQ(layers[i].images[1]->rgba[3], 255);
    }
    for (const auto &img : layers[5].images) EXPECT_FALSE(img.has_value());
}

// Level counts are compared before the levels themselves, so y[k] stays in range when the chains
// differ in length.
bool sameSet(const RiderTextureSet &a, const RiderTextureSet &b) {
    auto sameLevels = [](const std::vector<texcomp::Level> &x, const std::vector<texcomp::Level> &y) {
        if (x.size() != y.size()) return false;
        for (size_t k = 0; k < x.size(); ++k)
            if (x[k].width != y[k].width || x[k].height != y[k].height || x[k].bytes != y[k].bytes) return false;
        return true;
    };
    return a.size == b.size && a.codec == b.codec && a.layerMaps == b.layerMaps && a.uniform == b.uniform &&
           sameLevels(a.diffuse, b.diffuse) && sameLevels(a.maps, b.maps);
}

TEST(GearMaps, ASecondPrepareReadsTheSetTheFirstMade) {
    gpu::testing::ScopedCacheDir cache;
    // Plain RGBA keeps the test quick; the cache keys on the codec like any texture.
    std::string refusal;
    // The reference is made without prepare, so both the cold and the warm result are held against
    // something the cache had no part in.
    auto fresh = RiderTextureSet::make(decode(), {1, 1, 1}, 4096, texcomp::Codec::Rgba, refusal);
    ASSERT_TRUE(fresh) << refusal;
    EXPECT_EQ(fresh->size, 1024u);
    EXPECT_EQ(largestSide(), 1024u);
    // Starts as the opposite of what the cold call should report, so the check fails if prepare
    // leaves it alone; the warm call then has to turn it back to true.
    bool cached = true;
    const RiderTextureSet cold = prepare(texcomp::Codec::Rgba, nullptr, &cached);
    EXPECT_FALSE(cached);
    EXPECT_TRUE(sameSet(cold, *fresh));
    // The warm set is built from the sizes and the two cached chains alone.
    const RiderTextureSet warm = prepare(texcomp::Codec::Rgba, nullptr, &cached);
    EXPECT_TRUE(cached);
    EXPECT_TRUE(sameSet(warm, *fresh));
    // One file for each chain, diffuse and maps; counted after the warm call, so it also shows
    // that a hit adds none.
    EXPECT_EQ(cache.files("textures").size(), 2u);
}

TEST(GearMaps, ASetNoLongerWantedStopsAndLeavesNothingCached) {
    gpu::testing::ScopedCacheDir cache;
    // Already set when prepare starts, so this covers a set given up before its work, not midway.
    std::atomic<bool> cancelled {true};
    EXPECT_THROW(prepare(texcomp::Codec::Rgba, &cancelled), InternalFault);
    EXPECT_TRUE(cache.files("textures").empty());
}

} // namespace
} // namespace vw::renderer::gear_maps
