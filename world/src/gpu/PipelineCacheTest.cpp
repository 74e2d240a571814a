/*
 * Checks the wrapping and unwrapping of pipeline cache files without a Vulkan device: an identity
 * and cache data are made by hand, wrapped, then unwrapped for the same identity. One test expects
 * the data back unchanged, one expects each damaged or foreign file to give nothing, and one pins
 * down the file name built from the identity.
 */
#include "gpu/PipelineCache.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace vw::gpu {
namespace {

PipelineCache::Identity lavapipeLike() {
    PipelineCache::Identity id;
    id.vendorID = 0x10005;
    id.deviceID = 0;
    id.driverVersion = 1;
    for (uint32_t i = 0; i < VK_UUID_SIZE; ++i) id.uuid[i] = uint8_t(0x40 + i);
    return id;
}

// Vulkan's cache data as a driver writes it: its header, then the driver's own bytes.
std::vector<uint8_t> vulkanData(const PipelineCache::Identity &id, uint32_t headerSize = 32, uint32_t version = 1) {
    // 32 bytes of header and 40 of body, so 72 in all and 120 once wrapped.
    std::vector<uint8_t> d(32 + 40);
    const uint32_t head[4] = {headerSize, version, id.vendorID, id.deviceID};
    std::memcpy(d.data(), head, 16);
    std::memcpy(d.data() + 16, id.uuid, VK_UUID_SIZE);
    // A varying pattern, so bytes that were shifted or dropped would show up in the comparison.
    for (size_t i = 32; i < d.size(); ++i) d[i] = uint8_t(i * 13);
    return d;
}

TEST(PipelineCache, AWholeFileForThisDeviceGivesItsData) {
    const auto id = lavapipeLike();
    const auto data = vulkanData(id);
    const auto file = PipelineCache::wrap(data);
    // 48 is the wrapper's own header: magic 4, version 4, length 8 and digest 32.
    EXPECT_EQ(file.size(), data.size() + 48);
    auto back = PipelineCache::unwrap(file, id);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, data);
}

TEST(PipelineCache, ADamagedOrForeignFileIsLeftOut) {
    const auto id = lavapipeLike();
    using Bytes = std::vector<uint8_t>;
    struct Case {
        const char *name;
        std::function<Bytes()> file;
    } cases[] = {
        {"empty", [] { return Bytes {}; }},
        {"truncated", [&] { Bytes f = PipelineCache::wrap(vulkanData(id)); f.resize(f.size() - 1); return f; }},
        {"one byte more", [&] { Bytes f = PipelineCache::wrap(vulkanData(id)); f.push_back(0); return f; }},
        {"wrong magic", [&] { Bytes f = PipelineCache::wrap(vulkanData(id)); f[0] ^= 1; return f; }},
        {"wrong length", [&] { Bytes f = PipelineCache::wrap(vulkanData(id)); f[8] ^= 1; return f; }},
        {"a flipped byte of data", [&] { Bytes f = PipelineCache::wrap(vulkanData(id)); f.back() ^= 0x80; return f; }},
        {"only a Vulkan header's worth", [&] { return PipelineCache::wrap(Bytes(16, 0)); }},
        {"another vendor", [&] { auto o = id; o.vendorID = 0x1002; return PipelineCache::wrap(vulkanData(o)); }},
        {"another device", [&] { auto o = id; o.deviceID = 7; return PipelineCache::wrap(vulkanData(o)); }},
        {"another cache UUID", [&] { auto o = id; o.uuid[15] ^= 1; return PipelineCache::wrap(vulkanData(o)); }},
        {"a later header version", [&] { return PipelineCache::wrap(vulkanData(id, 32, 2)); }},
        {"a header shorter than Vulkan's", [&] { return PipelineCache::wrap(vulkanData(id, 16)); }},
        {"a header longer than the data", [&] { return PipelineCache::wrap(vulkanData(id, 4096)); }},
    };
    // The foreign cases are wrapped after their change, so their digest matches and only the check
    // of Vulkan's header can refuse them. The 16-byte case makes a file of 64 bytes, under the
    // least size of 48 + 32 = 80, and is refused before any field is read.
    for (const auto &c : cases) EXPECT_FALSE(PipelineCache::unwrap(c.file(), id).has_value()) << c.name;
}

TEST(PipelineCache, TheFileIsNamedAfterVendorDeviceUuidAndDriver) {
    const auto id = lavapipeLike();
    const std::string name = PipelineCache::fileFor(id).filename().string();
    // Numbers are padded to eight hex digits, most significant byte first.
    EXPECT_EQ(name, "pipelines-00010005-00000000-404142434445464748494a4b4c4d4e4f-00000001.bin");
    auto newer = id;
    newer.driverVersion = 2;
    EXPECT_NE(PipelineCache::fileFor(newer), PipelineCache::fileFor(id));
}

} // namespace
} // namespace vw::gpu
