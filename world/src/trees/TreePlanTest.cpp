/*
 * Checks the crown plan against numbers worked by hand and against rules that must hold for a
 * given seed: the envelope per species, mass size and candidate counts, kept and inner masses, and
 * how the random state moves. Plans are built from fixed seeds, and where two are compared, each
 * call gets its own copy of the seed because crownPlan advances it. Compared plans must match
 * exactly, since equal input goes through the same arithmetic.
 */
#include "trees/TreePlan.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vw;
using namespace vw::terrain::tree_plan;

TEST(CrownEnvelope, PerSpeciesAtTwentyMetres) {
    struct Case {
        Species species;
        bool forest;
        float height, radius;
        float cy, rx, ry;
    };
    // Centre height and half-height follow from the crown base: a Linden of 20 m starts at 0.24 *
    // 20 = 4.8, so the half is 7.6 and the centre 12.4. The 10 m Poplar has its radius of 5 cut to
    // 0.3 * 10 = 3.
    const Case cases[] = {
        {Species::Linden, false, 20, 5, 12.4f, 5, 7.6f},
        {Species::Linden, true, 20, 5, 14.5f, 5, 5.5f},
        {Species::Oak, false, 20, 5, 12.4f, 5, 7.6f},
        {Species::Ash, false, 20, 5, 13, 5, 7},
        {Species::Birch, false, 20, 5, 13, 5, 7},
        {Species::Poplar, false, 20, 5, 11.6f, 5, 8.4f},
        {Species::Poplar, false, 10, 5, 5.8f, 3, 4.2f},
        {Species::Fruit, false, 20, 5, 11, 5, 9},
        {Species::Spruce, false, 20, 3, 11, 3.3f, 9},
        {Species::Fir, false, 20, 3, 11, 3.3f, 9},
        {Species::Spruce, true, 20, 3, 11, 3.3f, 9},
        {Species::Pine, false, 20, 5, 15.5f, 5, 4.5f},
        {Species::Bush, false, 1.5f, 0.8f, 0.81f, 0.8f, 0.69f},
        {Species::Bush, true, 1.5f, 0.8f, 0.81f, 0.8f, 0.69f},
        {Species::Beech, false, 20, 5, 12.4f, 5, 7.6f},
        {Species::Hornbeam, true, 20, 5, 14.5f, 5, 5.5f},
        // Clamps: a height of 0.5 counts as 0.8, a radius of 0.1 as 0.4, 100 with height 10 as 6.
        {Species::Oak, false, 0.5f, 1, 1.4f + 0.0f, 0.48f, 0.0f},
        {Species::Oak, false, 10, 0.1f, 6.2f, 0.4f, 3.8f},
        {Species::Oak, false, 10, 100, 6.2f, 6, 3.8f},
    };
    for (const Case &c : cases) {
        const CrownEnvelope e = envelope(c.species, c.forest, c.height, c.radius);
        SCOPED_TRACE(std::string(name(c.species)) + (c.forest ? " forest" : ""));
        EXPECT_EQ(e.centre.x, 0.0f);
        EXPECT_EQ(e.centre.z, 0.0f);
        // A height under 0.8 is checked against its own numbers here, then the loop moves on.
        if (c.height < 0.8f) {
            // Oak at H = 0.8: base clamp(0.192, 1.3, 5) = 1.3 lies above the top; W = min(1, 0.48).
            EXPECT_NEAR(e.centre.y, 1.05f, 1e-5f);
            EXPECT_NEAR(e.radii.x, 0.48f, 1e-5f);
            EXPECT_NEAR(e.radii.y, -0.25f, 1e-5f);
            continue;
        }
        EXPECT_NEAR(e.centre.y, c.cy, 1e-4f);
        EXPECT_NEAR(e.radii.x, c.rx, 1e-5f);
        EXPECT_EQ(e.radii.z, e.radii.x);
        EXPECT_NEAR(e.radii.y, c.ry, 1e-4f);
    }
    // NaN counts as a height of 0.8, which caps the radius at 0.6 * 0.8.
    EXPECT_NEAR(envelope(Species::Ash, false, NAN, 1).radii.x, 0.48f, 1e-6f);
}

