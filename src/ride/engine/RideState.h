#pragma once

#include "devices/TrainerSample.h"
#include "ride/courses/RoutePosition.h"
#include "ride/engine/KeepTogether.h"
#include "ride/engine/VirtualGears.h"
#include "training/RampTest.h"

#include <optional>
#include <string>

namespace tarvik {

// The live state of a ride as the engine publishes it after every sample and every tick. A plain
// value: consumers get copies.
struct RideState {
    std::optional<KeepTogether::State> band; // absent while no group is followed
    bool wasBanded = false;                  // the band has held the rider at least once
    // Where the ride stands in the plan: the counted ride time and every skipped second, never
    // above total. Targets, steps and the end of the workout follow it.
    double elapsed = 0.0;
    // The counted ride time alone: a skip moves the plan, never this. The ride clock and the
    // records follow it.
    double ridden = 0.0;
    double total = 0.0;             // planned duration of the workout
    std::optional<int> targetWatts; // plan target after the intensity bias
    std::optional<std::string> segmentLabel;
    std::optional<TrainerSample> latest; // with the engine's speeds; absent while telemetry is stale
    bool isComplete = false;
    bool isPaused = false;
    bool isAutoPaused = false; // by the stop detection or a trainer dropout; ends when the rider pedals
    bool isCoasting = true;    // unpaused and not pedalled
    bool hasStarted = false;
    std::optional<std::string> silentHeartRateMonitor; // while the heart-rate reminder is due
    double intensityBias = 1.0;
    bool ergEnabled = true;
    bool hasTargets = false;
    bool cadenceAlert = false;
    bool controlsTrainer = true;
    int gear = VirtualGears::neutral;
    std::optional<RoutePosition> route;
    double routeStartMeters = 0.0;
    bool isOpenEnded = false;
    std::optional<int> powerTargetBaseWatts;
    std::optional<RampTest::Ending> rampTestEnding;

    // Whether a shift down or up can change anything: the virtual gear in simulation or without a
    // target, the intensity bias within its bounds while ERG holds a target.
    bool canShiftDown() const;
    bool canShiftUp() const;

    friend bool operator==(const RideState&, const RideState&) = default;
};

} // namespace tarvik
