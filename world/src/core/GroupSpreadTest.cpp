/*
 * Checks spread on its own, with one or two hand-built riders at most and a side table each test
 * owns. Results are read three ways: the offsets, the closeness and the pairs left in the table.
 * The expected widths and distances follow from the formulas in closePairs, and the tolerance of
 * 0.01 on widths sits above the 0.005 at which the solver settles.
 */
#include "core/GroupSpread.h"

#include <cmath>
#include <gtest/gtest.h>

#include "core/World.h"

namespace vw {
namespace {

using Sides = std::unordered_map<uint64_t, PairSide>;

// The id spreadRiders gives the local rider; being the largest value, it takes the low half of a
// pair's key.
constexpr uint32_t localID = 0xFFFFFFFFu;

// Scale stays 1 and heading, turning and offset stay 0, so the scaled gap equals the difference in
// position and no drift enters.
GroupMember spreadMember(uint32_t id, float position, float speed = 9) {
    GroupMember m;
    m.id = id;
    m.position = position;
    m.speed = speed;
    m.line = 1.3f;
    return m;
}

// The lateral gap the spread leaves between two members: where each rides, line plus target.
float apart(const std::vector<GroupMember> &m, const std::vector<SpreadResult> &r, size_t a, size_t b) {
    return std::fabs((m[b].line + r[b].offset) - (m[a].line + r[a].offset));
}

} // namespace

TEST(GroupSpread, NoMembersGiveNothingAndForgetEveryPair) {
    Sides sides {{1, PairSide {}}};
    EXPECT_TRUE(spread({}, sides, 1000, false).empty());
    EXPECT_TRUE(sides.empty());
}

TEST(GroupSpread, ARiderAloneKeepsItsLineAndIsInNoGroup) {
    // Key 1 stands for riders 0 and 1. Neither is present, so the pair is not seen and gets
    // dropped.
    Sides sides {{1, PairSide {}}};
    const auto r = spread({spreadMember(7, 120)}, sides, 1000, false);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].offset, 0);
    EXPECT_EQ(r[0].closeness, 0);
    EXPECT_TRUE(sides.empty());
}

TEST(GroupSpread, RidersLevelAtOneSpeedSitSideBySideAndKeepTheirSides) {
    Sides sides;
    const std::vector<GroupMember> m {spreadMember(3, 200), spreadMember(5, 200)};
    const auto first = spread(m, sides, 1000, false);
    // Level and at equal speed, the pair needs the full 0.6: the first rider moves 0.54 to the
    // left and the second 0.06 to the right.
    EXPECT_NEAR(apart(m, first, 0, 1), 0.6f, 0.01f);
    EXPECT_EQ(first[0].closeness, 1);
    EXPECT_EQ(first[1].closeness, 1);
    ASSERT_EQ(sides.size(), 1u);
    const PairSide chosen = sides.begin()->second;
    // The next frame keeps who rides below and who gave way.
    const std::vector<GroupMember> later {spreadMember(3, 201), spreadMember(5, 201.2f)};
    // The offsets fed in are 0 again, so the table is all the second call knows of the first.
    spread(later, sides, 1000, false);
    ASSERT_EQ(sides.size(), 1u);
    EXPECT_EQ(sides.begin()->second.lowLeft, chosen.lowLeft);
    EXPECT_EQ(sides.begin()->second.lowMoves, chosen.lowMoves);
    // Once apart they forget each other.
    spread({spreadMember(3, 100), spreadMember(5, 300)}, sides, 1000, false);
    EXPECT_TRUE(sides.empty());
}

TEST(GroupSpread, AtOneSpeedRidersAFewMetresApartAreAGroupWithoutMovingAside) {
    struct Case {
        float gap, closeness;
        bool aside;
    } cases[] = {
        {2.0f, 1, true},     // still within the width that pushes them apart
        {2.25f, 1, false},   // from here on no lateral constraint
        {3.5f, 1, false},    // close to the group all the same
        {4.5f, 0.5f, false}, // fading
        {5.5f, 0, false},    // no longer in it
    };
    // At equal speeds a pair forms below 2.25, while closeness fades between 3.5 and 5.5; at 4.5
    // it is halfway, (4.5 - 5.5) * -0.5 = 0.5.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.gap);
        Sides sides;
        const std::vector<GroupMember> m {spreadMember(1, 100), spreadMember(2, 100 + c.gap)};
        const auto r = spread(m, sides, 1000, false);
        EXPECT_NEAR(r[0].closeness, c.closeness, 1e-4f);
        EXPECT_NEAR(r[1].closeness, c.closeness, 1e-4f);
        EXPECT_EQ(!sides.empty(), c.aside);
        if (!c.aside) {
            EXPECT_EQ(r[0].offset, 0);
            EXPECT_EQ(r[1].offset, 0);
        }
    }
}

