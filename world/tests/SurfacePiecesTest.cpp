// The opaque surface's chunks packed in pieces: each with a box of its own triangles for culling and
// its whole chunk's box for the detail switch, every triangle drawn exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "gpu/Buffer.h"
#include "render/Indexed.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;
using Triangle = std::array<float, 9>;

// A tile of ground, 48 by 48 cells of 2 m, with a road across it, whose chunk takes a box far wider
// than its triangles (the terrain gives a tile's near and far levels one box); then a small chunk.
const Vec3 kTileMin{-60, -5, -60}, kTileMax{160, 30, 160};

PageVector<mesh::Vertex> tileMesh(std::vector<mesh::Chunk> &chunks, std::vector<Triangle> &triangles) {
    PageVector<mesh::Vertex> vertices;
    auto corner = [&](float x, float z, float kind) {
        mesh::Vertex v{};
        v.position = {x, 0.02f * x + 0.01f * z, z};
        v.normal = {0, 1, 0};
        v.color = {0.2f, 0.5f, 0.1f};
        v.extra = {kind, kind == 2 ? 0.5f : 0.0f, 0, 0};
        vertices.push_back(v);
    };
    auto quad = [&](float x, float z, float size, float kind) {
        corner(x, z, kind), corner(x + size, z, kind), corner(x, z + size, kind);
        corner(x + size, z, kind), corner(x + size, z + size, kind), corner(x, z + size, kind);
    };
    for (int r = 0; r < 48; ++r)
        for (int c = 0; c < 48; ++c) quad(2.0f * float(c), 2.0f * float(r), 2, 0);
    for (int c = 0; c < 300; ++c) quad(0.32f * float(c), 40, 0.3f, 2);
    mesh::Chunk tile = mesh::chunkOf(vertices, 0, vertices.size());
    tile.min = kTileMin;
    tile.max = kTileMax;
    tile.detail = mesh::kNearDetail;
    chunks.push_back(tile);
    const size_t small = vertices.size();
    for (int c = 0; c < 20; ++c) quad(200 + 2.0f * float(c), 0, 2, 0);
    chunks.push_back(mesh::chunkOf(vertices, small, vertices.size()));
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
        Triangle t;
        for (size_t k = 0; k < 3; ++k) std::memcpy(&t[3 * k], &vertices[i + k].position, 12);
        triangles.push_back(t);
    }
    return vertices;
}

Triangle triangleAt(const renderer::Part &part, uint32_t firstIndex) {
    const auto *indices = static_cast<const uint32_t *>(part.mesh.indices->mapped());
    const auto *packed = static_cast<const renderer::PackedVertex *>(part.mesh.vertices->mapped());
    Triangle t;
    for (uint32_t k = 0; k < 3; ++k) std::memcpy(&t[3 * k], packed[indices[firstIndex + k]].position, 12);
    return t;
}

// A triangle whichever corner it starts at and whichever way it is wound: the ground's may be
// wound the other way in the parts, and drawn a second time the other way (see groundOnly).
Triangle unwound(Triangle t) {
    std::array<std::array<float, 3>, 3> c;
    for (size_t k = 0; k < 3; ++k) c[k] = {t[3 * k], t[3 * k + 1], t[3 * k + 2]};
    std::sort(c.begin(), c.end());
    for (size_t k = 0; k < 3; ++k) std::copy(c[k].begin(), c[k].end(), t.begin() + long(3 * k));
    return t;
}

bool within(const Triangle &t, Vec3 min, Vec3 max) {
    for (size_t k = 0; k < 3; ++k)
        if (t[3 * k] < min.x || t[3 * k] > max.x || t[3 * k + 1] < min.y || t[3 * k + 1] > max.y || t[3 * k + 2] < min.z ||
            t[3 * k + 2] > max.z)
            return false;
    return true;
}

