#pragma once
// The camera that follows the local rider in four modes, with smoothing, mode transitions, the
// showroom turntable and the lens pass's view-projection history.
#include <cstdint>

#include "core/base/Math.h"
#include "route/Route.h"

namespace vw {

enum class CameraMode : uint8_t { Chase = 0,
                                  Side = 1,
                                  Diorama = 2,
                                  Overview = 3 };

struct CourseBox {
    Vec3 centre;
    Vec3 axis {1, 0, 0};
    float halfAlong = 1, halfAcross = 1, halfVertical = 0;
};

struct LensState {
    bool enabled = false;
    float focus = 35; // raw focal length, mm
    float focal = 35, aperture = 32, strength = 0;
    Mat4 current = Mat4::identity(), previous = Mat4::identity();
    Vec3 previousEye;
    float dt = 0;
    uint8_t state = 2; // 0 running, 1 reset, 2 off
};

struct CameraInputs {
    Vec3 rider;
    Vec3 riderForward;
    float routeSpeed = 0;
    float d = 0;
    bool paused = false;
    float dt = 0;
    uint32_t width = 1, height = 1;
    float besideFade = 0;
    Vec3 riderSide {1, 0, 0}, riderUp {0, 1, 0};
};

class CameraRig {
public:
    void setMode(CameraMode mode);
    void update(const route::Route &route, const CourseBox &box, LensState &lens, const CameraInputs &in);
    void setShowroom(bool on, float yaw);

    CameraMode mode = CameraMode::Chase;
    Vec3 eye, target;
    float fov = 0.9599311f;
    bool rigValid = false;
    bool showroomOn = false;
    float showroomYaw = 0, showroomCurrent = 0;
    bool showroomPoseValid = false;
    bool fixedAxes = false;

private:
    // The steps of an update: the anchor follows the rider, the camera's distance the rider's,
    // the rig settles toward the mode's pose, then the eye is placed (through a mode change's
    // transition) and, in the showroom, turned around the rider.
    void followAnchor(const CameraInputs &in);
    void followProgress(const CameraInputs &in);
    void settleRig(Vec3 off, Vec3 dir, float dist, float fov, float dt);
    void place(Vec3 A, float dt);
    void showroomPose(const CameraInputs &in);

    struct Transition {
        bool active = false;
        Vec3 offset, dir;
        float distance = 1, fov = 0, progress = 0, duration = 0;
    };
    bool anchorValid_ = false;
    Vec3 anchor_, velocity_;
    bool progressValid_ = false;
    double camDistance_ = 0;
    float camSpeed_ = 0;
    float orbit_ = 0;
    Vec3 rigOffset_, rigDir_ {0, 1, 0};
    float rigDistance_ = 1, rigFov_ = 0.9599311f;
    Transition transition_;
};

} // namespace vw
