/*
 * Checks how leaf meshes unroll into runs of triangles and which depth and cover settings a device
 * gets. Two builders make the input: one shares corners between triangles, the other expands that
 * mesh so its indices simply count up. The reading and the consuming call of `triangleRuns` must
 * agree bit for bit, and both must throw on an index out of range. The last test drives three
 * choice functions through one table of device and setting.
 */
#include "render/LeafPass.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

#include "core/base/Fault.h"
#include "gpu/Device.h"
#include "render/WindSway.h"

namespace vw::leaves {
namespace {

// A mesh of `triangles` triangles in a row along x, one metre each, over four shared corners.
LeafMesh strip(size_t triangles, size_t extraIndices = 0) {
    LeafMesh m;
    // Heights alternate between 0 and 1, so any one triangle already spans the whole y range and
    // the expected y bounds are the same for every run.
    for (size_t i = 0; i < triangles + 2; ++i) m.vertices.push_back({{float(i), float(i % 2), 0}, {0, 1, 0}, {1, 1, 1}, {16, 0, 0, 0}});
    // Triangle t takes vertices t, t + 1 and t + 2: strip(2) has 4 vertices and the indices 0, 1,
    // 2, 1, 2, 3.
    for (size_t t = 0; t < triangles; ++t)
        for (uint32_t k : {0u, 1u, 2u}) m.indices.push_back(uint32_t(t) + k);
    // Vertex 0 exists even with no triangles, so the extra indices are in range and only their
    // incomplete count can get them dropped.
    for (size_t i = 0; i < extraIndices; ++i) m.indices.push_back(0);
    return m;
}

TEST(LeafPass, MeshesUnrollIntoRunsThatCullTogether) {
    struct Case {
        const char *name;
        size_t triangles, extra;
        std::vector<uint32_t> runVertices; // vertices of each run
    };
    const Case cases[] = {
        {"empty", 0, 0, {}},
        {"one triangle", 1, 0, {3}},
        {"a partial triangle is dropped", 1, 2, {3}},
        {"one full run", kRunTriangles, 0, {uint32_t(3 * kRunTriangles)}},
        {"a run and a bit", kRunTriangles + 2, 1, {uint32_t(3 * kRunTriangles), 6}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TriangleRuns runs = triangleRuns("maize cards", strip(c.triangles, c.extra));
        // Asserted, not expected, because the loop below indexes `runVertices` by the number of
        // chunks.
        ASSERT_EQ(runs.chunks.size(), c.runVertices.size());
        uint32_t first = 0;
        for (size_t i = 0; i < runs.chunks.size(); ++i) {
            const mesh::Chunk &k = runs.chunks[i];
            EXPECT_EQ(k.firstVertex, first);
            EXPECT_EQ(k.vertexCount, c.runVertices[i]);
            // The bounds hold the run's triangles (triangle t spans x from t to t + 2) and the
            // wind's reach around them.
            const float t0 = float(first / 3), t1 = float((first + k.vertexCount) / 3 - 1), w = kMaxLeafSway;
            // In "a run and a bit" the second run starts at vertex 3 * kRunTriangles and has 6
            // vertices, so t0 is kRunTriangles, t1 is one more, and x ends at kRunTriangles + 3
            // plus the sway.
            EXPECT_FLOAT_EQ(k.min.x, t0 - w);
            EXPECT_FLOAT_EQ(k.max.x, t1 + 2 + w);
            EXPECT_FLOAT_EQ(k.min.y, -w);
            EXPECT_FLOAT_EQ(k.max.y, 1 + w);
            first += k.vertexCount;
        }
        // The runs account for the whole vertex buffer, so leftover indices have put no vertices
        // in it.
        EXPECT_EQ(runs.vertices.size(), first);
    }
}

// The same triangles with a vertex of their own each, indexed in order, as the terrain's cards are.
LeafMesh unshared(size_t triangles, size_t extraIndices = 0) {
    const LeafMesh shared = strip(triangles, extraIndices);
    LeafMesh m;
    // Leftover indices get vertices too: unshared(2, 2) has 8 of both, of which the unrolled runs
    // keep 6.
    for (uint32_t k : shared.indices) {
        m.indices.push_back(uint32_t(m.vertices.size()));
        m.vertices.push_back(shared.vertices[k]);
    }
    return m;
}

TEST(LeafPass, AMeshHandedOverUnrollsAsOneReadInPlaceAndIsLeftEmpty) {
    struct Case {
        const char *name;
        LeafMesh mesh;
    };
    const Case cases[] = {
        {"empty", {}},
        {"in order", unshared(3)},
        {"in order, a partial triangle dropped", unshared(2, 2)},
        {"in order, over several releases of pages", unshared(250 * kRunTriangles + 5)},
        {"shared corners", strip(kRunTriangles + 2, 1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TriangleRuns read = triangleRuns("maize cards", c.mesh);
        // The move below must consume a copy, since the cases are const and a moved const mesh
        // would not be given up.
        LeafMesh handed = c.mesh;
        const TriangleRuns taken = triangleRuns("maize cards", std::move(handed));
        ASSERT_EQ(taken.vertices.size(), read.vertices.size());
        // Compares bits rather than float values; the size check above keeps the read within both
        // buffers.
        EXPECT_EQ(std::memcmp(taken.vertices.data(), read.vertices.data(), read.vertices.size() * sizeof(mesh::Vertex)), 0);
        ASSERT_EQ(taken.chunks.size(), read.chunks.size());
        for (size_t i = 0; i < read.chunks.size(); ++i) {
            EXPECT_EQ(taken.chunks[i].firstVertex, read.chunks[i].firstVertex);
            EXPECT_EQ(taken.chunks[i].vertexCount, read.chunks[i].vertexCount);
            EXPECT_EQ(taken.chunks[i].min, read.chunks[i].min);
            EXPECT_EQ(taken.chunks[i].max, read.chunks[i].max);
        }
        // Capacity, not size, is tested: clearing the vectors would leave their memory held.
        EXPECT_EQ(handed.vertices.capacity(), 0u);
        EXPECT_EQ(handed.indices.capacity(), 0u);
    }
}

TEST(LeafPass, AnIndexBeyondTheVerticesIsAFault) {
    LeafMesh m = strip(2);
    // The mesh has vertices 0 to 3, so index 4 is the first one out of range.
    m.indices[4] = uint32_t(m.vertices.size());
    EXPECT_THROW(triangleRuns("maize cards", m), InternalFault);
    // The move comes last because it may empty the mesh, and the call above needs the bad index
    // still in it.
    EXPECT_THROW(triangleRuns("maize cards", std::move(m)), InternalFault);
}

// The leaf depth first and its cut's cheaper taps of the coverage are a CPU device's choice; the
// world's picture chooses each on either device.
TEST(LeafPass, ACpuDeviceLaysTheLeafDepthFirstWithItsOwnCoverUnlessThePictureSaysOtherwise) {
    using Picture = WorldSwitches::Picture;
    struct Choice {
        const char *name;
        bool (*on)(const gpu::DeviceFeatures &, const Picture &);
        std::optional<bool> Picture::*chosen;
    };
    struct Case {
        bool software;
        std::optional<bool> chosen;
        bool on;
    };
    // An unset choice follows `software`; a set one wins on both kinds of device, so false turns a
    // software device's default off.
    for (const Choice &s : {Choice {"depth first", depthFirstOn, &Picture::leafDepthFirst},
                            Choice {"cover undecoded", coverUndecodedOn, &Picture::leafCoverUndecoded},
                            Choice {"cover nearest mip", coverNearestMipOn, &Picture::leafCoverNearestMip}})
        for (const Case &c : {Case {true, std::nullopt, true}, Case {false, std::nullopt, false}, Case {true, false, false},
                              Case {false, true, true}, Case {true, true, true}}) {
            Picture picture;
            // Member access binds tighter than `.*`, so this writes the one switch that `s.chosen`
            // points to, and the others keep their defaults in this fresh Picture.
            picture.*s.chosen = c.chosen;
            gpu::DeviceFeatures features;
            features.software = c.software;
            EXPECT_EQ(s.on(features, picture), c.on) << s.name << " " << c.software << " " << c.chosen.value_or(-1);
        }
}

} // namespace
} // namespace vw::leaves
