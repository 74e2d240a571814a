// What a world's start does side by side: the static mesh packs on several workers into exactly
// the parts one worker makes.
#include <gtest/gtest.h>

#include <cstring>

#include "gpu/Buffer.h"
#include "render/Indexed.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;

// Chunks of ground, road and wall triangles in a mixed order, with vertices shared inside a chunk
// and the same vertices again in the next chunk, and a chunk without vertices.
PageVector<mesh::Vertex> mixedMesh(std::vector<mesh::Chunk> &chunks) {
    PageVector<mesh::Vertex> vertices;
    for (uint32_t c = 0; c < 48; ++c) {
        const uint32_t first = uint32_t(vertices.size());
        const uint32_t triangles = c % 7 == 3 ? 0 : 5 + c % 11;
        for (uint32_t t = 0; t < triangles; ++t) {
            const float kind = float((t + c) % 3 == 0 ? 2 : (t * c) % 5 == 1 ? 1
                                                                             : 0);
            for (uint32_t k = 0; k < 3; ++k) {
                mesh::Vertex v {};
                // Every other triangle repeats its neighbour's corners: shared within the chunk.
                // Each lies flat, facing up as the ground does (drawn once: see groundOnly).
                const float x = float((t / 2) * 2 + k), z = float(c % 4) - (k == 1 ? 0.5f : 0.0f);
                v.position = {x, 0.1f, z};
                v.normal = {0, 1, 0};
                v.color = {0.2f, 0.5f, 0.1f + 0.01f * float(c % 4)};
                v.extra = {kind, 1.5f, 0, 0};
                vertices.push_back(v);
            }
        }
        mesh::Chunk ch;
        ch.firstVertex = first;
        ch.vertexCount = uint32_t(vertices.size()) - first;
        ch.min = {0, 0, float(c)};
        ch.max = {20, 1, float(c + 1)};
        chunks.push_back(ch);
    }
    return vertices;
}

std::vector<uint8_t> bytesOf(const gpu::Buffer &b, uint64_t size) {
    const auto *p = static_cast<const uint8_t *>(b.mapped());
    return p ? std::vector<uint8_t>(p, p + size) : std::vector<uint8_t>();
}

TEST_F(GpuTest, AMeshPackedOnSeveralWorkersGivesTheSamePartsAsOnOne) {
    for (bool byKinds : {false, true}) {
        std::vector<mesh::Chunk> chunks;
        PageVector<mesh::Vertex> one = mixedMesh(chunks), several = one;
        const auto alone = renderer::parts(device(), "world", one, chunks, byKinds, 1);
        const auto side = renderer::parts(device(), "world", several, chunks, byKinds, 4);
        ASSERT_EQ(alone.size(), side.size());
        ASSERT_FALSE(alone.empty());
        size_t sourceVertices = 0, indexed = 0;
        for (const auto &c : chunks) sourceVertices += c.vertexCount;
        for (const auto &p : side) indexed += p.mesh.indexCount;
        // One index for every corner of every triangle.
        EXPECT_EQ(indexed, sourceVertices);
        for (size_t i = 0; i < alone.size(); ++i) {
            const auto &a = alone[i], &b = side[i];
            ASSERT_EQ(a.chunks.size(), b.chunks.size());
            // Split by kinds: more chunks than the mesh had.
            EXPECT_GT(a.chunks.size(), chunks.size() / 2);
            for (size_t c = 0; c < a.chunks.size(); ++c) {
                EXPECT_EQ(a.chunks[c].firstIndex, b.chunks[c].firstIndex) << c;
                EXPECT_EQ(a.chunks[c].indexCount, b.chunks[c].indexCount) << c;
                EXPECT_EQ(a.chunks[c].kinds, b.chunks[c].kinds) << c;
            }
            EXPECT_EQ(a.mesh.indexCount, b.mesh.indexCount);
            ASSERT_EQ(a.mesh.byteSize, b.mesh.byteSize);
            const uint64_t vb = a.mesh.byteSize - uint64_t(a.mesh.indexCount) * 4;
            // Shared corners are stored once per chunk.
            EXPECT_LT(vb / 40, uint64_t(a.mesh.indexCount));
            EXPECT_EQ(bytesOf(*a.mesh.vertices, vb), bytesOf(*b.mesh.vertices, vb));
            const auto *indices = static_cast<const uint32_t *>(b.mesh.indices->mapped());
            for (uint32_t k = 0; k < b.mesh.indexCount; ++k) ASSERT_LT(indices[k], vb / 40) << k;
            EXPECT_EQ(bytesOf(*a.mesh.indices, uint64_t(a.mesh.indexCount) * 4),
                      bytesOf(*b.mesh.indices, uint64_t(b.mesh.indexCount) * 4));
        }
    }
}

} // namespace
} // namespace vw
