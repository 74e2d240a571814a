#include "terrain/base/SurfaceWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "terrain/base/MeshPrimitives.h"

using namespace vw;
using namespace vw::terrain;

namespace {

// 3 × 2 tiles, the middle one of the top row not stored; stored vertices jittered, on rolling
// ground, with margins falling below 0 towards the east. With `folded`, every fifth vertex is
// pushed 7 m off its place, so neighbouring triangles overlap and some fold over.
grid::Grid rollingGrid(bool folded) {
    grid::Grid g;
    g.origin[0] = -40, g.origin[1] = 25;
    g.tiles = heightfield::Tiles::numbered({1, 0, 1, 1, 1, 1}, 72, 48);
    g.vertices.resize(g.tiles.storedVertices);
    g.tiles.cells([&](uint64_t c, uint64_t r, uint64_t e) {
        grid::GridVertex &v = g.vertices[e];
        v.x = g.origin[0] + 9.0f * float(c) + grid::jitterX(g.seed, c, r);
        v.z = g.origin[1] + 9.0f * float(r) + grid::jitterZ(g.seed, c, r);
        if (folded && (c * 7 + r * 3) % 5 == 0) v.x += 7, v.z -= 7 * mesh::hash01(3, int32_t(c), int32_t(r));
        v.y = 30 * mesh::fbm(3, 5, 0.01f * v.x, 0.01f * v.z);
        v.margin = 400 - v.x;
        v.road = v.y - 1;
        v.routeDistance = std::fabs(v.z - 200);
        v.light = mesh::hash01(9, int32_t(c), int32_t(r));
        v.normal[1] = 1;
    });
    return g;
}

bool same(const surface::Sample &a, const surface::Sample &b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Every sample of a window's lattice is the grid's own sample to the bit: on the ground, off
// the stored tiles, beyond the edge, where triangles overlap (the first in the grid's search
// order holds the point), and on lattices of every spacing and position.
TEST(SurfaceWindow, GivesEverySampleExactlyAsTheGridDoes) {
    for (bool folded : {false, true}) {
        const grid::Grid g = rollingGrid(folded);
        surface::Window window(g);
        struct Lattice {
            float x0, z0, step;
            size_t nx, nz;
        };
        const Lattice lattices[] = {
            {-60.5f, 10.5f, 1, 56, 56},     // over the grid's corner, from off it
            {100.25f, 200.75f, 1, 56, 56},  // the missing tile's edge
            {300.5f, 250.5f, 0.5f, 40, 70}, // where the margin goes negative
            {-100, -100, 23.7f, 30, 30},    // coarse, over the whole grid and far beyond
            {50.5f, 150.5f, 9, 1, 1},       // a single point
            {5000, 5000, 1, 8, 8},          // far off the grid
        };
        size_t found = 0;
        for (const Lattice &l : lattices) {
            std::vector<float> xs(l.nx), zs(l.nz);
            for (size_t i = 0; i < l.nx; ++i) xs[i] = l.x0 + float(i) * l.step;
            for (size_t j = 0; j < l.nz; ++j) zs[j] = l.z0 + float(j) * l.step;
            std::vector<surface::Sample> out(l.nx * l.nz);
            window.lattice(xs, zs, out);
            for (size_t j = 0; j < l.nz; ++j)
                for (size_t i = 0; i < l.nx; ++i) {
                    const surface::Sample s = surface::surfaceAt(g, xs[i], zs[j]);
                    ASSERT_TRUE(same(out[j * l.nx + i], s)) << folded << " " << xs[i] << " " << zs[j];
                    found += s.found;
                }
        }
        EXPECT_GT(found, 3000u);
    }
}

// Lattices the window cannot lay out (coordinates out of order, or not finite) are sampled
// point by point, with the same answers.
TEST(SurfaceWindow, UnorderedOrNonFiniteLatticesAreSampledPointByPoint) {
    const grid::Grid g = rollingGrid(false);
    surface::Window window(g);
    const std::vector<float> xs {50.5f, 40.5f, 60.5f, NAN}, zs {100.5f, 101.5f};
    std::vector<surface::Sample> out(xs.size() * zs.size());
    window.lattice(xs, zs, out);
    for (size_t j = 0; j < zs.size(); ++j)
        for (size_t i = 0; i < xs.size(); ++i) EXPECT_TRUE(same(out[j * xs.size() + i], surface::surfaceAt(g, xs[i], zs[j])));
    EXPECT_EQ(out[0].found, 1u);
    EXPECT_EQ(out[3].found, 0u);
}

} // namespace
