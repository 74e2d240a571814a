// The opaque surface's chunks packed in pieces: each with a box of its own triangles for culling and
// its whole chunk's box for the detail switch, every triangle drawn exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "gpu/Buffer.h"
#include "render/Horizon.h"
#include "render/Indexed.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;
using Triangle = std::array<float, 9>;

// A tile of ground, 48 by 48 cells of 2 m, with a road across it, whose chunk takes a box far wider
// than its triangles (the terrain gives a tile's near and far levels one box); then a small chunk.
const Vec3 kTileMin {-60, -5, -60}, kTileMax {160, 30, 160};

PageVector<mesh::Vertex> tileMesh(std::vector<mesh::Chunk> &chunks, std::vector<Triangle> &triangles) {
    PageVector<mesh::Vertex> vertices;
    auto corner = [&](float x, float z, float kind) {
        mesh::Vertex v {};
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
        Vec3 lo {3.4e38f, 3.4e38f, 3.4e38f}, hi {-3.4e38f, -3.4e38f, -3.4e38f};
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

TEST_F(GpuTest, SteepGroundIsLaidOutOnceEachWayUnlessItsChunkFacesOneWay) {
    // A banner of ground kind standing upright, wound and lit towards -z: a bank of the land may show
    // either side, so it is laid out twice; a chunk that faces one way (a banner's prints and panels)
    // keeps each triangle once, wound as built. Ground lying flat is laid out once either way.
    struct Case {
        bool oneWay;
        bool upright;
        size_t triangles;
    };
    for (const Case c : {Case {false, true, 4}, Case {true, true, 2}, Case {false, false, 2}, Case {true, false, 2}}) {
        PageVector<mesh::Vertex> vertices;
        auto corner = [&](float a, float b) {
            mesh::Vertex v {};
            // Flat, wound as the land's face is (its cross product down: see groundOnly).
            v.position = c.upright ? Vec3 {a, b, 0} : Vec3 {b, 0, a};
            v.normal = c.upright ? Vec3 {0, 0, -1} : Vec3 {0, 1, 0};
            v.color = {0.8f, 0.8f, 0.8f};
            v.extra = {0, 0.2f, 0.05f, 0};
            vertices.push_back(v);
        };
        // Wound towards -z when upright (a cross product of (1,0,0) and (0,1,0) is +z, so b before a).
        corner(0, 0), corner(0, 1), corner(1, 0);
        corner(1, 0), corner(0, 1), corner(1, 1);
        std::vector<mesh::Chunk> chunks {mesh::chunkOf(vertices, 0, vertices.size())};
        chunks[0].oneWay = c.oneWay ? 1 : 0;
        const auto parts = renderer::parts(device(), "world", vertices, chunks, true, 2);
        ASSERT_EQ(parts.size(), 1u);
        size_t laid = 0;
        for (const auto &pc : parts[0].chunks)
            for (uint32_t i = pc.firstIndex; i < pc.firstIndex + pc.indexCount; i += 3) {
                ++laid;
                const Triangle t = triangleAt(parts[0], i);
                const Vec3 a {t[0], t[1], t[2]}, b {t[3], t[4], t[5]}, d {t[6], t[7], t[8]};
                if (c.oneWay && c.upright) EXPECT_LT(cross(b - a, d - a).z, 0) << "wound as built, towards -z";
            }
        EXPECT_EQ(laid, c.triangles) << c.oneWay << " " << c.upright;
    }
}

// Ground of 16 by 16 cells of 2 m, each triangle of its own colour and normal (a bumpy sheet): its
// corners' occlusion comes from where they lie, one value west of x = 16 and changing with z east
// of it, so that only the western triangles have one light at their three corners.
PageVector<mesh::Vertex> facetMesh(std::vector<mesh::Chunk> &chunks) {
    PageVector<mesh::Vertex> vertices;
    auto height = [](float x, float z) { return 0.3f * std::sin(0.9f * x) + 0.2f * std::cos(1.3f * z); };
    auto triangle = [&](std::array<std::array<float, 2>, 3> at, uint32_t face) {
        Vec3 p[3];
        for (size_t k = 0; k < 3; ++k) p[k] = {at[k][0], height(at[k][0], at[k][1]), at[k][1]};
        Vec3 n = cross(p[2] - p[0], p[1] - p[0]);
        n = n * (1.0f / length(n));
        for (size_t k = 0; k < 3; ++k) {
            mesh::Vertex v {};
            v.position = p[k];
            v.normal = n;
            v.color = {0.1f + 0.001f * float(face % 400), 0.5f, 0.1f + 0.002f * float(face / 400)};
            const float occlusion = p[k].x > 16.0f ? 0.01f * p[k].z : 0.3f;
            v.extra = {0, 0.1f, occlusion, 0};
            vertices.push_back(v);
        }
    };
    uint32_t face = 0;
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            const float x = 2.0f * float(c), z = 2.0f * float(r);
            triangle({{{x, z}, {x + 2, z}, {x, z + 2}}}, face++);
            triangle({{{x + 2, z}, {x + 2, z + 2}, {x, z + 2}}}, face++);
        }
    chunks.push_back(mesh::chunkOf(vertices, 0, vertices.size()));
    return vertices;
}

bool sameFace(const renderer::PackedVertex &a, const renderer::PackedVertex &b) {
    return std::memcmp(a.colorXy, b.colorXy, 8) == 0 && std::memcmp(a.normal, b.normal, 4) == 0 && a.colorZ[0] == b.colorZ[0] &&
           std::memcmp(a.material, b.material, 4) == 0;
}
bool sameCorner(const renderer::PackedVertex &a, const renderer::PackedVertex &b) {
    return std::memcmp(a.position, b.position, 12) == 0 && std::memcmp(a.extraZw, b.extraZw, 8) == 0 && a.colorZ[1] == b.colorZ[1];
}

TEST_F(GpuTest, FacetedGroundSharesItsCornersAndEachTriangleTakesItsFaceFromItsFirst) {
    std::vector<mesh::Chunk> chunks;
    PageVector<mesh::Vertex> vertices = facetMesh(chunks);
    // The same ground without facets: each triangle with its own corners, as the ground's face is
    // laid out facing up (its built winding turned over).
    std::vector<std::array<renderer::PackedVertex, 3>> plainDrawn;
    for (size_t i = 0; i + 2 < vertices.size(); i += 3)
        plainDrawn.push_back({renderer::pack(vertices[i]), renderer::pack(vertices[i + 2]), renderer::pack(vertices[i + 1])});
    const auto parts = renderer::parts(device(), "world", vertices, chunks, true, 2);
    ASSERT_EQ(parts.size(), 1u);
    auto drawnOf = [](const renderer::Part &part, const renderer::PartChunk &c, uint32_t i) {
        const auto *indices = static_cast<const uint32_t *>(part.mesh.indices->mapped());
        return std::array<uint32_t, 3> {indices[c.firstIndex + i], indices[c.firstIndex + i + 1], indices[c.firstIndex + i + 2]};
    };
    // A drawn triangle matches one drawn without facets if its corners are those, turned and not
    // mirrored; it has that triangle's face if its first corner has.
    auto turnOf = [](const std::array<renderer::PackedVertex, 3> &drawn, const std::array<renderer::PackedVertex, 3> &t) {
        for (int r = 0; r < 3; ++r)
            if (sameCorner(drawn[0], t[r]) && sameCorner(drawn[1], t[(r + 1) % 3]) && sameCorner(drawn[2], t[(r + 2) % 3])) return r;
        return -1;
    };
    const auto *packed = static_cast<const renderer::PackedVertex *>(parts[0].mesh.vertices->mapped());
    std::vector<uint32_t> used;
    size_t faceted = 0, rest = 0;
    for (const auto &c : parts[0].chunks) {
        const bool facets = (c.kinds & renderer::kFacetedGround) != 0;
        EXPECT_EQ(c.kinds & ~renderer::kFacetedGround, 1u);
        for (uint32_t i = 0; i < c.indexCount; i += 3) {
            const auto ix = drawnOf(parts[0], c, i);
            const std::array<renderer::PackedVertex, 3> drawn {packed[ix[0]], packed[ix[1]], packed[ix[2]]};
            size_t matches = 0;
            for (const auto &t : plainDrawn) {
                const int r = turnOf(drawn, t);
                if (r < 0) continue;
                ++matches;
                // West of x = 16 one light at every corner: faceted there alone.
                const bool west = std::max({t[0].position[0], t[1].position[0], t[2].position[0]}) <= 16.0f;
                EXPECT_EQ(facets, west) << i;
                EXPECT_TRUE(sameFace(drawn[0], t[0])) << i;
                if (!facets)
                    for (size_t k = 1; k < 3; ++k) EXPECT_TRUE(sameFace(drawn[k], t[(size_t(r) + k) % 3])) << i;
            }
            EXPECT_EQ(matches, 1u) << i;
            (facets ? faceted : rest) += 1;
            if (facets) used.insert(used.end(), ix.begin(), ix.end());
        }
    }
    EXPECT_EQ(faceted + rest, plainDrawn.size());
    EXPECT_EQ(faceted, 8u * 16u * 2u);
    // Its corners shared: about one a triangle, where each triangle had three of its own.
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    EXPECT_LE(used.size(), faceted * 13 / 10);
    EXPECT_GE(used.size(), faceted / 2);
}

// Far land of a far field's 100 m cells beyond a ridge, one hill rising over it: from an eye behind
// the ridge the horizon leaves the far land out piece by piece, all but the pieces about the hill.
TEST_F(GpuTest, TheFarLandBehindARidgeIsLeftOutAllButAboutTheHillThatShowsOverIt) {
    PageVector<mesh::Vertex> vertices;
    auto land = [&](float x0, float x1, float z0, float z1, float step, float w, const std::function<float(float, float)> &height) {
        auto corner = [&](float x, float z) {
            mesh::Vertex v {};
            v.position = {x, height(x, z), z};
            v.normal = {0, 1, 0};
            v.color = {0.2f, 0.5f, 0.1f};
            v.extra = {0, 0, 0, w};
            return v;
        };
        const size_t first = vertices.size();
        for (float z = z0; z < z1; z += step)
            for (float x = x0; x < x1; x += step) {
                const mesh::Vertex a = corner(x, z), b = corner(x + step, z), d = corner(x, z + step), e = corner(x + step, z + step);
                for (const mesh::Vertex &v : {a, e, b, a, d, e}) vertices.push_back(v);
            }
        return mesh::chunkOf(vertices, first, vertices.size());
    };
    const Vec3 eye {-50, 20, 0};
    // A ridge 60 m high across the view, then far land (extra.w −1: faded by nothing) with a hill of
    // 900 m far behind it that shows over the ridge.
    std::vector<mesh::Chunk> chunks;
    chunks.push_back(land(0, 200, -2000, 2000, 10, 0, [](float x, float) { return 60.0f * std::exp(-std::pow((x - 100) / 30, 2.0f)); }));
    chunks.push_back(land(300, 4300, -2000, 2000, 100, -1, [](float x, float z) {
        return 900.0f * std::exp(-(std::pow(x - 2300, 2.0f) + z * z) / (300.0f * 300.0f));
    }));
    const std::vector<mesh::Vertex> all(vertices.begin(), vertices.end());
    auto horizon = renderer::Horizon::of(all.data(), all.size());
    ASSERT_TRUE(horizon);
    horizon->look(eye);
    const auto parts = renderer::parts(device(), "world", vertices, chunks, true, 2);
    ASSERT_EQ(parts.size(), 1u);
    const Mat4 viewProj = perspectiveReversedInfinite(1.2f, 2.0f) * lookAt(eye, {1000, 20, 0});
    renderer::DetailSwitch detail;
    detail.eye = eye;
    detail.horizon = &*horizon;
    size_t far = 0, drawn = 0;
    for (const auto &c : parts[0].chunks)
        if (c.kinds & renderer::kFarLand) far += c.indexCount / 3;
    for (const auto &run : renderer::visibleRuns(parts[0].chunks, renderer::frustumPlanes(viewProj), nullptr, &detail))
        if (run.kinds & renderer::kFarLand) drawn += (run.range.end - run.range.start) / 3;
    EXPECT_EQ(far, 3200u);
    EXPECT_GT(drawn, 0u);
    EXPECT_LT(drawn * 10, far);
}

// Cards (packed whole, not by kinds) split into more parts at a smaller part size draw the same
// triangles in the same order: the plants' smaller parts change what is packed at once, not what
// a frame draws.
TEST_F(GpuTest, CardsPackedInSmallerPartsDrawTheSameTrianglesInTheSameOrder) {
    auto drawnOf = [](const std::vector<renderer::Part> &parts) {
        std::vector<Triangle> drawn;
        for (const auto &part : parts)
            for (const auto &c : part.chunks)
                for (uint32_t i = 0; i + 3 <= c.indexCount; i += 3) drawn.push_back(triangleAt(part, c.firstIndex + i));
        return drawn;
    };
    std::vector<mesh::Chunk> chunks;
    std::vector<Triangle> source;
    PageVector<mesh::Vertex> whole = tileMesh(chunks, source);
    PageVector<mesh::Vertex> split = whole;
    const auto one = renderer::parts(device(), "cards", whole, chunks, false, 2, renderer::kCardPartBytes);
    // A part's worth of the first chunk's vertices: each chunk makes a part of its own.
    const auto two = renderer::parts(device(), "cards", split, chunks, false, 2, uint64_t(chunks[0].vertexCount) * 40);
    ASSERT_EQ(one.size(), 1u);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(drawnOf(two), drawnOf(one));
    EXPECT_GE(drawnOf(one).size(), source.size());
    EXPECT_TRUE(whole.empty());
    EXPECT_TRUE(split.empty());
    // Each part's buffers carry the mesh's label, whatever the caller made it from.
    for (const auto &part : two) {
        EXPECT_STREQ(part.mesh.vertices->label(), "cards vertices");
        EXPECT_STREQ(part.mesh.indices->label(), "cards indices");
    }
}

} // namespace
} // namespace vw
