/*
 * Converts the running ride's session to JSON and back, one key per field, with the same key names
 * on both sides. RideSessionStore encodes the result of toJson when it saves and hands the decoded
 * text to fromJson when it loads. The key names are thus the stored format: renaming one cuts off
 * records already written.
 */
#include "foundation/Json.h"
#include "ride/controller/ActiveRideSession.h"

namespace tarvik {

// A new field has to be added here and in fromJson. One left out is easy to miss, because
// RideSessionStore::load returns its cached session while the text is unchanged; the loss shows
// only once a new store decodes the record.
Json ActiveRideSession::toJson() const
{
    Json j = Json::object();
    json::put(j, "rideID", rideID);
    json::put(j, "workoutXML", workoutXML);
    json::put(j, "ftp", ftp);
    json::put(j, "startMilliseconds", startMilliseconds);
    json::put(j, "dataPath", dataPath);
    json::put(j, "isFinishing", isFinishing);
    json::put(j, "lastElapsed", lastElapsed);
    json::put(j, "lastRidden", lastRidden);
    json::put(j, "planSkips", planSkips);
    json::put(j, "intensityBias", intensityBias);
    json::put(j, "isPaused", isPaused);
    json::put(j, "ergEnabled", ergEnabled);
    json::put(j, "riderWeightKG", riderWeightKG);
    json::put(j, "routeID", routeID);
    json::put(j, "routeDistanceMeters", routeDistanceMeters);
    json::put(j, "routeSpeedMPS", routeSpeedMPS);
    json::put(j, "routeStartMeters", routeStartMeters);
    json::put(j, "trainerID", trainerID);
    json::put(j, "workoutID", workoutID);
    json::put(j, "devices", devices);
    json::put(j, "controlsTrainer", controlsTrainer);
    json::put(j, "isSimulation", isSimulation);
    return j;
}

// Fields read with getOptional keep absent apart from zero or false, which matters for
// controlsTrainer. A JsonError is left to the caller.
ActiveRideSession ActiveRideSession::fromJson(const Json& j)
{
    ActiveRideSession s;
    s.rideID = json::get<std::string>(j, "rideID");
    s.workoutXML = json::get<std::string>(j, "workoutXML");
    s.ftp = json::get<int>(j, "ftp");
    // Needs 64 bits: 1,000,000,000,000 ms, reached in 2001, is far beyond a 32-bit int.
    s.startMilliseconds = json::get<std::int64_t>(j, "startMilliseconds");
    s.dataPath = json::get<std::string>(j, "dataPath");
    s.isFinishing = json::getOptional<bool>(j, "isFinishing");
    s.lastElapsed = json::get<double>(j, "lastElapsed");
    s.lastRidden = json::getOptional<double>(j, "lastRidden");
    s.planSkips = json::getOptional<std::vector<PlanSkip>>(j, "planSkips");
    s.intensityBias = json::get<double>(j, "intensityBias");
    s.isPaused = json::get<bool>(j, "isPaused");
    s.ergEnabled = json::getOptional<bool>(j, "ergEnabled");
    s.riderWeightKG = json::getOptional<double>(j, "riderWeightKG");
    s.routeID = json::getOptional<std::string>(j, "routeID");
    s.routeDistanceMeters = json::getOptional<double>(j, "routeDistanceMeters");
    s.routeSpeedMPS = json::getOptional<double>(j, "routeSpeedMPS");
    s.routeStartMeters = json::getOptional<double>(j, "routeStartMeters");
    s.trainerID = json::getOptional<std::string>(j, "trainerID");
    s.workoutID = json::getOptional<std::string>(j, "workoutID");
    s.devices = json::getOptional<std::vector<RideDevice>>(j, "devices");
    s.controlsTrainer = json::getOptional<bool>(j, "controlsTrainer");
    s.isSimulation = json::getOptional<bool>(j, "isSimulation");
    return s;
}

} // namespace tarvik