TEST(CrownPlan, LindenOfTwentyMetresHasTheWorkedCounts) {
    const CrownEnvelope e = envelope(Species::Linden, false, 20, 5);
    EXPECT_NEAR(massSize(Species::Linden, e), 0.33f * std::cbrt(190.0f), 1e-5f);
    EXPECT_NEAR(massSize(Species::Linden, e), 1.897f, 1e-3f);
    EXPECT_EQ(candidateCount(Species::Linden, e), 38u);
    uint32_t state = 0x2545F491u;
    const Plan plan = crownPlan(Species::Linden, false, state, 20, 5);
    size_t inner = 0;
    // Inner masses have exactly 0.6 of the Linden density of 1.5; shell masses start at 0.85 of
    // it, so the equality picks out the inner ones.
    for (const Mass &m : plan.masses) inner += m.density == 0.6f * 1.5f;
    EXPECT_EQ(inner, 4u);
    EXPECT_GT(plan.masses.size(), 4u + 10u);
    EXPECT_LE(plan.masses.size(), 38u + 4u);
    EXPECT_TRUE(plan.limbs.empty());
    for (const Mass &m : plan.masses) {
        EXPECT_GE(m.centre.y, std::min(12.4f - 0.6f * 7.6f, 1.9f) + 0.7f * m.radii.y - 1e-5f);
        // The waves widen the skin by at most 27 percent, and shell masses are then moved inward.
        EXPECT_LT(std::hypot(m.centre.x, m.centre.z), 5 * 1.3f);
    }
}

TEST(CrownPlan, SpruceAndFirHaveNoMassesAndTakeNoDraws) {
    for (Species s : {Species::Spruce, Species::Fir}) {
        uint32_t state = 42;
        const Plan plan = crownPlan(s, false, state, 20, 3);
        // A draw taken before the early return would show up here, and would shift whatever the
        // caller draws next.
        EXPECT_EQ(state, 42u);
        EXPECT_TRUE(plan.masses.empty());
        EXPECT_EQ(plan.form, Species::Spruce);
        EXPECT_NEAR(plan.envelope.radii.x, 3.3f, 1e-5f);
    }
}

TEST(CrownPlan, FoldedSpeciesGiveTheSamePlan) {
    const std::pair<Species, Species> pairs[] = {
        {Species::Beech, Species::Linden}, {Species::Maple, Species::Linden}, {Species::Hornbeam, Species::Oak}};
    for (auto [s, base] : pairs) {
        uint32_t a = 991, b = 991;
        const Plan p = crownPlan(s, false, a, 14, 4);
        const Plan q = crownPlan(base, false, b, 14, 4);
        // Differing end states would mean that one species took more draws than the other.
        EXPECT_EQ(a, b);
        EXPECT_EQ(p.form, base);
        ASSERT_EQ(p.masses.size(), q.masses.size());
        for (size_t i = 0; i < p.masses.size(); ++i) {
            EXPECT_EQ(p.masses[i].centre, q.masses[i].centre);
            EXPECT_EQ(p.masses[i].radii, q.masses[i].radii);
        }
    }
}

TEST(CrownPlan, BushKeepsEveryCandidate) {
    const CrownEnvelope e = envelope(Species::Bush, false, 1.5f, 0.8f);
    EXPECT_EQ(candidateCount(Species::Bush, e), 16u);
    uint32_t state = 7;
    const Plan plan = crownPlan(Species::Bush, false, state, 1.5f, 0.8f);
    // A Bush ignores the drop chance, so its 16 candidates stay and 16 / 8 = 2 inner masses join
    // them.
    EXPECT_EQ(plan.masses.size(), 16u + 2u);
    for (const Mass &m : plan.masses) EXPECT_GE(m.centre.y, 0.25f + 0.7f * m.radii.y - 1e-6f);
}

TEST(CrownPlan, CandidatesStayWithinFourAndSixtyFour) {
    // The Oak's base of 1.3 lies above its 0.9 m top, so the surface is NaN and the count falls
    // back to 4; the Bush would need far more than 64.
    EXPECT_EQ(candidateCount(Species::Oak, envelope(Species::Oak, false, 0.9f, 0.4f)), 4u);
    EXPECT_EQ(candidateCount(Species::Bush, envelope(Species::Bush, false, 40, 20)), 64u);
}

TEST(CrownPlan, SameStateSamePlanAndTheStateAdvances) {
    uint32_t a = 123456789, b = 123456789;
    const Plan p = crownPlan(Species::Oak, true, a, 17, 4.5f);
    const Plan q = crownPlan(Species::Oak, true, b, 17, 4.5f);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, 123456789u);
    ASSERT_EQ(p.masses.size(), q.masses.size());
    for (size_t i = 0; i < p.masses.size(); ++i) EXPECT_EQ(p.masses[i].centre, q.masses[i].centre);
}

TEST(TreeSpecies, NamesAreTheSystemTexts) {
    const char *names[] = {"Linden", "Oak", "Ash", "Birch", "Poplar", "Fruit", "Spruce",
                           "Fir", "Pine", "Bush", "Beech", "Maple", "Hornbeam"};
    for (uint8_t i = 0; i < kSpeciesCount; ++i) EXPECT_EQ(name(Species(i)), names[i]);
    // 13 is the first code past the table.
    EXPECT_EQ(name(Species(13)), "");
}
