// A fenced plot and a forest edge beside the road, from the chase camera, on lavapipe with
// validation on, by day and at dusk.
#include <gtest/gtest.h>

#include <cmath>

#include "buildings/Enclosures.h"
#include "core/World.h"
#include "core/testing/WorldInternals.h"
#include "course/Scenery.h"
#include "render/LeafPass.h"
#include "render/Renderer.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;

// The straight 600 m road (x = 0, z from 0 to −600) in flat real ground: on its left a walled
// plot, a hedge and two fences; on its right forest land from 10 m out between z = −130 and
// −480. Bushes off the view (behind the camera) make the scene dense, which the forest edge asks.
scenery::SceneryData edgeScenery(bool withEdges) {
    scenery::SceneryData d = testing::flatLand();
    if (withEdges)
        for (uint32_t r = 0; r < 80; ++r)
            for (uint32_t c = 0; c < 40; ++c) {
                const float x = -200 + 10 * float(c), z = -700 + 10 * float(r);
                if (x >= 10 && z >= -480 && z < -130) d.cover[r * 80 + c] = 8;
            }
    for (float z = -60; z <= 40; z += 2)
        for (float x = 6; x <= 40; x += 2) {
            d.trees.push_back({{x, z}, 2, 1, 2});
            d.trees.push_back({{-x, z}, 2, 1, 2});
        }
    if (!withEdges) return d;
    d.enclosures.push_back({{{-8, -140}, {-8, -175}, {-28, -175}, {-28, -140}, {-8, -140}}, 1.4f, 1});
    d.enclosures.push_back({{{-8, -185}, {-8, -228}}, 1.8f, 2});
    // A fence of each kind: the style follows the first point.
    float z = -236;
    while (vw::terrain::enclosures::randomOf({-9, z}, 7) >= 0.6f) z -= 0.5f;
    d.enclosures.push_back({{{-9, z}, {-9, z - 30}, {-24, z - 30}}, 1.6f, 0});
    z -= 36;
    while (vw::terrain::enclosures::randomOf({-9, z}, 7) < 0.6f) z -= 0.5f;
    d.enclosures.push_back({{{-9, z}, {-9, z - 30}}, 1.0f, 0});
    return d;
}

std::unique_ptr<World> edgeWorld(gpu::Device &device, const scenery::SceneryData &data, bool dark) {
    auto r = World::withFarField(device, VK_FORMAT_R8G8B8A8_SRGB, 320, 180, testing::straightRoad(),
                                 testing::lowestStyle(dark), {}, &data);
    if (auto *e = std::get_if<WorldError>(&r)) ADD_FAILURE() << e->display();
    return std::get_if<std::unique_ptr<World>>(&r) ? std::move(std::get<std::unique_ptr<World>>(r)) : nullptr;
}

// Pixels whose largest channel difference exceeds 24, in the left and the right half.
std::pair<size_t, size_t> differing(const testing::Image &a, const testing::Image &b) {
    std::pair<size_t, size_t> n {0, 0};
    for (uint32_t y = 0; y < a.height; ++y)
        for (uint32_t x = 0; x < a.width; ++x) {
            int d = 0;
            for (int c = 0; c < 3; ++c) d = std::max(d, std::abs(int(a.at(x, y)[c]) - int(b.at(x, y)[c])));
            (x < a.width / 2 ? n.first : n.second) += d > 24;
        }
    return n;
}

TEST_F(GpuTest, AFencedPlotAndAForestEdgeMatchTheirReferencesByDayAndAtDusk) {
    if (!testing::requireLlvmpipe()) GTEST_SKIP() << "references are made on lavapipe";
    const scenery::SceneryData with = edgeScenery(true), without = edgeScenery(false);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        auto edged = edgeWorld(device(), with, dark), bare = edgeWorld(device(), without, dark);
        ASSERT_TRUE(edged && bare);
        const testing::Image a = testing::renderWorld(device(), *edged, 2, 165);
        const testing::Image b = testing::renderWorld(device(), *bare, 2, 165);
        const std::string tag = dark ? "-dusk" : "";
        testing::writePng(b, testing::outputDir() + "/edges-bare" + tag + ".png");
        // The plot's walls, hedge and fences on the left, the forest's wall on the right.
        const auto [left, right] = differing(a, b);
        EXPECT_GT(left, size_t(a.width) * a.height / 200);
        EXPECT_GT(right, size_t(a.width) * a.height / 50);
        testing::expectMatchesReference(a, "edges", std::string("plot-and-forest") + tag);
    }
}

