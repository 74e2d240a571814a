#pragma once

#include "devices/RideDevice.h"
#include "foundation/JsonFwd.h"
#include "training/PlanSkip.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// The small record of the running ride kept outside the ride file, so the ride can be put back
// together after a quit or a crash: its identity and file, workout and FTP, course and trainer,
// and the live values the ride file does not carry. Stored as JSON; optional fields are left out.
struct ActiveRideSession {
    std::string rideID;
    std::string workoutXML; // ZWO text of the ride's workout
    int ftp = 0;
    std::int64_t startMilliseconds = 0; // the ride file header's start, ms since 1970
    std::string dataPath;
    std::optional<bool> isFinishing;  // true once storing the finished ride has begun
    double lastElapsed = 0;           // the ride's place in the plan
    std::optional<double> lastRidden; // the time ridden when lastElapsed was written
    // Where the plan jumped (skips), so a restored FTP test still reads its windows on the time
    // ridden; absent without a jump.
    std::optional<std::vector<PlanSkip>> planSkips;
    double intensityBias = 1;
    bool isPaused = false; // paused by the rider; an automatic pause is stored as false
    std::optional<bool> ergEnabled;
    std::optional<double> riderWeightKG;
    std::optional<std::string> routeID;
    std::optional<double> routeDistanceMeters;
    std::optional<double> routeSpeedMPS;
    std::optional<double> routeStartMeters;
    std::optional<std::string> trainerID;
    std::optional<std::string> workoutID;
    std::optional<std::vector<RideDevice>> devices;
    std::optional<bool> controlsTrainer; // absent: the ride drives the trainer; false: readings only
    std::optional<bool> isSimulation;

    Json toJson() const;
    static ActiveRideSession fromJson(const Json& j);

    bool operator==(const ActiveRideSession&) const = default;
};

} // namespace tarvik
