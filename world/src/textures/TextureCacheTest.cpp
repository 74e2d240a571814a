/*
 * Tests the cache file format in memory, then the lookup on disk, then foliage textures prepared
 * through the cache. The format tests serialise a small made-up chain, damage it in one way at a
 * time and expect a refusal. The disk tests count how often the chain is made, which tells a hit
 * from a miss independently of the reported flag. The foliage tests compare prepared levels with a
 * chain computed directly from the same PNG.
 */
#include "textures/TextureCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

#include "gpu/ScopedCacheDir.h"
#include "textures/Foliage.h"
#include "textures/FoliageTexture.h"
#include "textures/PngTestData.h"
#include "textures/TestImages.h"
#include "textures/TextureCompression.h"

namespace vw::texcomp {
namespace {

using Bytes = std::vector<uint8_t>;

// A BC7-sized chain of two levels, 8 × 8 and 4 × 4, over `layers` layers.
std::vector<Level> blocks(uint32_t layers) {
    // At 16 bytes a block, 8 × 8 texels are four blocks and 4 × 4 are one, for each layer.
    std::vector<Level> l {{8, 8, Bytes(4 * 16 * layers)}, {4, 4, Bytes(16 * layers)}};
    // The level's width is mixed into the pattern, so the two levels start with different bytes (8
    // and 4) and a mix-up of their offsets would show.
    for (auto &level : l)
        for (size_t i = 0; i < level.bytes.size(); ++i) level.bytes[i] = uint8_t(i * 7 + level.width);
    return l;
}

bool same(const std::vector<Level> &a, const std::vector<Level> &b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
        if (a[k].width != b[k].width || a[k].height != b[k].height || a[k].bytes != b[k].bytes) return false;
    return true;
}

// Puts a correct checksum after a file whose body was changed on purpose.
Bytes resealed(Bytes file) {
    // The last 32 bytes are the old digest. Without a fresh one a changed head could be refused
    // for its checksum, and the check under test would not be proved.
    file.resize(file.size() - 32);
    const auto sum = gpu::CacheFile::digest(file);
    file.insert(file.end(), sum.begin(), sum.end());
    return file;
}

TEST(TextureCache, AChainComesBackAsItWasStored) {
    const auto key = TextureCache::key(Codec::Bc, {gpu::bytesOf("round trip")});
    // Six layers as well as one, since the layer count scales the size of every level.
    for (uint32_t layers : {1u, 6u}) {
        const auto levels = blocks(layers);
        auto back = TextureCache::parse(TextureCache::serialise(key, Codec::Bc, layers, levels), key, Codec::Bc, layers);
        ASSERT_TRUE(back.has_value()) << layers;
        EXPECT_TRUE(same(*back, levels)) << layers;
    }
    // A plain chain down to a side of 1.
    std::vector<Level> plain {{4, 2, Bytes(32, 9)}, {2, 1, Bytes(8, 3)}};
    // 4 × 2 texels are 32 bytes and 2 × 1 are 8, so both levels pass the size rule for plain RGBA.
    EXPECT_TRUE(TextureCache::parse(TextureCache::serialise(key, Codec::Rgba, 1, plain), key, Codec::Rgba, 1).has_value());
}

TEST(TextureCache, KeysFollowTheCodecAndEveryPieceOfTheSource) {
    const Bytes a {1, 2, 3}, b {1, 2}, c {3};
    EXPECT_NE(TextureCache::key(Codec::Bc, {a}), TextureCache::key(Codec::Rgba, {a}));
    EXPECT_NE(TextureCache::key(Codec::Bc, {a}), TextureCache::key(Codec::Astc, {a}));
    // b and c joined are the same bytes as a, so this holds only if the digest keeps the borders
    // between pieces.
    EXPECT_NE(TextureCache::key(Codec::Bc, {a}), TextureCache::key(Codec::Bc, {b, c}));
    EXPECT_EQ(TextureCache::key(Codec::Bc, {b, c}), TextureCache::key(Codec::Bc, {b, c}));
}

TEST(TextureCache, AFileThatFailsAnyCheckIsLeftOut) {
    const auto key = TextureCache::key(Codec::Bc, {gpu::bytesOf("checks")});
    const auto other = TextureCache::key(Codec::Bc, {gpu::bytesOf("another texture")});
    // 196 bytes: 52 of head, 32 of table, 64 + 16 of texels and 32 of digest. Counting 40 back
    // from the end therefore lands in the last level's block, 8 bytes before the digest.
    const Bytes good = TextureCache::serialise(key, Codec::Bc, 1, blocks(1));
    // Each case gives a file and the codec and layer count to read it with. The default arguments
    // match the good file, so the last two fields are set only where the reader, not the file, is
    // what differs.
    struct Case {
        const char *name;
        std::function<Bytes()> file;
        Codec codec = Codec::Bc;
        uint32_t layers = 1;
    } cases[] = {
        {"empty", [] { return Bytes {}; }},
        {"truncated", [&] { Bytes f = good; f.resize(f.size() - 40); return f; }},
        {"one byte more", [&] { Bytes f = good; f.push_back(0); return f; }},
        {"wrong magic", [&] { Bytes f = good; f[1] ^= 1; return resealed(f); }},
        {"a later version", [&] { Bytes f = good; f[4] = 2; return resealed(f); }},
        {"another texture's file", [&] { return TextureCache::serialise(other, Codec::Bc, 1, blocks(1)); }},
        {"a flipped texel block", [&] { Bytes f = good; f[f.size() - 40] ^= 0x55; return f; }},
        {"a flipped checksum", [&] { Bytes f = good; f.back() ^= 1; return f; }},
        {"read for another codec", [&] { return good; }, Codec::Astc},
        {"read with other layers", [&] { return good; }, Codec::Bc, 6},
        {"a level that does not hold its blocks", [&] {
             auto l = blocks(1);
             // The level now has 15 bytes where one block needs 16. The table and digest are
             // written to match, so only the size rule can refuse it.
             l[1].bytes.pop_back();
             return TextureCache::serialise(key, Codec::Bc, 1, l);
         }},
        {"a level that is not half the one before", [&] {
             // Both byte counts are right for their sizes, 64 and 32, but the second width should
             // be 8 >> 1 = 4, so the halving rule refuses it.
             std::vector<Level> l {{8, 8, Bytes(64)}, {8, 4, Bytes(32)}};
             return TextureCache::serialise(key, Codec::Bc, 1, l);
         }},
        {"no levels", [&] { return TextureCache::serialise(key, Codec::Bc, 1, {}); }},
    };
    // The unchanged file must pass first; otherwise the refusals below could have a cause other
    // than the change each case makes.
    ASSERT_TRUE(TextureCache::parse(good, key, Codec::Bc, 1).has_value());
    for (const auto &c : cases) EXPECT_FALSE(TextureCache::parse(c.file(), key, c.codec, c.layers).has_value()) << c.name;
}

TEST(TextureCache, AMissMakesAndStoresAHitMakesNothingADamagedFileIsMadeAgain) {
    gpu::testing::ScopedCacheDir cache;
    const auto key = TextureCache::key(Codec::Bc, {gpu::bytesOf("made")});
    int made = 0;
    auto make = [&] {
        ++made;
        return blocks(1);
    };
    // Starts as the opposite of what is expected, so the check fails if chain never sets it.
    bool hit = true;
    auto first = TextureCache::chain(key, Codec::Bc, 1, make, &hit);
    EXPECT_FALSE(hit);
    EXPECT_EQ(made, 1);
    ASSERT_TRUE(std::filesystem::exists(TextureCache::fileOf(key)));
    auto second = TextureCache::chain(key, Codec::Bc, 1, make, &hit);
    EXPECT_TRUE(hit);
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(same(first, second));
    // Cut short on disk: made again and replaced.
    Bytes file = *gpu::CacheFile::read(TextureCache::fileOf(key));
    // 98 of 196 bytes remain. That is enough for the head to be read, but two levels need at least
    // 52 + 32 + 32 = 116, so parsing stops before the table.
    file.resize(file.size() / 2);
    ASSERT_TRUE(gpu::CacheFile::write(TextureCache::fileOf(key), file));
    auto third = TextureCache::chain(key, Codec::Bc, 1, make, &hit);
    EXPECT_FALSE(hit);
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(same(first, third));
    // A hit here shows that the call before replaced the damaged file and did not just return a
    // new chain.
    TextureCache::chain(key, Codec::Bc, 1, make, &hit);
    EXPECT_TRUE(hit);
    EXPECT_EQ(made, 2);
}

// A pipe in a cache file's place (nothing ever writes to it) is a miss at once, never a wait, and
// the made chain replaces it.
TEST(TextureCache, APipeInPlaceOfAFileIsAMissAndIsReplaced) {
    gpu::testing::ScopedCacheDir cache;
    const auto key = TextureCache::key(Codec::Bc, {gpu::bytesOf("piped")});
    const auto file = TextureCache::fileOf(key);
    // The pipe is made before anything is stored, so its directory has to be created by hand.
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_FALSE(gpu::CacheFile::read(file));
    int made = 0;
    bool hit = true;
    TextureCache::chain(
        key, Codec::Bc, 1, [&] { ++made; return blocks(1); }, &hit);
    EXPECT_FALSE(hit);
    EXPECT_EQ(made, 1);
    // Looks at the kind of file, since the pipe's name would exist even if nothing had been
    // replaced.
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
}

TEST(FoliageTexture, ASecondPrepareReadsWhatTheFirstMadeForEachCodec) {
    gpu::testing::ScopedCacheDir cache;
    const uint32_t w = 64, h = 32;
    // The cut-out pattern repeats every 16 texels, so 64 × 32 holds 4 × 2 discs, the same numbers
    // as the tile grid used below.
    const Bytes png = pngtest::write(w, h, PNG_COLOR_TYPE_RGBA, 8, testimages::make(testimages::Kind::CutOut, w, h));
    for (Codec codec : {Codec::Rgba, Codec::Bc}) {
        SCOPED_TRACE(int(codec));
        // What the chain is without a cache.
        auto image = foliage::decode(png.data(), png.size());
        // Built by decoding, mip-mapping and encoding directly, so it does not depend on what the
        // cache returns.
        const auto expected = encode(codec, false, foliage::mips(w, h, std::move(image.rgba), foliage::TileGrid {4, 2}));
        // Both codecs share one cache directory. The second turn of the loop must still start
        // cold, which shows that the codec separates the entries.
        auto cold = foliage::FoliageTexture::prepare(png, foliage::TileGrid {4, 2}, codec, false);
        EXPECT_FALSE(cold.cached);
        EXPECT_EQ(cold.width, w);
        EXPECT_EQ(cold.height, h);
        EXPECT_TRUE(same(cold.levels, expected));
        // Same arguments as before, so this must come from the file, with the size restored as
        // well as the levels.
        auto warm = foliage::FoliageTexture::prepare(png, foliage::TileGrid {4, 2}, codec, false);
        EXPECT_TRUE(warm.cached);
        EXPECT_EQ(warm.width, w);
        EXPECT_TRUE(same(warm.levels, expected));
        // The plain chain keeps every mip level down to a side of 1; BC7 stops at 4 × 4.
        EXPECT_EQ(warm.levels.back().height, codec == Codec::Rgba ? 1u : 4u);
        // Another grid or colour space is another texture.
        EXPECT_FALSE(foliage::FoliageTexture::prepare(png, std::nullopt, codec, false).cached);
        // Only the last flag differs from the stored texture, and that alone must lead to a miss.
        EXPECT_FALSE(foliage::FoliageTexture::prepare(png, foliage::TileGrid {4, 2}, codec, true).cached);
    }
}

TEST(FoliageTexture, ALargestSideLeavesOutTheLevelsAboveItAndIsATextureOfItsOwn) {
    gpu::testing::ScopedCacheDir cache;
    const uint32_t w = 64, h = 32;
    const Bytes png = pngtest::write(w, h, PNG_COLOR_TYPE_RGBA, 8, testimages::make(testimages::Kind::CutOut, w, h));
    auto image = foliage::decode(png.data(), png.size());
    // The uncapped chain, kept as the reference for both the whole and the capped texture.
    const auto full = foliage::mips(w, h, std::move(image.rgba), foliage::TileGrid {4, 2});
    auto whole = foliage::FoliageTexture::prepare(png, foliage::TileGrid {4, 2}, Codec::Rgba, false);
    ASSERT_TRUE(same(whole.levels, full));
    // 64 × 32 and 32 × 16 are over 16 on a side; the chain starts at 16 × 8, each level as it was.
    auto capped = foliage::FoliageTexture::prepare(png, foliage::TileGrid {4, 2}, Codec::Rgba, false, 16);
    // The uncapped texture is already stored at this point, so a miss means the largest side is
    // part of what identifies an entry.
    EXPECT_FALSE(capped.cached);
    EXPECT_EQ(capped.width, 16u);
    EXPECT_EQ(capped.height, 8u);
    // The levels must equal the full chain's from the third on, so the cap drops levels and does
    // not shrink the image by another route.
    EXPECT_TRUE(same(capped.levels, std::vector<Level>(full.begin() + 2, full.end())));
    EXPECT_TRUE(foliage::FoliageTexture::prepare(png, foliage::TileGrid {4, 2}, Codec::Rgba, false, 16).cached);
    // A side below the smallest level keeps that level, so the texture is never empty.
    auto tiny = foliage::FoliageTexture::prepare(png, foliage::TileGrid {4, 2}, Codec::Rgba, false, 1);
    // No level above 1 × 1 fits a cap of 1, yet one level has to remain, and it is the last of the
    // full chain.
    ASSERT_EQ(tiny.levels.size(), 1u);
    EXPECT_EQ(tiny.levels[0].width, full.back().width);
}

} // namespace
} // namespace vw::texcomp
