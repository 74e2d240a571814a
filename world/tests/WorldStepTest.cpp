#include <cmath>
#include <gtest/gtest.h>

#include "core/World.h"
#include "core/testing/WorldInternals.h"
#include "support/GpuTestSupport.h"

namespace vw {
namespace {

using testing::GpuTest;

std::unique_ptr<World> lowestWorld(gpu::Device &device, const route::RouteInput &route, uint32_t w = 64, uint32_t h = 36) {
    WorldStyle style;
    style.quality = WorldQuality::lowest();
    auto r = World::withFarField(device, VK_FORMAT_R8G8B8A8_SRGB, w, h, route, style);
    return std::move(std::get<std::unique_ptr<World>>(r));
}

} // namespace

TEST_F(GpuTest, ProgressShowsTheFirstDistanceAndSmoothsSmallStepsBack) {
    auto w = lowestWorld(device(), testing::straightRoad());
    const WorldInternals::Rider rider = WorldInternals::rider(*w);
    w->step({234, 8, 90, 200, false}, 1.0f / 60);
    EXPECT_DOUBLE_EQ(rider.shownDistance, 234);
    EXPECT_EQ(rider.shownSpeed, 0);
    for (int i = 0; i < 30; ++i) w->step({234 + (i + 1) * 8.0 / 60, 8, 90, 200, false}, 1.0f / 60);
    double before = rider.shownDistance;
    w->step({before - 2.5, 8, 90, 200, false}, 1.0f / 60);
    EXPECT_GE(rider.shownDistance, before); // never moves backwards
    w->step({before - 3.5, 8, 90, 200, false}, 1.0f / 60);
    EXPECT_DOUBLE_EQ(rider.shownDistance, before - 3.5); // snaps
    // Non-finite time steps count as 0; a long step counts as 0.1 s.
    double at = rider.shownDistance;
    w->step({at + 5, 8, 90, 200, false}, NAN);
    EXPECT_DOUBLE_EQ(rider.shownDistance, at);
}

TEST_F(GpuTest, StartLaneHoldsWhileStoppedThenMergesOverFortyMetres) {
    auto w = lowestWorld(device(), testing::straightRoad());
    const WorldInternals::Rider rider = WorldInternals::rider(*w);
    w->setLane(0.0f);
    w->step({100, 0, 0, 0, false}, 1.0f / 60);
    EXPECT_FLOAT_EQ(rider.lane.lane, 0);
    EXPECT_FLOAT_EQ(rider.lane.ridden, 0);
    double d = 100;
    while (rider.lane.ridden < 20) {
        d += 0.2;
        w->step({d, 8, 90, 200, false}, 1.0f / 40);
    }
    float lateral = rider.motion.lateral;
    EXPECT_GT(lateral, 0.45f);
    EXPECT_LT(lateral, 0.85f);
}

TEST_F(GpuTest, RemoteRidersAreDrawnLabelledAndCutToTheCapacity) {
    auto w = lowestWorld(device(), testing::straightRoad(), 320, 180);
    const WorldInternals::Others others = WorldInternals::others(*w);
    std::vector<RemoteRider> riders;
    for (uint32_t i = 0; i < 5; ++i) riders.push_back({std::nullopt, 130.0 + 4 * i, 10 + i, 8, 90, false, false});
    riders.push_back({std::nullopt, 120, 99, NAN, 90, false, false});
    w->setRemoteRiders(riders);
    EXPECT_EQ(others.listed.size(), 5u); // the NaN speed is dropped
    for (int i = 0; i < 20; ++i) w->step({100.0 + i * 0.1, 8, 90, 200, false}, 1.0f / 30);
    EXPECT_EQ(others.count, 5u);
    EXPECT_EQ(w->drawing().riders().size(), 6u); // the local rider first
    auto labels = w->remoteScreenPositions();
    ASSERT_GE(labels.size(), 3u);
    for (const auto &l : labels) {
        EXPECT_GE(l.x, 0);
        EXPECT_LE(l.x, 1);
        EXPECT_GT(l.alpha, 0);
    }
    w->setRemoteRiders({});
    w->step({103, 8, 90, 200, false}, 1.0f / 30);
    EXPECT_TRUE(others.shown.empty());
}

// A name sits over the rider's head as the rider is posed: a rider who stops pedalling and
// coasts leans forward over the bars, and the name goes forward with the head.
TEST_F(GpuTest, ARemoteRidersNameFollowsItsHead) {
    auto w = lowestWorld(device(), testing::straightRoad(), 320, 180);
    const WorldInternals::Others others = WorldInternals::others(*w);
    w->setSpectator(true);
    // Where the name stands in the rider's own frame: up and along from its matrix's origin.
    auto labelInRiderFrame = [&]() {
        EXPECT_EQ(others.labels.size(), 1u);
        EXPECT_EQ(others.matrices.size(), 2u);
        const Mat4 &m = others.matrices.back();
        const Vec3 origin {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
        const Vec3 up = normalizeOr({m.at(0, 1), m.at(1, 1), m.at(2, 1)}, {});
        const Vec3 fwd = normalizeOr({m.at(0, 2), m.at(1, 2), m.at(2, 2)}, {});
        const Vec3 a = others.labels.front().anchor - origin;
        return std::pair {dot(a, up), dot(a, fwd)};
    };
    double d = 200;
    for (int i = 0; i < 90; ++i) {
        d += 8.0 / 30;
        w->setRemoteRiders({{std::nullopt, d, 1, 8, 90, false, false}});
        w->step({100, 0, 0, 0, false}, 1.0f / 30);
    }
    const auto riding = labelInRiderFrame();
    for (int i = 0; i < 90; ++i) {
        d += 8.0 / 30;
        w->setRemoteRiders({{std::nullopt, d, 1, 8, 0, false, false}});
        w->step({100, 0, 0, 0, false}, 1.0f / 30);
    }
    const auto coasting = labelInRiderFrame();
    std::printf("name over the rider: pedalling %.3f up %.3f along, coasting %.3f up %.3f along\n", riding.first, riding.second,
                coasting.first, coasting.second);
    EXPECT_GT(coasting.second - riding.second, 0.02f);
}

TEST_F(GpuTest, TwoRidersSideBySideSpreadAcrossTheRoad) {
    auto w = lowestWorld(device(), testing::straightRoad());
    const WorldInternals::Others others = WorldInternals::others(*w);
    w->setSpectator(true);
    w->setRemoteRiders({{std::nullopt, 200, 1, 8, 90, false, false}, {std::nullopt, 200, 2, 8, 90, false, false}});
    for (int i = 0; i < 60; ++i) {
        std::vector<RemoteRider> rs = {{std::nullopt, 200 + i * 8.0 / 30, 1, 8, 90, false, false},
                                       {std::nullopt, 200 + i * 8.0 / 30, 2, 8, 90, false, false}};
        w->setRemoteRiders(rs);
        w->step({100, 0, 0, 0, false}, 1.0f / 30);
    }
    float a = others.shown.at(1).motion.lateral + others.shown.at(1).spread.offset;
    float b = others.shown.at(2).motion.lateral + others.shown.at(2).spread.offset;
    EXPECT_GE(std::fabs(a - b), 0.55f);
    EXPECT_EQ(others.pairSides.size(), 1u);
}

// A rider the group moves aside turns toward where it goes: its bike points across the road by the
// rate of its spread, not only along its line.
TEST_F(GpuTest, ARiderMovingAsideInTheGroupTurnsTowardWhereItGoes) {
    auto w = lowestWorld(device(), testing::straightRoad());
    const WorldInternals::Others others = WorldInternals::others(*w);
    w->setSpectator(true);
    int checked = 0;
    for (int i = 0; i < 240; ++i) {
        const double t = i / 30.0;
        // The second rider closes from behind at 3 m/s more and passes the first.
        w->setRemoteRiders({{std::nullopt, 200 + 6 * t, 1, 6, 90, false, false},
                            {std::nullopt, 185 + 9 * t, 2, 9, 90, false, false}});
        w->step({100, 0, 0, 0, false}, 1.0f / 30);
        for (const auto &[id, rm] : others.shown) {
            if (std::fabs(rm.spread.rate) < 0.3f) continue;
            const auto s = w->courseRoute().sample(rm.routePosition);
            // Its matrix: the one whose origin lies level with its place along the road.
            const Mat4 *mine = nullptr;
            float best = 1e9f;
            for (size_t j = 1; j < others.matrices.size(); ++j) {
                const Mat4 &m = others.matrices[j];
                const float along = (m.at(0, 3) - s.position.x) * s.dx + (m.at(2, 3) - s.position.z) * s.dz;
                if (std::fabs(along) < best) best = std::fabs(along), mine = &m;
            }
            ASSERT_NE(mine, nullptr);
            if (best > 0.5f) continue; // the two are level: which is which cannot be told
            const float fx = mine->at(0, 2), fz = mine->at(2, 2);
            const float across = (fx * -s.dz + fz * s.dx) / std::hypot(fx, fz);
            EXPECT_GT(across * rm.spread.rate, 0.0f) << "frame " << i << ", rider " << id << ", rate " << rm.spread.rate;
            EXPECT_GT(std::fabs(across), 0.2f * std::fabs(rm.spread.rate) / std::max(rm.routeSpeed, 1.0f))
                << "frame " << i << ", rider " << id;
            ++checked;
        }
    }
    EXPECT_GT(checked, 5);
}

} // namespace vw
