// The ground's near level kept in memory about the eye alone: a block far from it gives its pages
// back, reads back whole before the eye comes within reach, and the block about the eye stays; a
// level in buffers of its own likewise.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "gpu/Buffer.h"
#include "render/GroundResidence.h"
#include "render/Indexed.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;

// Two tiles of the near level 5 km apart, 40 by 40 cells of 2.5 m, and the far level over both.
PageVector<mesh::Vertex> twoTiles(std::vector<mesh::Chunk> &chunks) {
    PageVector<mesh::Vertex> vertices;
    auto corner = [&](float x, float z) {
        mesh::Vertex v {};
        v.position = {x, 0.01f * x + 0.02f * z, z};
        v.normal = {0, 1, 0};
        v.color = {0.2f, 0.5f, 0.1f};
        v.extra = {0, 0, 0, 0};
        vertices.push_back(v);
    };
    auto tile = [&](float x0, float cell, int cells, uint32_t detail) {
        const size_t first = vertices.size();
        for (int r = 0; r < cells; ++r)
            for (int c = 0; c < cells; ++c) {
                const float x = x0 + cell * float(c), z = cell * float(r);
                corner(x, z), corner(x + cell, z), corner(x, z + cell);
                corner(x + cell, z), corner(x + cell, z + cell), corner(x, z + cell);
            }
        mesh::Chunk ch = mesh::chunkOf(vertices, first, vertices.size());
        ch.detail = detail;
        chunks.push_back(ch);
    };
    tile(0, 2.5f, 40, mesh::kNearDetail);
    tile(5000, 2.5f, 40, mesh::kNearDetail);
    tile(0, 1275, 4, mesh::kFarDetail);
    return vertices;
}

std::vector<uint8_t> bytesOf(const gpu::Buffer &b) {
    const auto *p = static_cast<const uint8_t *>(b.mapped());
    return {p, p + b.size()};
}

struct Snapshot {
    std::vector<uint8_t> vertices, indices;
    bool operator==(const Snapshot &) const = default;
};
Snapshot snapshotOf(const renderer::Part &part) { return {bytesOf(*part.mesh.vertices), bytesOf(*part.mesh.indices)}; }

// The first tile's triangles as the buffers hold them now: its pieces' indices and the positions
// they name.
std::vector<float> firstTile(const renderer::Part &part) {
    const auto *indices = static_cast<const uint32_t *>(part.mesh.indices->mapped());
    const auto *vertices = static_cast<const renderer::PackedVertex *>(part.mesh.vertices->mapped());
    std::vector<float> out;
    for (const renderer::PartChunk &c : part.chunks) {
        if (c.detail != mesh::kNearDetail || c.max.x > 1000) continue;
        for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; ++i) {
            out.push_back(float(indices[i]));
            out.insert(out.end(), vertices[indices[i]].position, vertices[indices[i]].position + 3);
        }
    }
    return out;
}

TEST_F(GpuTest, TheGroundsNearLevelFarFromTheEyeGoesAndReadsBackWholeBeforeTheEyeReachesIt) {
    std::vector<mesh::Chunk> chunks;
    PageVector<mesh::Vertex> vertices = twoTiles(chunks);
    const auto parts = renderer::parts(device(), "ground", vertices, chunks, true, 1);
    ASSERT_EQ(parts.size(), 1u);
    const Snapshot whole = snapshotOf(parts[0]);
    const std::vector<float> first = firstTile(parts[0]);
    ASSERT_FALSE(first.empty());
    auto residence = renderer::GroundResidence::make(parts, 200);
    ASSERT_NE(residence, nullptr);
    EXPECT_GE(residence->blockCount(), 2u);

    const Vec3 atFirst {50, 2, 50}, atSecond {5050, 52, 50};
    // Beside the first tile: the second goes once it has been out of reach for the frames in flight.
    for (uint32_t f = 1; f < renderer::GroundResidence::kFramesAway; ++f) residence->follow(atFirst);
    EXPECT_EQ(residence->releasedBytes(), 0u);
    residence->follow(atFirst);
    EXPECT_GT(residence->releasedBytes(), 0u);
    EXPECT_NE(snapshotOf(parts[0]), whole);
    EXPECT_EQ(firstTile(parts[0]), first);

    // At the second: it is whole again in the same call, before any frame draws it, and the first
    // stays until its own frames away have passed.
    residence->follow(atSecond);
    EXPECT_EQ(residence->releasedBytes(), 0u);
    EXPECT_EQ(snapshotOf(parts[0]), whole);
    for (uint32_t f = 1; f < renderer::GroundResidence::kFramesAway; ++f) residence->follow(atSecond);
    EXPECT_GT(residence->releasedBytes(), 0u);
    EXPECT_NE(firstTile(parts[0]), first);

    // And back: the first reads back from the scratch file as it was.
    residence->follow(atFirst);
    EXPECT_EQ(snapshotOf(parts[0]), whole);
}

// A level in buffers of its own, as the maize's near cards are: its chunks carry no detail level,
// so the ground's near level finds none of them, and kept whole a block far from the eye goes and
// reads back as it was.
TEST_F(GpuTest, ALevelOfItsOwnFarFromTheEyeGoesWholeAndReadsBack) {
    std::vector<mesh::Chunk> chunks;
    PageVector<mesh::Vertex> vertices = twoTiles(chunks);
    chunks.pop_back(); // no far level
    for (mesh::Chunk &c : chunks) c.detail = mesh::kAnyDistance;
    const auto parts = renderer::parts(device(), "maize cards", vertices, chunks, false, 1, renderer::kCardPartBytes);
    ASSERT_EQ(parts.size(), 1u);
    const Snapshot whole = snapshotOf(parts[0]);
    EXPECT_EQ(renderer::GroundResidence::make(parts, 200), nullptr);
    auto residence = renderer::GroundResidence::make(parts, 200, renderer::GroundResidence::Kept::Whole);
    ASSERT_NE(residence, nullptr);

    const Vec3 atFirst {50, 2, 50};
    for (uint32_t f = 0; f < renderer::GroundResidence::kFramesAway; ++f) residence->follow(atFirst);
    EXPECT_GT(residence->releasedBytes(), 0u);
    EXPECT_NE(snapshotOf(parts[0]), whole);
    residence->follow({5050, 52, 50});
    EXPECT_EQ(snapshotOf(parts[0]), whole);

    // Parts going on without it are whole again at once, wherever the eye was.
    for (uint32_t f = 0; f < renderer::GroundResidence::kFramesAway; ++f) residence->follow({5050, 52, 50});
    ASSERT_GT(residence->releasedBytes(), 0u);
    residence->readBackAll();
    EXPECT_EQ(residence->releasedBytes(), 0u);
    EXPECT_EQ(snapshotOf(parts[0]), whole);
}

TEST_F(GpuTest, AGroundWithoutAFarLevelDistanceKeepsAllOfItsNearLevel) {
    std::vector<mesh::Chunk> chunks;
    PageVector<mesh::Vertex> vertices = twoTiles(chunks);
    const auto parts = renderer::parts(device(), "ground", vertices, chunks, true, 1);
    EXPECT_EQ(renderer::GroundResidence::make(parts, std::numeric_limits<float>::infinity()), nullptr);
    EXPECT_EQ(renderer::GroundResidence::make(parts, 0), nullptr);
}

} // namespace
} // namespace vw