TEST_F(GpuTest, AnOpaqueSurfacesChunksArePackedInPiecesWithBoxesOfTheirOwn) {
    std::vector<mesh::Chunk> chunks;
    std::vector<Triangle> source;
    PageVector<mesh::Vertex> vertices = tileMesh(chunks, source);
    const auto parts = renderer::parts(device(), "world", vertices, chunks, true, 2);
    ASSERT_EQ(parts.size(), 1u);
    const renderer::Part &part = parts[0];
    std::vector<Triangle> drawn;
    size_t groundPieces = 0, roadPieces = 0;
    for (const auto &c : part.chunks) {
        const bool ofTile = c.detail == mesh::kNearDetail;
        const bool road = (c.kinds & (1u << 2)) != 0;
        (road ? roadPieces : groundPieces) += ofTile ? 1 : 0;
        // The switch measures the whole chunk's box.
        const mesh::Chunk &whole = chunks[ofTile ? 0 : 1];
        EXPECT_EQ(c.switchMin.x, whole.min.x);
        EXPECT_EQ(c.switchMax.z, whole.max.z);
        Vec3 lo{3.4e38f, 3.4e38f, 3.4e38f}, hi{-3.4e38f, -3.4e38f, -3.4e38f};
        for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; i += 3) {
            const Triangle t = triangleAt(part, i);
            EXPECT_TRUE(within(t, c.min, c.max)) << i;
            for (size_t k = 0; k < 3; ++k) {
                lo = {std::min(lo.x, t[3 * k]), std::min(lo.y, t[3 * k + 1]), std::min(lo.z, t[3 * k + 2])};
                hi = {std::max(hi.x, t[3 * k]), std::max(hi.y, t[3 * k + 1]), std::max(hi.z, t[3 * k + 2])};
            }
            drawn.push_back(t);
        }
        if (road) {
            // A map view widens the road by up to 11.4 m to a side and lifts it 3.6 m.
            EXPECT_LE(c.min.x, lo.x - 11.4f);
            EXPECT_GE(c.max.z, hi.z + 11.4f);
            EXPECT_GE(c.max.y, hi.y + 3.6f);
        } else {
            // Tight about its triangles: not the tile's box.
            EXPECT_EQ(c.min.x, lo.x);
            EXPECT_EQ(c.max.z, hi.z);
            EXPECT_EQ(c.max.y, hi.y);
        }
    }
    // The ground's 4608 triangles in pieces of about 512, the road's 600 in two.
    EXPECT_GE(groundPieces, 9u);
    EXPECT_LE(groundPieces, 12u);
    EXPECT_EQ(roadPieces, 2u);
    // Every triangle drawn, none added, those of the ground perhaps both ways.
    for (auto *list : {&source, &drawn}) {
        for (Triangle &t : *list) t = unwound(t);
        std::sort(list->begin(), list->end());
    }
    drawn.erase(std::unique(drawn.begin(), drawn.end()), drawn.end());
    EXPECT_EQ(drawn, source);
}

TEST_F(GpuTest, ChunksOfSurfacesDrawnInTheirOrderStayWholeWithTheirMeshsBox) {
    std::vector<mesh::Chunk> chunks;
    std::vector<Triangle> source;
    PageVector<mesh::Vertex> vertices = tileMesh(chunks, source);
    const auto parts = renderer::parts(device(), "leaves", vertices, chunks, false, 2);
    ASSERT_EQ(parts.size(), 1u);
    for (const auto &c : parts[0].chunks) {
        const mesh::Chunk &whole = chunks[c.detail == mesh::kNearDetail ? 0 : 1];
        EXPECT_EQ(c.min.x, whole.min.x);
        EXPECT_EQ(c.max.y, whole.max.y);
        EXPECT_GT(c.switchMin.x, c.switchMax.x); // unset: the chunk's own box switches
    }
    EXPECT_EQ(parts[0].chunks.size(), 3u); // the tile's ground and road, the small chunk
}

} // namespace
} // namespace vw
