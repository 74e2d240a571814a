#include "render/CrownLight.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/base/Fault.h"

namespace vw::tree_instances {
namespace {

// A crown of seven masses of unequal sizes and densities, one of them flat (it shades nothing),
// and vertices inside the core, between the lobes, on a lobe's rim, under the crown and above it.
tree_asset::Model crown() {
    tree_asset::Model m;
    m.name = "oak";
    m.height = 12;
    m.masses[0] = {0, 8, 0, 3.4f, 2.6f, 3.4f, 0.35f};
    m.masses[1] = {2.3f, 8.5f, 0.4f, 2.1f, 1.7f, 2.1f, 0.25f};
    m.masses[2] = {-2.0f, 7.4f, 1.2f, 2.0f, 1.9f, 1.6f, 0.3f};
    m.masses[3] = {0.5f, 9.6f, -2.2f, 1.8f, 1.5f, 2.2f, 0.2f};
    m.masses[4] = {-1.1f, 6.6f, -1.6f, 1.5f, 1.2f, 1.5f, 0.4f};
    m.masses[5] = {1.4f, 6.9f, 2.0f, 1.6f, 1.3f, 1.4f, 0.25f};
    m.masses[6] = {0, 9, 0, 0, 1, 1, 5.0f};
    const Vec3 points[] = {{0, 8, 0}, {1.2f, 7.5f, -0.8f}, {3.9f, 8.2f, 0.3f}, {-2.6f, 5.4f, 2.4f}, {0, 0.5f, 0}, {0.2f, 11.5f, 0}, {-3.5f, 9.1f, -1}, {2.2f, 6.0f, 3.1f}};
    for (Vec3 p : points) {
        mesh::Vertex v {};
        v.position = p;
        v.extra = {15.3f, 0, 0, 0};
        m.vertices.push_back(v);
    }
    return m;
}

// The optical depth along the sun ray from a world point, marched in world metres through the
// placed tree's masses: an independent path through the tree's turn, widening and scale.
float marched(const tree_asset::Model &m, const tree_asset::PlacedTree &t, Vec3 world, Vec3 sun) {
    const float c = t.turn.x, s = t.turn.y, ww = c * c + s * s, step = 0.002f;
    float depth = 0;
    for (float along = step / 2; along < 40; along += step) {
        const Vec3 q = (world + sun * along - Vec3 {t.at.x, t.at.y, t.at.z}) * (1 / t.at.w);
        const Vec3 local {(c * q.x - s * q.z) / ww, q.y, (s * q.x + c * q.z) / ww};
        for (const auto &k : m.masses) {
            if (std::min({k[3], k[4], k[5]}) <= 0) continue;
            const float x = (local.x - k[0]) / k[3], y = (local.y - k[1]) / k[4], z = (local.z - k[2]) / k[5];
            if (x * x + y * y + z * z < 1) depth += k[6] * step;
        }
    }
    return depth;
}

Vec3 sunAt(float azimuthDeg, float elevationDeg) {
    const float az = azimuthDeg * 0.017453292f, el = elevationDeg * 0.017453292f;
    return {std::cos(el) * std::sin(az), std::sin(el), std::cos(el) * std::cos(az)};
}

TEST(CrownLight, BakedLightAgreesWithTheSunRayMarchedThroughTheMasses) {
    const tree_asset::Model model = crown();
    const std::vector<tree_asset::Model> models {model, model};
    // Turns, widenings and scales of placed trees, all of the second model so the offsets of the
    // first model's vertices in the shared list (7 before it) count.
    struct Case {
        float turnRad, widening, scale;
    } cases[] = {{0, 1, 1}, {1.1f, 0.9f, 0.8f}, {3.5f, 1.2f, 1.15f}, {-2.4f, 1.05f, 1.3f}, {5.9f, 0.95f, 0.7f}};
    std::vector<tree_asset::PlacedTree> trees;
    for (const auto &c : cases)
        trees.push_back({{10.0f * float(trees.size()), 2, -5, c.scale},
                         {std::cos(c.turnRad) * c.widening, std::sin(c.turnRad) * c.widening, 1, 1.4f},
                         30});
    const std::vector<uint32_t> baseVertex {0, uint32_t(model.vertices.size()) + 4};
    float darkest = 1, brightest = 0;
    for (const Vec3 sun : {sunAt(-129.4007f, 45), sunAt(-38.7516f, 13.0007f), sunAt(70, 80)}) {
        const CrownLight light = CrownLight::bake(trees, models, baseVertex, sun);
        ASSERT_EQ(light.count, trees.size() * model.vertices.size());
        for (size_t i = 0; i < trees.size(); ++i) {
            const auto &t = trees[i];
            const float c = t.turn.x, s = t.turn.y;
            for (size_t v = 0; v < model.vertices.size(); ++v) {
                const Vec3 p = model.vertices[v].position;
                const Vec3 world = Vec3 {t.at.x, t.at.y, t.at.z} + Vec3 {c * p.x + s * p.z, p.y, -s * p.x + c * p.z} * t.at.w;
                const float expected = std::exp(-marched(model, t, world, sun));
                // What the vertex stage reads for vertex v of this tree's model in the shared list.
                const float baked = light.at(size_t(light.first[i] + int32_t(baseVertex[1] + v)));
                EXPECT_NEAR(baked, expected, 0.004f) << "tree " << i << " vertex " << v << " sun y " << sun.y;
                EXPECT_NEAR(baked, crownThrough(model.masses, p, sunInModel(sun, t.turn, t.at.w)), 1e-4f);
                darkest = std::min(darkest, expected);
                brightest = std::max(brightest, expected);
            }
        }
    }
    // The table reaches from deep in the crown to open sky.
    EXPECT_LT(darkest, 0.3f);
    EXPECT_GT(brightest, 0.99f);
}

TEST(CrownLight, TreesOfSeveralModelsTakeTheirOwnRanges) {
    tree_asset::Model small = crown();
    small.vertices.resize(3);
    const std::vector<tree_asset::Model> models {crown(), small};
    const std::vector<tree_asset::PlacedTree> trees {
        {{0, 0, 0, 1}, {1, 0, 1, 0.2f}, 5}, {{9, 0, 0, 1}, {1, 0, 1, 0.7f}, 5}, {{0, 0, 9, 1}, {0, 1, 1, 1.1f}, 5}};
    const CrownLight light = CrownLight::bake(trees, models, {0, 12}, sunAt(0, 45));
    EXPECT_EQ(light.count, 8u + 8u + 3u);
    EXPECT_EQ(light.packed.size(), 10u); // an odd count fills half of the last word
    EXPECT_EQ(light.first, (std::vector<int32_t> {0, 8, 16 - 12}));
    EXPECT_THROW(CrownLight::bake({{{0, 0, 0, 1}, {1, 0, 1, 2.5f}, 5}}, models, {0, 12}, sunAt(0, 45)), InternalFault);
}

} // namespace
} // namespace vw::tree_instances
