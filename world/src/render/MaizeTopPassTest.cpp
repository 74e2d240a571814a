// The maize fields' faces sorted apart, so that each pipeline shades one face.
#include "render/MaizeTopPass.h"

#include <gtest/gtest.h>

namespace vw::renderer {
namespace {

using mesh::Chunk;
using mesh::Vertex;

// A triangle at x = `x` whose corners carry `code` in extra.y: over 150 soil, over 50 the side,
// else the top's row angle.
void triangle(PageVector<Vertex> &out, float x, float code) {
    for (float dz : {0.0f, 1.0f, 2.0f}) out.push_back(Vertex {{x, 1, dz}, {0, 1, 0}, {0.2f, 0.3f, 0.1f}, {17.2f, code, x, dz}});
}

TEST(MaizeTopFaces, EachFaceTakesItsOwnTrianglesChunkByChunk) {
    // Two chunks: soil, top and side mixed in the first, top and a second side in the second.
    PageVector<Vertex> v;
    triangle(v, 0, 200);    // soil
    triangle(v, 1, 0.4f);   // top (a row angle)
    triangle(v, 2, 100);    // side
    triangle(v, 3, -1.2f);  // top at a negative angle
    triangle(v, 4, 150);    // the side's last code
    triangle(v, 5, 150.5f); // soil's first
    std::vector<Chunk> chunks = {mesh::chunkOf(v, 0, 9), mesh::chunkOf(v, 9, 18)};
    chunks[0].detail = 1;
    chunks[1].detail = 2;
    const std::vector<MaizeFaceMesh> faces = splitByFace(v, chunks);
    struct Expect {
        MaizeFace face;
        std::vector<std::vector<float>> xs; // the triangles' x, chunk by chunk
        std::vector<uint32_t> details;
    } expected[] = {{MaizeFace::Soil, {{0}, {5}}, {1, 2}},
                    {MaizeFace::Side, {{2}, {4}}, {1, 2}},
                    {MaizeFace::Top, {{1}, {3}}, {1, 2}}};
    ASSERT_EQ(faces.size(), std::size(expected));
    for (size_t f = 0; f < faces.size(); ++f) {
        const Expect &e = expected[f];
        SCOPED_TRACE(int(e.face));
        EXPECT_EQ(faces[f].face, e.face);
        ASSERT_EQ(faces[f].chunks.size(), e.xs.size());
        uint32_t next = 0;
        for (size_t c = 0; c < e.xs.size(); ++c) {
            const Chunk &chunk = faces[f].chunks[c];
            EXPECT_EQ(chunk.firstVertex, next);
            ASSERT_EQ(chunk.vertexCount, 3 * e.xs[c].size());
            EXPECT_EQ(chunk.detail, e.details[c]);
            for (size_t t = 0; t < e.xs[c].size(); ++t)
                for (uint32_t k = 0; k < 3; ++k) {
                    const Vertex &x = faces[f].vertices[chunk.firstVertex + 3 * t + k];
                    EXPECT_EQ(x.position.x, e.xs[c][t]);
                    EXPECT_EQ(maizeFaceOf(x), e.face);
                }
            // The bounds are the face's own triangles', not the whole chunk's.
            EXPECT_EQ(chunk.min.x, e.xs[c].front());
            EXPECT_EQ(chunk.max.x, e.xs[c].back());
            EXPECT_EQ(chunk.min.z, 0);
            EXPECT_EQ(chunk.max.z, 2);
            next += chunk.vertexCount;
        }
        EXPECT_EQ(faces[f].vertices.size(), next);
    }
}

TEST(MaizeTopFaces, AFaceWithoutTrianglesIsLeftOutAndAChunkWithoutTheFaceGivesNone) {
    PageVector<Vertex> v;
    triangle(v, 0, 0.1f);
    triangle(v, 1, 0.2f);
    triangle(v, 2, 60);
    const std::vector<Chunk> chunks = {mesh::chunkOf(v, 0, 6), mesh::chunkOf(v, 6, 9)};
    const std::vector<MaizeFaceMesh> faces = splitByFace(v, chunks);
    ASSERT_EQ(faces.size(), 2u);
    EXPECT_EQ(faces[0].face, MaizeFace::Side);
    ASSERT_EQ(faces[0].chunks.size(), 1u);
    EXPECT_EQ(faces[0].chunks[0].vertexCount, 3u);
    EXPECT_EQ(faces[1].face, MaizeFace::Top);
    ASSERT_EQ(faces[1].chunks.size(), 1u);
    EXPECT_EQ(faces[1].chunks[0].vertexCount, 6u);
    EXPECT_TRUE(splitByFace({}, {}).empty());
}

} // namespace
} // namespace vw::renderer
