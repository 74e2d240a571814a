/*
 * Adapts the active ride controller to the interface the social tick works with. view() gathers
 * the controller's status, engine and state into one value, so a tick decides on a single reading;
 * the other methods pass their call straight on to the controller.
 */
#include "world_session/live/ActiveRideSocialRide.h"

#include "ride/controller/ActiveRideController.h"
#include "ride/engine/RideEngine.h"

namespace tarvik {

SocialRide::View ActiveRideSocialRide::view() const
{
    View v;
    switch (controller.status()) {
    case ActiveRideController::Status::idle: v.status = Status::idle; break;
    case ActiveRideController::Status::active: v.status = Status::active; break;
    case ActiveRideController::Status::saving: v.status = Status::saving; break;
    case ActiveRideController::Status::complete: v.status = Status::complete; break;
    }
    if (const RideEngine* engine = controller.engine()) {
        v.hasEngine = true;
        // An engine without a route still sets hasEngine; routeID then stays unset, and RideSocial
        // checks for both.
        if (const auto& route = engine->route()) {
            v.routeID = route->id;
            v.loop = route->loop;
            v.lengthMeters = route->lengthMeters;
        }
        v.routeDistanceMeters = engine->routeDistanceMeters();
        v.routeSpeedMPS = engine->routeSpeedMPS();
    }
    // Two distances are kept apart: RideSocial publishes the state's, but uses the engine's for
    // the start line and the rider's lane.
    if (const auto& state = controller.state()) {
        v.hasState = true;
        if (state->route)
            v.stateDistanceMeters = state->route->distanceMeters;
        v.latest = state->latest;
        v.isPaused = state->isPaused;
        v.isComplete = state->isComplete;
        v.hasStarted = state->hasStarted;
        v.elapsed = state->elapsed;
    }
    v.engineStarted = controller.engineStarted();
    v.trainerDropped = controller.trainerDropped();
    v.isSimulation = controller.isSimulation();
    return v;
}

std::optional<std::string> ActiveRideSocialRide::takeRestoredEventID()
{
    auto id = std::move(controller.restoredEventID);
    // Moving out of an optional leaves it engaged, so without this reset the next tick would take
    // the id again.
    controller.restoredEventID.reset();
    return id;
}

void ActiveRideSocialRide::hold(double meters)
{
    controller.hold(meters);
}

void ActiveRideSocialRide::place(double meters)
{
    controller.place(meters);
}

void ActiveRideSocialRide::release()
{
    controller.release();
}

void ActiveRideSocialRide::setBunch(Bunch bunch)
{
    controller.setBunch(std::move(bunch));
}

void ActiveRideSocialRide::setOnRideSecond(std::function<void()> hook)
{
    // Replaces the hook before it; an empty function, as RideSocial passes when it stops, removes
    // it.
    controller.onRideSecond = std::move(hook);
}

} // namespace tarvik
