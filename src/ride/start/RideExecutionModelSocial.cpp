// The riders around this ride: the nearby list, the friends it refreshes and what the world is told of them.

#include "ride/start/RideExecutionModel.h"

#include "foundation/Error.h"
#include "events/DeskEvent.h"
#include "events/ride/DeskEventRide.h"
#include "ride/analysis/RideClockTime.h"
#include "foundation/Bundle.h"
#include "ride/hud/DeskRideViews.h"
#include "ride/hud/RideTween.h"
#include "ride/hud/live/RideWorldCameras.h"
#include "social/friends/FriendsStore.h"
#include "foundation/qt/TaskHandle.h"
#include "world_session/NearbyRiders.h"
#include "world_session/live/RideSocial.h"

#include <QLocale>
#include <QPointer>

namespace tarvik {

DeskNearbyRidersModel::Ride RideExecutionModel::nearbyRide() const
{
    DeskNearbyRidersModel::Ride ride;
    const auto* engine = activeRide.engine();
    const auto& state = activeRide.state();
    if (engine && engine->route() && state && state->route) {
        const Route& route = *engine->route();
        ride.loopLength = route.loop ? std::optional(route.lengthMeters) : std::nullopt;
        ride.localDistance = shownDistance(scheduler.now());
        ride.drawnBehindSeconds = RideTween::duration;
        ride.hidesPanel = DeskRideViews::isOwn(route.id) || (hudModel && hudModel->ridesEvent());
    }
    if (state) {
        const auto sample = activeRide.trainerDropped() ? std::nullopt : state->latest;
        ride.ownEffort = NearbyRiders::ownEffort(sample, state->isPaused, riderWeightKG ? riderWeightKG() : 75.0);
    }
    ride.ownCountry = riderCountry ? riderCountry() : std::nullopt;
    if (hudModel) {
        ride.stripShown = hudModel->controlsShown();
        ride.lastActivity = hudModel->controlsFade().lastActivity;
        ride.stripMinY = hudModel->emoteStripMinY();
    }
    return ride;
}

double RideExecutionModel::shownDistance(Date at) const
{
    // The world draws the rider where the stage's distance tween stands, about a tween's length
    // behind the engine's latest position, and the others as far back on their way; the gaps to
    // them are measured between the same places.
    if (stageModel && stageModel->motion().distance)
        return stageModel->motion().distance->value(at);
    const auto& state = activeRide.state();
    return state && state->route ? state->route->distanceMeters : 0;
}

std::vector<NearbyRiderRow> RideExecutionModel::eventRows(Date at) const
{
    const auto* engine = activeRide.engine();
    const auto& state = activeRide.state();
    if (!social || !engine || !engine->route() || !state || !state->route)
        return {};
    const Route& route = *engine->route();
    const auto sample = activeRide.trainerDropped() ? std::nullopt : state->latest;
    return social->nearbyRows(route.loop ? std::optional(route.lengthMeters) : std::nullopt, shownDistance(at),
                              riderCountry ? riderCountry() : std::nullopt,
                              NearbyRiders::ownEffort(sample, state->isPaused, riderWeightKG ? riderWeightKG() : 75.0),
                              std::nullopt, at, RideTween::duration);
}

std::optional<double> RideExecutionModel::wattsPerKg() const
{
    const QVariant value = hudModel ? hudModel->yourWattsPerKg() : QVariant();
    return value.isValid() ? std::optional(value.toDouble()) : std::nullopt;
}

void RideExecutionModel::restartFriendsRefresh()
{
    friendsReadAt.reset();
    refreshFriendsIfDue();
}

void RideExecutionModel::refreshFriendsIfDue()
{
    if (!friends || !hudWasVisible || readingFriends)
        return;
    const double now = scheduler.clock().continuousSeconds();
    if (friendsReadAt && now - *friendsReadAt < 60)
        return;
    friendsReadAt = now;
    readingFriends = true;
    // One read at a time: the next waits until this one has ended.
    const QPointer<RideExecutionModel> self(this);
    TaskHandle<>(friends->refresh()).onFinished([self] {
        if (self)
            self->readingFriends = false;
    });
}

void RideExecutionModel::feedWorldSocial()
{
    if (!world || !social)
        return;
    worldSocial = social->worldSnapshot();
    world->setSocial(&worldSocial);
}

} // namespace tarvik
