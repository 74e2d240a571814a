#include "terrain/base/MeshPasses.h"
#include "terrain/base/MeshPrimitives.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vw;

namespace {

// One triangle of material `m` (its pass data in w) at height y.
void triangle(std::vector<mesh::Vertex> &list, float m, float y, float w = 0) {
    mesh::pushTriangle(list, {0, y, 0}, {1, y, 0}, {0, y, 1}, {}, {m, 0, 0, w});
}

TEST(MeshPasses, EachMaterialGoesToItsPass) {
    struct Case {
        float material, w;
        uint32_t pass;
    };
    const Case cases[] = {{0, 0, 0}, {2, 0, 0}, {13, 0, 1}, {14, 0, 1}, {15, 0, 1}, {16, 0, 2}, {17, 0, 3}, {3, 2.0f, 1}, {3, 1.5f, 0}, {0, 1.6f, 1}, {5, 3, 1}, {6, 3, 0}, {15.3f, 0, 1}, {15.6f, 0, 2}, {16.5f, 0, 3}, {12, 0, 0}};
    for (const Case &c : cases) {
        std::vector<mesh::Vertex> v;
        triangle(v, c.material, 0, c.w);
        EXPECT_EQ(mesh::passOf(v[0]), c.pass) << c.material << " " << c.w;
    }
}

TEST(MeshPasses, SplitsChunkByChunkKeepingTheOrder) {
    std::vector<mesh::Vertex> v;
    triangle(v, 0, 1);
    triangle(v, 13, 2);
    triangle(v, 0, 3);
    triangle(v, 99, 40); // between the chunks: dropped
    triangle(v, 13, 5);
    triangle(v, 17, 6);
    std::vector<mesh::Chunk> chunks {mesh::chunkOf(v, 0, 9), mesh::chunkOf(v, 12, 18)};
    const auto out = mesh::passes(v, chunks);
    ASSERT_EQ(out[0].vertices.size(), 6u);
    EXPECT_EQ(out[0].vertices[0].position.y, 1);
    EXPECT_EQ(out[0].vertices[3].position.y, 3);
    ASSERT_EQ(out[0].chunks.size(), 1u);
    EXPECT_EQ(out[0].chunks[0].max.y, 3); // bounds of the kept vertices only
    // The second chunk sends nothing to the world: no chunk of it there, one in leaves and tops.
    ASSERT_EQ(out[1].chunks.size(), 2u);
    EXPECT_EQ(out[1].chunks[1].firstVertex, 3u);
    EXPECT_EQ(out[1].vertices[3].position.y, 5);
    ASSERT_EQ(out[3].chunks.size(), 1u);
    EXPECT_TRUE(out[2].vertices.empty());
    for (const auto &m : out)
        for (const auto &vert : m.vertices) EXPECT_NE(vert.position.y, 40);
    // No chunk, no mesh.
    for (const auto &m : mesh::passes(v, {})) EXPECT_TRUE(m.vertices.empty());
}

TEST(MeshPasses, ChunksOutOfOrderSplitAsTheSameMeshLaidOutInOrder) {
    std::vector<mesh::Vertex> v;
    for (int i = 0; i < 6; ++i) triangle(v, i % 2 ? 13.0f : 0.0f, float(i));
    // Chunk order: triangles 4–5, then 0–1, then 2–3 (the first ends beyond the next's start).
    const std::vector<mesh::Chunk> shuffled {mesh::chunkOf(v, 12, 18), mesh::chunkOf(v, 0, 6), mesh::chunkOf(v, 6, 12)};
    std::vector<mesh::Vertex> laid(v.begin() + 12, v.end());
    laid.insert(laid.end(), v.begin(), v.begin() + 12);
    const std::vector<mesh::Chunk> ordered {mesh::chunkOf(laid, 0, 6), mesh::chunkOf(laid, 6, 12), mesh::chunkOf(laid, 12, 18)};
    const auto a = mesh::passes(v, shuffled), b = mesh::passes(laid, ordered);
    for (size_t o = 0; o < 4; ++o) {
        ASSERT_EQ(a[o].vertices.size(), b[o].vertices.size());
        for (size_t i = 0; i < a[o].vertices.size(); ++i) EXPECT_EQ(a[o].vertices[i].position.y, b[o].vertices[i].position.y);
        EXPECT_EQ(a[o].chunks.size(), b[o].chunks.size());
    }
    EXPECT_EQ(a[0].vertices[0].position.y, 4);
}

} // namespace
