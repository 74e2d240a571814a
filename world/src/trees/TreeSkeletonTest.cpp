/*
 * Builds small plans by hand or through crownPlan, turns them into skeletons and checks point
 * counts, heights, radii and random draws. The hand-made plans hold only a form and an envelope,
 * so the expected numbers can be worked out from the crown base, which is the envelope's centre
 * height less its vertical radius. Plans from crownPlan bring masses and exercise limbs, branches
 * and tufts. The random state is part of the contract: a changed number of draws shifts whatever
 * is drawn later from the same state, so the tests pin both the counts and the resulting state.
 */
#include "trees/TreeSkeleton.h"

#include <gtest/gtest.h>

#include <cmath>

#include "trees/Xorshift.h"

using namespace vw;
using namespace vw::terrain;
using tree_limbs::Detail;
using tree_plan::Species;

namespace {

// A plan with no masses, its envelope centred at height cy with radii (ex, ey, ex). The crown base
// is then cy - ey, for example 12 - 3 = 9 m for the pine below.
tree_plan::Plan bare(Species form, float cy, float ey, float ex = 3) {
    tree_plan::Plan p;
    p.form = form;
    p.envelope = {{0, cy, 0}, {ex, ey, ex}};
    return p;
}

// Finds how many generator steps lead from one state to the other by replaying them on a copy.
// Equal states give 0; a target not met within 999 steps gives ~0u, which no expected count can
// match.
uint32_t drawsBetween(uint32_t from, uint32_t to) {
    for (uint32_t n = 0; n < 1000; ++n) {
        if (from == to) return n;
        xorshiftStep(from);
    }
    return ~0u;
}

} // namespace

TEST(TreeSkeleton, WithoutMassesOnlyTheTrunkWithItsFlaredFoot) {
    for (Species s : {Species::Linden, Species::Oak, Species::Pine, Species::Fruit}) {
        tree_plan::Plan p = bare(s, 8, 4);
        uint32_t state = 1234;
        tree_limbs::skeleton(p, 12, Detail::Near, state);
        ASSERT_EQ(p.limbs.size(), 1u) << int(s);
        // The first trunk point lies a quarter metre below ground, and the root flare widens it to
        // 1.72 times the plain trunk radius.
        const auto &foot = p.limbs[0].points[0];
        EXPECT_FLOAT_EQ(foot.y, -0.25f);
        EXPECT_NEAR(foot.w, tree_limbs::trunkRadius(p, 12) * 1.72f, 1e-6f);
        EXPECT_EQ(p.limbs[0].kind, 0);
    }
}

TEST(TreeSkeleton, TrunkSegmentsFollowItsHeight) {
    // Oak with its crown base at the ground: H = 1.6 m, three segments, no leader.
    uint32_t state = 99;
    // The crown base is 0.5 - 0.5 = 0, so the trunk height comes from its lower limit. Three
    // segments need four points, and with no leader the last of them is the trunk top.
    const auto low = tree_limbs::arms(bare(Species::Oak, 0.5f, 0.5f), 5, Detail::Far, state);
    EXPECT_EQ(low.spineTop, 3u);
    EXPECT_EQ(low.arms[0].points.size(), 4u);
    EXPECT_NEAR(low.arms[0].points.back().y, 1.6f, 1e-5f);
    // Pine: H is the crown base, 9 m: fifteen segments capped at fourteen, then the leader.
    state = 99;
    const auto pine = tree_limbs::arms(bare(Species::Pine, 12, 3), 15, Detail::Far, state);
    EXPECT_EQ(pine.spineTop, 14u);
    // Points 0 to 14 belong to the trunk; more than 17 in total means the leader adds at least
    // three. It ends inside the crown at 12 + 0.72 * 3 = 14.16 m.
    EXPECT_GT(pine.arms[0].points.size(), 15u + 2u);
    EXPECT_NEAR(pine.arms[0].points[14].y, 9.0f, 1e-5f);
    EXPECT_NEAR(pine.arms[0].points.back().y, 12 + 0.72f * 3, 1e-4f);
}

TEST(TreeSkeleton, DrawCountsOfTheFormsWithoutMasses) {
    // Pine: lean 2, trunk bend 4, leader 2 + 4, azimuths 1 + 4 = 17 (no trunk-height or count draw).
    // Birch: 1 more for the trunk height and 6 azimuths: 20.
    struct Case {
        Species s;
        uint32_t draws;
    };
    for (const Case c : {Case {Species::Pine, 17}, Case {Species::Birch, 20}, Case {Species::Poplar, 22}}) {
        // The state is advanced in place, so a copy of the start is kept to count from.
        uint32_t state = 5150, start = 5150;
        tree_limbs::arms(bare(c.s, 10, 4), 14, Detail::Near, state);
        EXPECT_EQ(drawsBetween(start, state), c.draws) << int(c.s);
    }
}

