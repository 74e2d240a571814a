#include "core/CameraRig.h"

#include <cmath>
#include <gtest/gtest.h>

namespace vw {
namespace {

route::Route straightNorth() {
    route::RouteInput in;
    in.isLoop = false;
    for (int i = 0; i <= 60; ++i) in.points.push_back({46 + i * 10 / 111194.9266, 14, 100});
    return std::get<route::Route>(route::Route::prepareRound(in, {}));
}

CameraInputs at(const route::Route &r, float d) {
    CameraInputs in;
    in.rider = r.pointAt(d) + Vec3 {0, 0.25f, 0};
    in.riderForward = {0, 0, -1};
    in.d = d;
    in.dt = 1.0f / 60;
    in.width = 1280;
    in.height = 720;
    return in;
}

} // namespace

TEST(CameraRig, ChaseAtRestSitsBehindAndAboveTheRider) {
    auto r = straightNorth();
    CameraRig cam;
    LensState lens;
    CourseBox box;
    cam.update(r, box, lens, at(r, 300));
    Vec3 rider = at(r, 300).rider;
    EXPECT_NEAR(cam.eye.z - rider.z, 5.5f, 0.05f); // behind: south is plus z
    EXPECT_NEAR(cam.eye.y - rider.y, 2.4f, 0.05f);
    EXPECT_NEAR(cam.target.y - rider.y, 1.2f, 0.05f);
    EXPECT_NEAR(rider.z - cam.target.z, 3.0f, 0.05f);
    EXPECT_NEAR(cam.fov, 52.0f * float(M_PI) / 180, 1e-4);
}

TEST(CameraRig, TallWindowsUseThePortraitChasePose) {
    auto r = straightNorth();
    LensState lens;
    CourseBox box;
    struct Case {
        float side;   // the rider's offset from the route line, m
        float aheadX; // the road 30 m ahead the view turns to: a quarter of that offset
    } cases[] = {{0, 0}, {2, 0.5f}, {-2, -0.5f}};
    for (auto [side, aheadX] : cases) {
        CameraRig cam;
        CameraInputs in = at(r, 300);
        in.rider.x += side;
        in.width = 500;
        in.height = 1000; // p = 1: the portrait pose alone
        cam.update(r, box, lens, in);
        EXPECT_NEAR(cam.eye.z - in.rider.z, 9.0f, 0.05f) << side;
        EXPECT_NEAR(cam.eye.y - in.rider.y, 2.35f, 0.05f) << side;
        EXPECT_NEAR(cam.eye.x, in.rider.x, 0.05f) << side;
        EXPECT_NEAR(cam.fov, 60.0f * float(M_PI) / 180, 1e-4) << side;
        // Aimed at the rider's middle, then raised so the rider sits below the picture's centre.
        Vec3 dir = normalizeOr(cam.target - cam.eye, {});
        float pitch = std::asin(dir.y);
        float atRider = std::atan2(0.9f - 2.35f, 9.0f);
        EXPECT_NEAR(pitch - atRider, std::atan(0.16f * std::tan(30 * float(M_PI) / 180)), 2e-3) << side;
        EXPECT_NEAR(length(cam.target - cam.eye), 20, 0.05f) << side;
        Vec3 ahead = r.pointAt(330) + Vec3 {aheadX, 0, 0} - cam.eye;
        EXPECT_NEAR(std::atan2(dir.x, -dir.z), std::atan2(ahead.x, -ahead.z), 1e-3) << side;
    }
    // Halfway between: p = 0.5 mixes the chase and portrait eyes evenly.
    CameraRig cam;
    CameraInputs in = at(r, 300);
    in.width = 750;
    in.height = 1000;
    cam.update(r, box, lens, in);
    EXPECT_NEAR(cam.eye.z - in.rider.z, 0.5f * 5.5f + 0.5f * 9.0f, 0.05f);
    EXPECT_NEAR(cam.eye.y - in.rider.y, 0.5f * 2.4f + 0.5f * 2.35f, 0.05f);
    EXPECT_NEAR(cam.fov, 56.0f * float(M_PI) / 180, 1e-4);
}

// Before a sharp bend the portrait camera widens its view by 10° and rises 2 m, so the road
// round the bend stays in the picture.
TEST(CameraRig, ThePortraitPoseRisesAndWidensBeforeASharpBend) {
    route::RouteInput in;
    in.isLoop = false;
    for (int i = 0; i <= 30; ++i) in.points.push_back({46 + i * 10 / 111194.9266, 14, 100});
    for (int i = 1; i <= 30; ++i) in.points.push_back({46 + 300 / 111194.9266, 14 + i * 10 / (111194.9266 * std::cos(46 * M_PI / 180)), 100});
    auto r = std::get<route::Route>(route::Route::prepareRound(in, {}));
    LensState lens;
    CourseBox box;
    CameraRig cam;
    CameraInputs beforeBend = at(r, 280);
    beforeBend.width = 500;
    beforeBend.height = 1000;
    cam.update(r, box, lens, beforeBend);
    EXPECT_NEAR(cam.fov, 70.0f * float(M_PI) / 180, 1e-3);
    EXPECT_NEAR(cam.eye.y - beforeBend.rider.y, 2.35f + 2, 0.1f);
}

TEST(CameraRig, ModeChangeTransitionsAndAJumpSnaps) {
    auto r = straightNorth();
    CameraRig cam;
    LensState lens;
    CourseBox box;
    cam.update(r, box, lens, at(r, 300));
    cam.setMode(CameraMode::Side);
    EXPECT_FALSE(cam.rigValid);
    cam.setMode(CameraMode::Diorama); // the rig is already invalid: no second transition
    cam.update(r, box, lens, at(r, 300));
    float first = length(cam.eye - at(r, 300).rider);
    EXPECT_LT(first, 20); // the transition starts from the chase view
    for (int i = 0; i < 200; ++i) cam.update(r, box, lens, at(r, 300));
    EXPECT_GT(length(cam.eye - at(r, 300).rider), 400);
}

TEST(CameraRig, ShowroomTurnsTheShortWayRound) {
    auto r = straightNorth();
    CameraRig cam;
    LensState lens;
    CourseBox box;
    cam.setShowroom(true, 170 * float(M_PI) / 180);
    cam.setShowroom(true, -170 * float(M_PI) / 180);
    EXPECT_NEAR(cam.showroomCurrent, 170 * float(M_PI) / 180, 1e-5); // already on: keeps its yaw
    for (int i = 0; i < 600; ++i) cam.update(r, box, lens, at(r, 300));
    float yaw = std::remainder(cam.showroomCurrent, 2 * float(M_PI));
    EXPECT_NEAR(std::fabs(yaw), 170 * float(M_PI) / 180, 1e-3); // through 180, not back through 0
    EXPECT_NEAR(cam.fov, 24 * float(M_PI) / 180, 1e-5);
    cam.setShowroom(false, 0);
    EXPECT_FALSE(cam.showroomPoseValid);
}

} // namespace vw
