// The outline of a field's plantable area: marching squares with bisected crossings, the cells and
// full cells, the boundary segments' outward normals and the miters where they meet.
#include "fields/MaizeOutline.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vw;
using namespace vw::terrain;
using maize::Plan;

namespace {

maize::Lattice lattice(uint32_t cells) {
    maize::Lattice l;
    l.origin = {0, 0};
    l.step = 3;
    l.i1 = l.j1 = cells;
    return l;
}

TEST(MaizeOutline, TwoOppositeCornersMakeOneHexagonWithTwoEdges) {
    const auto o = maize::outline(lattice(1), [](float x, float z) { return x + z < 1 || x + z > 5; });
    ASSERT_EQ(o.cells.size(), 1u);
    const auto &points = o.cells[0].points;
    ASSERT_EQ(points.size(), 6u);
    const bool crossing[6] = {false, true, true, false, true, true};
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(points[k].crossing, crossing[k]) << k;
    // Six halvings from the plantable end: x + z = 1 on the first side, x + z = 5 on the second.
    EXPECT_EQ(points[1].p, (Plan {1.0078125f, 0}));
    EXPECT_EQ(points[2].p, (Plan {3, 1.9921875f}));
    EXPECT_EQ(points[5].p, (Plan {0, 1.0078125f}));
    EXPECT_TRUE(o.fullCells.empty());
    ASSERT_EQ(o.edges.size(), 2u);
    // Each edge cuts off an unplantable corner and faces it.
    EXPECT_NEAR(o.edges[0].n.x, 0.70710677f, 1e-6f);
    EXPECT_NEAR(o.edges[0].n.z, -0.70710677f, 1e-6f);
    EXPECT_NEAR(o.edges[1].n.x, -0.70710677f, 1e-6f);
    EXPECT_NEAR(o.edges[1].n.z, 0.70710677f, 1e-6f);
    // No other edge shares their ends: their own normals are their miters.
    for (const auto &e : o.edges) {
        EXPECT_EQ(e.ma, e.n);
        EXPECT_EQ(e.mb, e.n);
    }
}

TEST(MaizeOutline, AStraightBoundaryJoinsItsSegmentsAtSharedCrossings) {
    size_t calls = 0;
    const auto o = maize::outline(lattice(2), [&](float x, float) {
        ++calls;
        return x < 4;
    });
    // Nine samples once each, four crossings of six tests, and one test per edge: its outer side
    // is not plantable, so the inner side need not be asked.
    EXPECT_EQ(calls, 9u + 4 * 6 + 2);
    EXPECT_EQ(o.cells.size(), 4u);
    ASSERT_EQ(o.fullCells.size(), 2u);
    EXPECT_EQ(o.fullCells[0], (Plan {0, 0}));
    EXPECT_EQ(o.fullCells[1], (Plan {0, 3}));
    ASSERT_EQ(o.edges.size(), 2u);
    EXPECT_EQ(o.edges[0].a, (Plan {4.0078125f, 0}));
    EXPECT_EQ(o.edges[0].b, (Plan {4.0078125f, 3}));
    EXPECT_EQ(o.edges[1].a, o.edges[0].b); // the same bits, from the same halving
    for (const auto &e : o.edges) {
        EXPECT_EQ(e.n, (Plan {1, 0}));
        EXPECT_EQ(e.ma, (Plan {1, 0}));
        EXPECT_EQ(e.mb, (Plan {1, 0}));
    }
    EXPECT_EQ(o.miterAt(o.edges[0].b), (Plan {1, 0}));
    EXPECT_EQ(o.miterAt({9, 9}), (Plan {0, 0}));
}

TEST(MaizeOutline, AnAreaBetweenTheSamplesIsNeverSeen) {
    // Plantable between x = 1 and x = 2 only: no lattice sample holds it, so nothing is outlined.
    const auto o = maize::outline(lattice(3), [](float x, float) { return x > 1 && x < 2; });
    EXPECT_TRUE(o.cells.empty());
    EXPECT_TRUE(o.edges.empty());
}

TEST(MaizeOutline, NormalsFaceTheUnplantableSide) {
    // One unplantable corner: the segment that cuts it off, wrapping round the polygon's end.
    const auto o = maize::outline(lattice(1), [](float x, float z) { return !(x < 1 && z < 1); });
    ASSERT_EQ(o.edges.size(), 1u);
    const auto &e = o.edges[0];
    const Plan mid = (e.a + e.b) * 0.5f;
    EXPECT_EQ(e.a, (Plan {0, 1.0078125f}));
    EXPECT_EQ(e.b, (Plan {1.0078125f, 0}));
    EXPECT_GT(road_lines::dot(e.n, Plan {0, 0} - mid), 0);
    EXPECT_NEAR(e.n.x, -0.70710677f, 1e-6f);
    EXPECT_NEAR(e.n.z, -0.70710677f, 1e-6f);
}

TEST(MaizeOutline, MitersMeetBothOffsetLinesUpToSharpCorners) {
    const Plan own {1, 0};
    auto turned = [](float degrees) {
        const float a = degrees * 3.14159265f / 180;
        return Plan {std::cos(a), std::sin(a)};
    };
    const struct {
        Plan other;
        bool lengthened;
    } cases[] = {{own, false}, {turned(90), true}, {turned(110), true}, {turned(125), false}, {{-1, 0}, false}};
    for (const auto &c : cases) {
        const Plan m = maize::miterOf(own, &c.other);
        if (!c.lengthened) {
            EXPECT_EQ(m, own);
            continue;
        }
        // Its projection on either normal is 1: it reaches both offset lines.
        EXPECT_NEAR(road_lines::dot(m, own), 1, 1e-5f);
        EXPECT_NEAR(road_lines::dot(m, c.other), 1, 1e-5f);
    }
    EXPECT_EQ(maize::miterOf(own, nullptr), own);
    const Plan square = maize::miterOf(own, &cases[1].other);
    EXPECT_NEAR(road_lines::length(square), std::sqrt(2.0f), 1e-5f);
}

} // namespace
