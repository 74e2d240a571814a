#include "route/Line.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vw::line {
namespace {

route::Route prepared(const route::RouteInput &in) { return std::get<route::Route>(route::Route::prepareRound(in, {})); }

route::RouteInput straight(double metres) {
    route::RouteInput in;
    in.isLoop = false;
    for (double m = 0; m <= metres; m += 10) in.points.push_back({46 + m / 111194.9266, 14, 100});
    return in;
}

route::RouteInput circle(double radius) {
    route::RouteInput in;
    in.isLoop = true;
    for (int i = 0; i < 120; ++i) {
        double t = 2 * M_PI * i / 120;
        in.points.push_back({46 + radius * std::sin(t) / 111195.0, 14 + radius * std::cos(t) / 77240.0, 100});
    }
    return in;
}

} // namespace

TEST(RacingLine, AStraightRoadRestsAtTheRestingOffset) {
    auto r = prepared(straight(600));
    auto l = Line::build(r);
    ASSERT_EQ(l.off.size(), r.points.size());
    for (size_t i = 0; i < l.off.size(); ++i) {
        EXPECT_NEAR(l.off[i], 1.3f, 1e-3) << i;
        EXPECT_NEAR(l.kr[i], 0, 1e-4) << i;
    }
    EXPECT_NEAR(l.offset(r, 300), 1.3f, 1e-3);
    // Distances outside the road: clamped.
    EXPECT_EQ(Line::at(l.kr, r, -5), Line::at(l.kr, r, 0));
}

TEST(RacingLine, ALoopCutsInsideItsBendWithinTheRoad) {
    auto r = prepared(circle(60));
    auto l = Line::build(r);
    double mean = 0;
    for (float o : l.off) {
        EXPECT_GE(o, -2.7f);
        EXPECT_LE(o, 2.7f);
        mean += o;
    }
    mean /= double(l.off.size());
    // On a steady circle the straightest path sits off the resting offset toward one edge and the
    // line's own curvature is smaller in size than the road's wherever it lies outside the centre.
    EXPECT_GT(std::fabs(mean - 1.3), 0.05);
    const size_t k = l.kr.size() / 2;
    EXPECT_NEAR(std::fabs(l.kr[k]), 1 / 60.0, 0.004);
    EXPECT_GE(std::fabs(l.kc[k]), std::fabs(l.kn[k]));
    // On a loop a distance past the length reads as the same distance from the start.
    EXPECT_NEAR(Line::at(l.kn, r, r.length + 3), Line::at(l.kn, r, 3), 1e-6);
    EXPECT_NEAR(l.offset(r, r.length + 3), l.offset(r, 3), 1e-5);
}

TEST(RacingLine, BoundedKeepsInsideTheBand) {
    // Rows that pull every variable to 5 m: the solution stays just inside 2.7.
    std::vector<Row> rows;
    for (size_t j = 0; j + 2 < 10; ++j) rows.push_back({1, 0, 0, -5, 1});
    auto x = bounded(rows, 10);
    for (size_t j = 0; j < 8; ++j) {
        EXPECT_LT(x[j], double(2.7f));
        EXPECT_GT(x[j], 2.69);
    }
    // No rows: the pull alone leaves the resting offset.
    auto rest = bounded({}, 6);
    for (double v : rest) EXPECT_NEAR(v, 1.3, 1e-6);
}

} // namespace vw::line
