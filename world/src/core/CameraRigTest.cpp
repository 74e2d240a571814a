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