// The hedge, the forest's wall and the bushes drawn depth first (their cut alone, then the shading
// of the nearest) are the picture drawn whole, by day and at dusk; a CPU device takes it unless the
// switch says otherwise. The cut here reads the shading's own tap of the coverage.
TEST_F(GpuTest, LeafCardsDrawnDepthFirstLookAsDrawnWhole) {
    ASSERT_TRUE(device().features().software);
    const scenery::SceneryData data = edgeScenery(true);
    testing::ScopedPicture undecoded(&WorldSwitches::Picture::leafCoverUndecoded, false), nearest(&WorldSwitches::Picture::leafCoverNearestMip, false);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        // The switch holds while the world builds its plants, which a gradual start leaves a few
        // frames on.
        const auto frame = [&](const char *value, gpu::DepthMode depth) {
            testing::ScopedPicture env(&WorldSwitches::Picture::leafDepthFirst, value, "on");
            auto world = edgeWorld(device(), data, dark);
            EXPECT_TRUE(world);
            if (!world) return testing::Image {};
            testing::Image image = testing::renderWorld(device(), *world, 2, 165);
            const leaves::LeafPass *plants = world->drawing().leaves();
            EXPECT_TRUE(plants);
            if (plants) {
                EXPECT_EQ(bool(plants->cutPipeline), depth == gpu::DepthMode::Equal) << value;
                EXPECT_EQ(plants->pipeline->desc().depth, depth) << value;
            }
            return image;
        };
        const testing::Image a = frame("auto", gpu::DepthMode::Equal);
        const testing::Image b = frame("off", gpu::DepthMode::Write);
        ASSERT_TRUE(a.width == b.width && a.height == b.height && a.width > 0);
        testing::writePng(a, testing::outputDir() + "/edges-leaves-depth-first" + (dark ? "-dusk" : "") + ".png");
        testing::writePng(b, testing::outputDir() + "/edges-leaves-whole" + (dark ? "-dusk" : "") + ".png");
        const testing::LookDifference d = testing::lookDifference(a, b);
        EXPECT_LT(d.meanDelta, 0.02);
        EXPECT_LE(d.worst, 2);
    }
}

// The cut's own cheaper taps of the coverage, the atlas undecoded and the nearer mip level alone,
// move only scattered silhouette pixels from the picture drawn whole, by day and at dusk; a CPU
// device takes them unless their switches say otherwise.
TEST_F(GpuTest, LeafCardsCutByTheirOwnCoverTapStayNearThePictureDrawnWhole) {
    ASSERT_TRUE(device().features().software);
    const scenery::SceneryData data = edgeScenery(true);
    // The bounds: the mean difference per channel and the pixels moved by more than 24, of 10000.
    struct Case {
        const char *undecoded, *nearest;
        bool own;
        double mean;
        size_t moved;
    };
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        const auto frame = [&](const char *depthFirst, const Case &c) {
            testing::ScopedPicture first(&WorldSwitches::Picture::leafDepthFirst, depthFirst, "on"), undecoded(&WorldSwitches::Picture::leafCoverUndecoded, c.undecoded, "on"),
                nearest(&WorldSwitches::Picture::leafCoverNearestMip, c.nearest, "on");
            auto world = edgeWorld(device(), data, dark);
            EXPECT_TRUE(world);
            if (!world) return testing::Image {};
            testing::Image image = testing::renderWorld(device(), *world, 2, 165);
            const leaves::LeafPass *plants = world->drawing().leaves();
            EXPECT_TRUE(plants);
            if (plants) {
                EXPECT_EQ(bool(plants->coverSampler), c.own) << c.undecoded << " " << c.nearest;
            }
            return image;
        };
        // Drawn whole, no cut takes the cover's own tap, whatever its switches say.
        const testing::Image whole = frame("off", {"on", "on", false, 0, 0});
        // The undecoded alpha is filtered on another path than the decoded one, a rounding apart; the
        // nearer level alone moves the cut where a card's detail falls between two.
        for (const Case &c : {Case {"on", "off", true, 0.01, 2}, Case {"off", "on", true, 0.2, 40},
                              Case {"on", "on", true, 0.2, 40}, Case {"auto", "auto", true, 0.2, 40}}) {
            SCOPED_TRACE(std::string(c.undecoded) + " " + c.nearest);
            const testing::Image cut = frame("auto", c);
            ASSERT_TRUE(cut.width == whole.width && cut.height == whole.height && cut.width > 0);
            if (std::string(c.undecoded) == "on" && std::string(c.nearest) == "on")
                testing::writePng(cut, testing::outputDir() + "/edges-leaves-own-cover" + (dark ? "-dusk" : "") + ".png");
            const testing::LookDifference d = testing::lookDifference(cut, whole);
            EXPECT_LT(d.meanDelta, c.mean);
            EXPECT_LE(d.off * 10000, c.moved * cut.width * cut.height) << d.off;
        }
    }
}

// A CPU device's world pass in batches splits the leaf cards too, a run larger than a batch among
// them: at 300 triangles a batch of the surface the cards' batch is smaller than the hedge's, the
// forest's wall's and the bushes' 874, and their cut and shading come out the picture drawn in one
// batch, pixel for pixel, by day and at dusk.
TEST_F(GpuTest, LeafCardsDrawnInTheWorldPasssBatchesAreThePictureDrawnWhole) {
    ASSERT_TRUE(device().features().software);
    const scenery::SceneryData data = edgeScenery(true);
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dusk" : "day");
        const auto frame = [&](uint32_t batch, uint32_t &marked, uint64_t &cards) {
            testing::ScopedPicture env(&WorldSwitches::Picture::passBatch, batch);
            auto world = edgeWorld(device(), data, dark);
            EXPECT_TRUE(world);
            if (!world) return testing::Image {};
            testing::Image image = testing::renderWorld(device(), *world, 2, 165);
            marked = WorldInternals::frames(*world).batchesMarked;
            cards = world->drawnTriangles().leaves;
            return image;
        };
        uint32_t marked[2] = {0, 0};
        uint64_t cards[2] = {0, 0};
        const testing::Image batched = frame(300, marked[0], cards[0]), whole = frame(0, marked[1], cards[1]);
        EXPECT_GT(cards[0], 300u * 12 / 5);
        EXPECT_GT(marked[0], 4u);
        EXPECT_LE(marked[0], World::kWorldPassBatches);
        EXPECT_EQ(marked[1], 0u);
        EXPECT_EQ(testing::differingBytes(batched, whole), 0u);
    }
}

} // namespace
} // namespace vw