TEST(GroupSpread, ARiderClosingFastMovesAsideFromTwelveMetres) {
    // A speed difference of 10 puts the threshold at 1.2 * 10 = 12, and the two gaps lie just
    // either side of it.
    for (const auto &[gap, aside] : {std::pair {11.9f, true}, std::pair {12.1f, false}}) {
        SCOPED_TRACE(gap);
        Sides sides;
        const std::vector<GroupMember> m {spreadMember(1, 100, 19), spreadMember(2, 100 + gap, 9)};
        const auto r = spread(m, sides, 1000, false);
        EXPECT_EQ(!sides.empty(), aside);
        // Compared with 0 rather than a width, since at 11.9 the pair is barely inside and asks
        // for only about a ten-thousandth of a metre.
        EXPECT_EQ(r[0].offset != 0 || r[1].offset != 0, aside);
    }
}

TEST(GroupSpread, AStoppedRiderPassedFastIsGivenAWholeMetre) {
    Sides sides;
    GroupMember stopped = spreadMember(2, 100, 0);
    stopped.stopped = true;
    const std::vector<GroupMember> m {spreadMember(1, 100, 9), stopped};
    const auto r = spread(m, sides, 1000, false);
    // The speed difference of 9 is over 3 and one rider stands, so the base is 1.0 instead of 0.6,
    // and the moving rider makes up all of it.
    EXPECT_NEAR(apart(m, r, 0, 1), 1.0f, 0.01f);
    EXPECT_EQ(r[1].offset, 0) << "the stopped rider holds its place";
}

TEST(GroupSpread, NearATurnRidersSpreadWiderButStayOnTheNarrowRoad) {
    Sides sides;
    std::vector<GroupMember> m {spreadMember(1, 100), spreadMember(2, 100)};
    // Full turning cancels the drift, so a heading other than 0 must leave the result unchanged.
    for (auto &g : m) g.turning = 1, g.heading = 0.3f;
    const auto r = spread(m, sides, 1000, false);
    EXPECT_NEAR(apart(m, r, 0, 1), 0.75f, 0.01f) << "1.25 times the width, no drift from the heading";
    for (size_t i = 0; i < m.size(); ++i) {
        EXPECT_GE(m[i].line + r[i].offset, -0.7f - 1e-4f);
        EXPECT_LE(m[i].line + r[i].offset, 1.8f + 1e-4f);
    }
}

TEST(GroupSpread, OnALoopTheEndOfTheLapMeetsItsStart) {
    for (const bool loop : {true, false}) {
        SCOPED_TRACE(loop);
        Sides sides;
        // Across the seam the gap is 0.5 + 1000 - 999.5 = 1; without a loop it is 999, far past
        // the search limit of 20.
        const std::vector<GroupMember> m {spreadMember(1, 999.5f), spreadMember(2, 0.5f)};
        const auto r = spread(m, sides, 1000, loop);
        EXPECT_EQ(sides.size(), loop ? 1u : 0u);
        EXPECT_EQ(r[0].closeness, loop ? 1 : 0);
    }
}

TEST(GroupSpread, WhenBothHoldTheLocalRiderStaysAndTwoRemoteRidersShare) {
    {
        Sides sides;
        GroupMember local = spreadMember(localID, 100, 0), remote = spreadMember(4, 100, 0);
        // Equal speeds keep the width at 0.6 even though both stand still. Both are pinned, so
        // being local decides who holds.
        local.local = local.stopped = remote.stopped = true;
        const std::vector<GroupMember> m {local, remote};
        const auto r = spread(m, sides, 1000, false);
        EXPECT_EQ(r[0].offset, 0);
        EXPECT_NEAR(apart(m, r, 0, 1), 0.6f, 0.01f);
        // The remote rider's id is the smaller of the pair's.
        ASSERT_EQ(sides.size(), 1u);
        EXPECT_EQ(sides.begin()->first, (uint64_t(4) << 32) | localID);
    }
    {
        Sides sides;
        GroupMember a = spreadMember(3, 100, 0), b = spreadMember(4, 100, 0);
        // Both are pinned and neither is local, so each gives half of the 0.6.
        a.stopped = b.stopped = true;
        const std::vector<GroupMember> m {a, b};
        const auto r = spread(m, sides, 1000, false);
        EXPECT_NEAR(std::fabs(r[0].offset), 0.3f, 0.01f);
        EXPECT_NEAR(std::fabs(r[1].offset), 0.3f, 0.01f);
    }
}

} // namespace vw
