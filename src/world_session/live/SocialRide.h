#pragma once

#include "devices/TrainerSample.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// What the social tick reads of the ride in progress, and the few things it may do to it: hold
// the rider on a start grid, place them behind a group, release them, and hand the engine the
// group's positions. The live form wraps the active ride controller.
class SocialRide {
public:
    enum class Status { idle, active, saving, complete };
    using Bunch = std::function<std::optional<std::vector<double>>()>;

    // The ride as one tick sees it.
    struct View {
        Status status = Status::idle;
        bool hasEngine = false;
        // The engine's course; none without engine or course.
        std::optional<std::string> routeID;
        bool loop = false;
        double lengthMeters = 0;
        std::optional<double> routeDistanceMeters;
        std::optional<double> routeSpeedMPS;
        // The published state; none before the first.
        bool hasState = false;
        std::optional<double> stateDistanceMeters; // the state's course position
        std::optional<TrainerSample> latest;
        bool isPaused = false;
        bool isComplete = false;
        bool hasStarted = false;
        double elapsed = 0;
        bool engineStarted = false;
        bool trainerDropped = false;
        bool isSimulation = false;
    };

    virtual ~SocialRide() = default;
    virtual View view() const = 0;
    // The event id of a restored event ride, handed over once.
    virtual std::optional<std::string> takeRestoredEventID() = 0;
    virtual void hold(double meters) = 0;
    virtual void place(double meters) = 0;
    virtual void release() = 0;
    virtual void setBunch(Bunch bunch) = 0;
    // The ride clock's once-a-second hook; none removes it.
    virtual void setOnRideSecond(std::function<void()> hook) = 0;
};

} // namespace tarvik