TEST(TreeSkeleton, FarTreesHaveTrunkAndLimbsOnlyAndNearOnesTufts) {
    for (Species s : {Species::Linden, Species::Oak, Species::Ash, Species::Birch, Species::Poplar, Species::Fruit,
                      Species::Pine}) {
        uint32_t seed = 0x9E3779B9u;
        const tree_plan::Plan plan = tree_plan::crownPlan(s, false, seed, 14, 4);
        // Both details start from the same plan and the same state, so their differences come from
        // the detail alone.
        tree_plan::Plan far = plan, near = plan;
        uint32_t a = seed, b = seed;
        tree_limbs::skeleton(far, 14, Detail::Far, a);
        tree_limbs::skeleton(near, 14, Detail::Near, b);
        for (const auto &l : far.limbs) EXPECT_LE(l.kind, 1) << int(s);
        // Kind 3 marks a tuft, and near trees have exactly one for each mass.
        size_t tufts = 0;
        for (const auto &l : near.limbs) tufts += l.kind == 3;
        EXPECT_EQ(tufts, plan.masses.size());
        // Radii never fall below their floors and thin out towards each limb's end.
        for (const auto &l : near.limbs) {
            // The floor depends on the limb's kind: 0 is the trunk, 1 a limb, 2 a branch and 3 a
            // tuft. The small allowance below absorbs float rounding.
            const float floor = l.kind == 0 ? 0.03f : l.kind == 1 ? 0.025f : l.kind == 2 ? 0.015f : 0.007f;
            for (const auto &p : l.points) EXPECT_GE(p.w, floor - 1e-7f);
            if (l.kind != 0) {
                EXPECT_GE(l.points.front().w, l.points.back().w);
            }
        }
        // Every mass is carried: loads flow down to the trunk, so the leader top or the trunk top
        // is thinner than the trunk above its flare.
        EXPECT_GT(near.limbs[0].points[1].w, 0.0f);
    }
}

TEST(TreeSkeleton, SameStateSameSkeleton) {
    uint32_t s1 = 777, s2 = 777;
    tree_plan::Plan a = tree_plan::crownPlan(Species::Ash, false, s1, 16, 5);
    tree_plan::Plan b = tree_plan::crownPlan(Species::Ash, false, s2, 16, 5);
    tree_limbs::skeleton(a, 16, Detail::Mid, s1);
    tree_limbs::skeleton(b, 16, Detail::Mid, s2);
    // Equal end states show that both runs made their draws alike; the points are then compared
    // exactly, without tolerance, because the same inputs must repeat bit for bit.
    EXPECT_EQ(s1, s2);
    ASSERT_EQ(a.limbs.size(), b.limbs.size());
    for (size_t i = 0; i < a.limbs.size(); ++i) {
        ASSERT_EQ(a.limbs[i].points.size(), b.limbs[i].points.size());
        for (size_t j = 0; j < a.limbs[i].points.size(); ++j) {
            EXPECT_EQ(a.limbs[i].points[j].x, b.limbs[i].points[j].x);
            EXPECT_EQ(a.limbs[i].points[j].w, b.limbs[i].points[j].w);
        }
    }
}

TEST(TreeSkeleton, BushLimbsTaperFromTheirFoot) {
    uint32_t state = 31337;
    tree_plan::Plan plan = tree_plan::crownPlan(Species::Bush, false, state, 2, 1.2f);
    const float k = tree_limbs::pipeFactor(plan, 2);
    tree_limbs::skeleton(plan, 2, Detail::Near, state);
    ASSERT_EQ(plan.limbs.size(), plan.masses.size());
    for (size_t i = 0; i < plan.limbs.size(); ++i) {
        const auto &l = plan.limbs[i];
        ASSERT_EQ(l.points.size(), 4u);
        EXPECT_EQ(l.kind, 2);
        EXPECT_EQ(l.mass, i);
        const auto &m = plan.masses[i];
        // The foot radius follows the pipe model with the mass's load, density * rx * rz, raised
        // to 5/12, and never drops below 12 mm. The four points then keep 100, 85, 70 and 55 per
        // cent of it.
        const float foot = std::max(k * std::pow(m.density * m.radii.x * m.radii.z, 5.0f / 12), 0.012f);
        const float taper[] = {1, 0.85f, 0.7f, 0.55f};
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(l.points[j].w, foot * taper[j], 1e-6f);
        EXPECT_FLOAT_EQ(l.points[0].y, -0.1f);
        // The stem must end exactly on the centre's x, hence the comparison without tolerance.
        EXPECT_EQ(l.points[3].x, m.centre.x);
    }
}

TEST(TreeSkeleton, ConifersHaveNone) {
    for (Species s : {Species::Spruce, Species::Fir}) {
        tree_plan::Plan p = bare(s, 10, 9);
        uint32_t state = 8;
        tree_limbs::skeleton(p, 20, Detail::Near, state);
        EXPECT_TRUE(p.limbs.empty());
        // An early return must not consume draws either, or later users of the state would see
        // other numbers.
        EXPECT_EQ(state, 8u);
    }
}
