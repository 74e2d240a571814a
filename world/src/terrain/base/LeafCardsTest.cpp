#include "terrain/base/LeafCards.h"

#include <gtest/gtest.h>

using namespace vw;

namespace {

// A triangle of material `m` whose corners carry x = id.
void triangle(std::vector<mesh::Vertex> &v, float m, float id) {
    for (int k = 0; k < 3; ++k) v.push_back({{id, float(k), 0}, {}, {}, {m, 0, 0, 0}});
}

TEST(LeafCards, CardsLeaveTheWorldMeshChunksClose) {
    std::vector<mesh::Vertex> v;
    triangle(v, 0, 0); // chunk 0: ground, card, ground
    triangle(v, 15.3f, 1);
    triangle(v, 1, 2);
    triangle(v, 15.0f, 3); // chunk 1: cards only
    triangle(v, 14.9f, 4);
    triangle(v, 9, 5); // chunk 2: timber, then a leaf of the cut kind that stays
    triangle(v, 13, 6);
    std::vector<mesh::Chunk> chunks {{0, 9, {-1, -2, -3}, {4, 5, 6}, mesh::kNearDetail}, {9, 6, {}, {}, 0}, {15, 6, {}, {1, 1, 1}, 0}};
    const LeafMesh leaves = mesh::takeLeafCards(v, chunks);
    ASSERT_EQ(leaves.vertices.size(), 9u);
    EXPECT_EQ(leaves.indices, (std::vector<uint32_t> {0, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(leaves.vertices[0].position.x, 1);
    EXPECT_EQ(leaves.vertices[3].position.x, 3);
    EXPECT_EQ(leaves.vertices[6].position.x, 4);
    ASSERT_EQ(v.size(), 12u);
    const float order[] = {0, 2, 5, 6};
    for (size_t t = 0; t < 4; ++t) EXPECT_EQ(v[3 * t].position.x, order[t]);
    ASSERT_EQ(chunks.size(), 2u); // the chunk of cards alone goes
    EXPECT_EQ(chunks[0].firstVertex, 0u);
    EXPECT_EQ(chunks[0].vertexCount, 6u);
    EXPECT_EQ(chunks[0].detail, mesh::kNearDetail);
    EXPECT_EQ(chunks[0].min, (Vec3 {-1, -2, -3})); // boxes kept, so paired levels still switch together
    EXPECT_EQ(chunks[0].max, (Vec3 {4, 5, 6}));
    EXPECT_EQ(chunks[1].firstVertex, 6u);
    EXPECT_EQ(chunks[1].vertexCount, 6u);
}

TEST(LeafCards, NoCardNoChange) {
    std::vector<mesh::Vertex> v;
    triangle(v, 0, 0);
    triangle(v, 16, 1);
    std::vector<mesh::Chunk> chunks {{0, 6, {}, {}, 0}};
    const auto before = v;
    EXPECT_TRUE(mesh::takeLeafCards(v, chunks).vertices.empty());
    EXPECT_EQ(v.size(), before.size());
    EXPECT_EQ(chunks.size(), 1u);
    std::vector<mesh::Vertex> none;
    std::vector<mesh::Chunk> noChunks;
    EXPECT_TRUE(mesh::takeLeafCards(none, noChunks).vertices.empty());
}

} // namespace
