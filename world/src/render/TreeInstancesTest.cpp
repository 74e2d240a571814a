#include "render/TreeInstances.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "core/base/Fault.h"

namespace vw::tree_instances {
namespace {

tree_asset::Model model(const char *name, float height = 10, size_t indices = 6) {
    tree_asset::Model m;
    m.name = name;
    m.height = height;
    m.vertices.resize(4);
    for (size_t i = 0; i < indices; ++i) m.indices.push_back(uint16_t(i % 4));
    for (auto &mass : m.masses) mass = {0, 5, 0, 2, 2, 2, 0.3f};
    return m;
}

tree_asset::PlacedTree tree(float x, float z, int modelIndex, float road = 50, float scale = 1, float widening = 1) {
    return {{x, 0, z, scale}, {widening, 0, 1, float(modelIndex) + 0.25f}, road};
}

// The light look's sun.
const Vec3 kSun {-0.5457f, 0.7071f, -0.4494f};

// Every plane keeps everything: a·x + b·y + c·z + d ≥ 0 with d huge.
renderer::Planes everywhere() { return {Vec4 {0, 0, 0, 1e9f}, Vec4 {0, 0, 0, 1e9f}, Vec4 {0, 0, 0, 1e9f}, Vec4 {0, 0, 0, 1e9f}}; }

TEST(TreeInstances, DistancesFollowTheRoadsideRuleAndTheScale) {
    WorldSwitches::Picture picture;
    picture.treeFade = 0;
    const Distances d = Distances::chosen(1, false, picture);
    EXPECT_FLOAT_EQ(d.forTree(10), 100); // near the road: the road distance
    EXPECT_FLOAT_EQ(d.forTree(25), 40);
    EXPECT_FLOAT_EQ(d.fade, 0.001f); // a zero fade is raised
    EXPECT_FLOAT_EQ(Distances::chosen(2, false, {}).forTree(25), 80);
    EXPECT_FLOAT_EQ(Distances::chosen(1, false, {}).fade, 0.12f);
    picture.treeLod = 150;
    EXPECT_FLOAT_EQ(Distances::chosen(1, false, picture).forTree(10), 150); // the larger of the two
}

TEST(TreeInstances, CpuDevicesDrawModelsNearerWithinAReachAndABudget) {
    const Distances gpu = Distances::chosen(1, false, {}), cpu = Distances::chosen(2, true, {});
    EXPECT_FLOAT_EQ(gpu.reach, kNoReach);
    EXPECT_EQ(gpu.modelTriangles, 0u);
    EXPECT_LT(cpu.forTree(25), Distances::chosen(2, false, {}).forTree(25));
    EXPECT_LT(cpu.forTree(10), Distances::chosen(2, false, {}).forTree(10));
    EXPECT_LT(cpu.forTree(25), cpu.forTree(10));                          // the roadside rule holds on both
    EXPECT_FLOAT_EQ(cpu.reach, 2 * Distances::chosen(1, true, {}).reach); // scaled like the distances
    EXPECT_GT(cpu.reach, cpu.forTree(10));
    EXPECT_EQ(cpu.modelTriangles, 20000u);
    EXPECT_FLOAT_EQ(cpu.fade, gpu.fade);
    // The picture's choices win on either device; 0 lifts the reach and the budget.
    WorldSwitches::Picture picture;
    picture.treeLod = 55, picture.treeReach = 0, picture.treeModelTriangles = 0;
    const Distances lifted = Distances::chosen(1, true, picture);
    EXPECT_FLOAT_EQ(lifted.forTree(25), 55);
    EXPECT_FLOAT_EQ(lifted.reach, kNoReach);
    EXPECT_EQ(lifted.modelTriangles, 0u);
    picture.treeReach = 300, picture.treeModelTriangles = 5000;
    EXPECT_FLOAT_EQ(Distances::chosen(1, false, picture).reach, 300);
    EXPECT_EQ(Distances::chosen(1, false, picture).modelTriangles, 5000u);
}

TEST(TreeInstances, CrossFadeIsASmoothstepAcrossTheFadeWidth) {
    struct Case {
        float d, expected;
    } cases[] = {{0, 0}, {35.2f, 0}, {40, 0.5f}, {44.8f, 1}, {100, 1}, {37.6f, 0.15625f}};
    for (const auto &c : cases) EXPECT_NEAR(crossFade(c.d, 40, 0.12f), c.expected, 1e-4) << c.d;
}

TEST(TreeInstances, SpeciesTilesAndCards) {
    struct Case {
        const char *word;
        int x, y;
        float factor;
    } cases[] = {{"ash", 4, 0, 1.1333f}, {"birch", 6, 0, 1.1333f}, {"bush", 4, 2, 2.399f}, {"fir", 6, 2, 1.1333f}, {"fruit", 0, 4, 1.427f}, {"linden", 2, 4, 1.2491f}, {"oak", 0, 6, 1.4081f}, {"pine", 2, 6, 1.1333f}, {"poplar", 4, 4, 1.1333f}, {"spruce", 6, 4, 1.1333f}};
    for (const auto &c : cases) {
        auto sp = species(c.word);
        ASSERT_TRUE(sp) << c.word;
        EXPECT_EQ(tileOrigin(sp->tile), std::make_pair(c.x, c.y)) << c.word;
        EXPECT_FLOAT_EQ(sp->heightFactor, c.factor);
    }
    EXPECT_FALSE(species("elm"));
    const auto card = impostorCard(10, 1.5f, 4, 2);
    EXPECT_FLOAT_EQ(card[0].position.x, -7.5f);
    EXPECT_FLOAT_EQ(card[0].position.y, -0.75f);
    EXPECT_FLOAT_EQ(card[2].position.y, 14.25f);
    EXPECT_FLOAT_EQ(card[0].extra.z, 0.5f + 1.0f / 4096);
    EXPECT_FLOAT_EQ(card[1].extra.z, 0.75f - 1.0f / 4096);
    EXPECT_FLOAT_EQ(card[2].extra.w, 0.25f + 1.0f / 4096); // top
    EXPECT_FLOAT_EQ(card[0].extra.w, 0.5f - 1.0f / 4096);  // bottom
    EXPECT_EQ(std::lround(card[0].extra.x), 18);
    for (const auto &v : card) {
        EXPECT_NEAR(length(v.normal), 1, 1e-5);
        EXPECT_GT(v.normal.z, 0.4f); // leaning toward the eye
    }
}

TEST(TreeInstances, BuildSharesBuffersAndDropsTooManyModels) {
    std::vector<tree_asset::Model> models {model("oak"), model("elm", 8, 3)};
    auto pass = TreeInstances::build({tree(0, 0, 0), tree(5, 0, 0), tree(9, 9, 1, 10)}, models, Distances {}, kSun);
    ASSERT_TRUE(pass);
    ASSERT_EQ(pass->draws.size(), 2u);
    const ModelDraw &oak = pass->draws[0], &elm = pass->draws[1];
    EXPECT_EQ(oak.impostor, 1u);
    EXPECT_EQ(oak.firstTree, 0u);
    EXPECT_EQ(oak.endTree, 2u);
    EXPECT_EQ(oak.cardBaseVertex, 4u);
    EXPECT_EQ(oak.cardEndIndex - oak.cardFirstIndex, 6u);
    EXPECT_EQ(elm.impostor, 0u);
    EXPECT_EQ(elm.firstTree, 2u);
    EXPECT_EQ(elm.modelBaseVertex, 8u);
    // 6 + 6 + 3 indices: odd, so one 0 is added.
    EXPECT_EQ(pass->indices.size(), 16u);
    EXPECT_EQ(pass->indices.back(), 0u);
    EXPECT_EQ(pass->masses.size(), 256u);
    EXPECT_FLOAT_EQ(pass->masses[7].c[3], 0.3f);
    EXPECT_FLOAT_EQ(pass->masses[14].c[3], 0);
    EXPECT_FLOAT_EQ(pass->lodDistances[2], 100);
    EXPECT_FLOAT_EQ(pass->spheres[0].centre.y, 5.5f);
    EXPECT_FLOAT_EQ(pass->spheres[0].radius, 7.5f);

    std::vector<tree_asset::Model> many(36, model("oak"));
    EXPECT_TRUE(TreeInstances::build({tree(0, 0, 0)}, many, Distances {}, kSun));
    many.push_back(model("oak"));
    EXPECT_FALSE(TreeInstances::build({tree(0, 0, 0)}, many, Distances {}, kSun));
    EXPECT_FALSE(TreeInstances::build({}, models, Distances {}, kSun));
    EXPECT_FALSE(TreeInstances::build({tree(0, 0, 0)}, {}, Distances {}, kSun));
    EXPECT_THROW(TreeInstances::build({tree(0, 0, 5)}, models, Distances {}, kSun), InternalFault);
    EXPECT_THROW(TreeInstances::build({tree(0, 0, 0)}, models, Distances {}, Vec3 {}), InternalFault); // no sun to bake for
}

TEST(TreeInstances, StagingFadesBetweenModelAndImpostorByDistance) {
    std::vector<tree_asset::Model> models {model("oak"), model("elm")};
    // Sphere centres 5.5 m up: the distances below are along x at that height.
    auto pass = TreeInstances::build({tree(10, 0, 0), tree(40, 0, 0), tree(200, 0, 0), tree(300, 0, 1)}, models, Distances {}, kSun);
    ASSERT_TRUE(pass);
    Staged s;
    pass->stage(everywhere(), {0, 5.5f, 0}, s);
    // Near oak whole; the oak at 40 m half way; the far oak an impostor; the elm always whole.
    ASSERT_EQ(s.draws.size(), 3u);
    EXPECT_EQ(s.draws[0].instanceCount, 2u); // oak models: near and fading
    EXPECT_EQ(s.draws[0].indexCount, 6u);
    EXPECT_EQ(s.draws[1].instanceCount, 2u); // oak impostors: fading and far
    EXPECT_EQ(s.draws[1].baseVertex, 4u);
    EXPECT_EQ(s.draws[2].instanceCount, 1u); // elm
    ASSERT_EQ(s.records.size(), 5u);
    EXPECT_FLOAT_EQ(s.records[0].fade, 0);
    EXPECT_NEAR(s.records[1].fade, 0.5f, 1e-5);
    EXPECT_NEAR(s.records[2].fade, -0.5f, 1e-5); // the fading oak's impostor: the other half
    EXPECT_FLOAT_EQ(s.records[3].fade, 0);
    EXPECT_FLOAT_EQ(s.records[3].at.x, 200);
    EXPECT_FLOAT_EQ(s.records[4].at.x, 300);
    EXPECT_LE(s.records.size(), 2 * pass->at.size());
}

TEST(TreeInstances, TheBudgetGoesToTheNearestModels) {
    // Two triangles per model; oaks have cards, elms none.
    std::vector<tree_asset::Model> models {model("oak"), model("elm")};
    Distances far;
    far.lod = far.lodRoad = 1000;
    far.modelTriangles = 7; // three models
    auto pass = TreeInstances::build({tree(50, 0, 0), tree(20, 0, 0), tree(80, 0, 0), tree(10, 0, 0), tree(30, 0, 1),
                                      tree(60, 0, 1)},
                                     models, far, kSun);
    ASSERT_TRUE(pass);
    Staged s;
    pass->stage(everywhere(), {0, 5.5f, 0}, s);
    EXPECT_EQ(s.modelTriangles, 6u);
    // Oak models at 20 and 10 m in list order, their farther kin as cards, the elm at 30 m
    // whole and the one at 60 m, over the budget, not at all.
    ASSERT_EQ(s.draws.size(), 3u);
    EXPECT_EQ(s.draws[0].instanceCount, 2u);
    EXPECT_EQ(s.draws[1].baseVertex, 4u);
    EXPECT_EQ(s.draws[1].instanceCount, 2u);
    EXPECT_EQ(s.draws[2].instanceCount, 1u);
    std::vector<float> xs;
    for (const auto &r : s.records) xs.push_back(r.at.x);
    EXPECT_EQ(xs, (std::vector<float> {20, 10, 50, 80, 30}));
    for (const auto &r : s.records) EXPECT_FLOAT_EQ(r.fade, 0);
    // Each model instance reads its own tree's light.
    EXPECT_EQ(s.records[0].light, pass->light.first[1]);
    EXPECT_EQ(s.records[1].light, pass->light.first[3]);
    EXPECT_EQ(s.records[4].light, pass->light.first[4]);
    // Without a budget every tree keeps its model.
    pass->modelTriangles = 0;
    pass->stage(everywhere(), {0, 5.5f, 0}, s);
    EXPECT_EQ(s.modelTriangles, 12u);
    EXPECT_EQ(s.records.size(), 6u);
}

TEST(TreeInstances, BeyondTheReachTreesShowTheirCardsOrDissolve) {
    std::vector<tree_asset::Model> models {model("oak"), model("elm")};
    Distances d;
    d.lod = d.lodRoad = 400; // beyond the reach: the reach decides
    d.reach = 100;
    auto pass = TreeInstances::build({tree(100, 0, 0), tree(150, 0, 0), tree(60, 0, 1), tree(100, 0, 1), tree(120, 0, 1)},
                                     models, d, kSun);
    ASSERT_TRUE(pass);
    Staged s;
    pass->stage(everywhere(), {0, 5.5f, 0}, s);
    std::vector<std::pair<float, float>> got;
    for (const auto &r : s.records) got.emplace_back(r.at.x, r.fade);
    // The oak at the reach half model, half card; the one beyond a card; elms whole, half
    // dissolved at the reach and gone beyond its band.
    const std::vector<std::pair<float, float>> expected {{100, 0.5f}, {100, -0.5f}, {150, 0}, {60, 0}, {100, 0.5f}};
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_FLOAT_EQ(got[i].first, expected[i].first) << i;
        EXPECT_NEAR(got[i].second, expected[i].second, 1e-5) << i;
    }
}

TEST(TreeInstances, StagingCullsSpheresOutsideAPlane) {
    std::vector<tree_asset::Model> models {model("oak")};
    auto pass = TreeInstances::build({tree(-50, 0, 0), tree(50, 0, 0), tree(-3, 0, 0)}, models, Distances {}, kSun);
    ASSERT_TRUE(pass);
    renderer::Planes planes = everywhere();
    planes[0] = {1, 0, 0, 0}; // keep x ≥ 0, with each sphere's radius (7.5 m) of slack
    Staged s;
    pass->stage(planes, {0, 0, 0}, s);
    ASSERT_EQ(s.records.size(), 2u);
    EXPECT_FLOAT_EQ(s.records[0].at.x, -3);
    EXPECT_FLOAT_EQ(s.records[1].at.x, 50);
}

} // namespace
} // namespace vw::tree_instances
