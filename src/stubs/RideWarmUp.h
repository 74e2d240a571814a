#pragma once

#include "foundation/Scheduler.h"
#include "foundation/ScheduledWork.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/courses/Route.h"
#include "ride/hud/live/RideWarmUpLink.h"
#include "training/Workout.h"

#include <functional>
#include <optional>

namespace tarvik {

// The first-ride warm-up that rolls the world behind the first-ride panels and starts the first
// ride from it. Stand-in until the onboarding issue, whose observable warm-up (with its roller's
// physics and the panels' animation) replaces this body behind the same operations; here the
// roller is plain values that its owner sets.
class RideWarmUp final : public RideWarmUpLink {
public:
    struct Roller {
        RideMotion motion;
        std::optional<TrainerSample> sample;
        double distanceMeters = 0;
        double lapsMeters = 0;
    };
    // Starts a ride of the workout at the FTP on the course.
    using StartRide = std::function<void(const Workout&, int ftp, const std::optional<Route>&)>;

    RideWarmUp(Workout ride, std::optional<Route> course, Scheduler& scheduler);

    Workout ride;
    std::optional<Route> course;
    Roller roller;
    double width = 1280, height = 800; // the warm-up view's size, points
    StartRide startRide;
    bool worldIsReady = false;

    bool started() const override { return isStarted; }
    bool leaving() const override { return isLeaving; }
    // Half the width minus ((width − 436 − 20) × 0.5 − 0.108 × height), never below 0.
    double shift() const override;
    RideMotion rollerMotion() const override { return roller.motion; }
    std::optional<TrainerSample> rollerSample() const override { return roller.sample; }
    double rollerDistanceMeters() const override { return roller.distanceMeters; }
    double rollerLapsMeters() const override { return roller.lapsMeters; }
    void setWorldReady() override { worldIsReady = true; }

    // Marks the warm-up started and starts the ride with the roller's place as the controller's
    // start for it (none: the ride starts where its start flow puts it).
    void begin(int ftp, ActiveRideController* controller);
    // begin(), then, after the main thread's other work, the warm-up leaves (even when the ride
    // did not start).
    void beginRiding(int ftp, ActiveRideController* controller);

private:
    void notify() { if (changed) changed(); }

    Scheduler& scheduler;
    bool isStarted = false;
    bool isLeaving = false;
    ScheduledWork leaveTask;
};

} // namespace tarvik
