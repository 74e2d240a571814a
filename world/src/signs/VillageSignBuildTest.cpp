#include "signs/VillageSignBuild.h"

#include <gtest/gtest.h>

#include "signs/SignPlate.h"

namespace vw::terrain::village_signs {
namespace {

// Each post is three chunks in a row: its posts and plates at any distance, then its letters and
// their plain level as a pair over one box, so that at any eye exactly one of the two shows.
TEST(VillageSignBuild, EachPostDrawsItsPlatesThenItsLettersAndTheirPlainLevelOverOneBox) {
    Placed placed;
    placed.posts.push_back({{10, 2, -4}, {1, 0}, {{SignKind::placeName, "Možjanca"}}, 0.6f});
    placed.posts.push_back({{40, 3, 8}, {0, -1}, {{SignKind::endOfPlace, "Zgornja Šentviška Gora"}}, 0.9f});
    std::vector<mesh::Vertex> vertices(7); // what the list held before
    std::vector<mesh::Chunk> chunks;
    draw(placed, vertices, chunks);
    ASSERT_EQ(chunks.size(), 6u);
    uint32_t next = 7;
    for (size_t i = 0; i < chunks.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(chunks[i].firstVertex, next);
        EXPECT_GT(chunks[i].vertexCount, 0u);
        next += chunks[i].vertexCount;
        EXPECT_EQ(chunks[i].detail, i % 3 == 0 ? mesh::kAnyDistance : i % 3 == 1 ? mesh::kFineDetail : mesh::kPlainDetail);
    }
    EXPECT_EQ(next, vertices.size());
    for (size_t post = 0; post < 2; ++post) {
        const mesh::Chunk &fine = chunks[3 * post + 1], &plain = chunks[3 * post + 2];
        EXPECT_NEAR(fine.min.x, plain.min.x, 1e-5f);
        EXPECT_NEAR(fine.min.y, plain.min.y, 1e-5f);
        EXPECT_NEAR(fine.min.z, plain.min.z, 1e-5f);
        EXPECT_NEAR(fine.max.x, plain.max.x, 1e-5f);
        EXPECT_NEAR(fine.max.y, plain.max.y, 1e-5f);
        EXPECT_NEAR(fine.max.z, plain.max.z, 1e-5f);
        // The plain level is a few boxes where the letters are hundreds of triangles.
        EXPECT_LT(plain.vertexCount * 20, fine.vertexCount);
    }
}

} // namespace
} // namespace vw::terrain::village_signs
