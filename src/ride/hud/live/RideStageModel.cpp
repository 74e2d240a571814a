#include "ride/hud/live/RideStageModel.h"

#include "ride/hud/DeskRideViews.h"
#include "ride/hud/DeskWorldLook.h"
#include "ride/hud/RideLoadingCoverRules.h"
#include "ride/hud/live/RideMotionVariant.h"
#include "ride/hud/live/RouteVariant.h"

#include <QLoggingCategory>

#include <algorithm>
#include <array>
#include <random>

namespace tarvik {
namespace {

// One line each time the layers were told of a new layer or light, once they have taken it (the
// layer swap runs inside the signal); off unless asked for (tarvik.ride.stage.debug).
Q_LOGGING_CATEGORY(stageLog, "tarvik.ride.stage", QtWarningMsg)

// The scenes the cover has stills of.
constexpr std::array<const char*, 1> coverScenes {"bled"};

} // namespace

RideStageModel::RideStageModel(std::shared_ptr<KeyValueStore> settings, Scheduler& scheduler, RideWorldDisplay* world,
                               std::function<void()> onRevealed, std::function<void()> onCancel, QObject* parent)
    : QObject(parent), settings(std::move(settings)), scheduler(scheduler), world(world), onRevealed(std::move(onRevealed)), cancel(std::move(onCancel))
{
    std::random_device random;
    sceneKey = QString::fromLatin1(coverScenes[std::uniform_int_distribution<std::size_t>(0, coverScenes.size() - 1)(random)]);
    if (world)
        world->onReady = [this] {
            const bool stillBefore = showsStill();
            worldDrawn = true;
            worldReadyNow();
            if (stillBefore)
                emit coverChanged();
        };
    minimumTask = scheduler.after(minimumCover, [this] {
        minimumShown = true;
        revealIfReady();
    });
    slowTask = scheduler.after(slowAfter, [this] {
        if (isCovered && !isSlow) {
            isSlow = true;
            emit coverChanged();
        }
    });
    layer = worldLayer();
    shownNight = night();
}

RideStageModel::~RideStageModel()
{
    if (world)
        world->onReady = nullptr;
    if (warm)
        warm->changed = nullptr;
}

void RideStageModel::setWarmUp(RideWarmUpLink* warmUp)
{
    if (warm)
        warm->changed = nullptr;
    warm = warmUp;
    heldView.reset();
    warmWorldReleased = false;
    if (!warm) {
        choicesChanged();
        emit coverChanged();
        return;
    }
    // The warm-up's world goes on: no cover, so the reveal never runs.
    cameFromWarmUp = true;
    isCovered = false;
    isFading = false;
    minimumTask.cancel();
    slowTask.cancel();
    overscanValue = warm->shift();
    warm->changed = [this] { warmUpChanged(); };
    choicesChanged();
    wasWarmingUp = !warmingUp(); // so the first look starts the task keyed by it
    warmUpChanged();
}

void RideStageModel::warmUpChanged()
{
    if (warm)
        overscanValue = warm->shift();
    const bool now = warmingUp();
    if (now != wasWarmingUp) {
        wasWarmingUp = now;
        warmUpTask.cancel();
        // The display fades in a second after the warm-up has started the ride.
        if (cameFromWarmUp && !now && !showsHUD)
            warmUpTask = scheduler.after(hudAfterWarmUp, [this] {
                showsHUD = true;
                emit coverChanged();
            });
    }
    emit coverChanged();
}

void RideStageModel::update(const std::optional<Route>& r, const std::optional<RideState>& s, bool dropped, bool visible)
{
    routeNow(r);
    state = s;
    trainerDropped = dropped;
    isVisible = visible;
    // The ride's first distance carries on from where the warm-up's world stands.
    if (warm && state && state->route)
        if (auto roller = warm->rollerMotion().distance) {
            roller->from -= warm->rollerLapsMeters();
            roller->to -= warm->rollerLapsMeters();
            stage.seedDistance(*roller);
        }
    stage.update(state, trainerDropped, scheduler.now());
    emit motionChanged();
    choicesChanged();
    feedWorld();
}

void RideStageModel::setWorkout(const Workout& workout, const std::optional<Route>& r)
{
    const QString n = QString::fromStdString(workout.name);
    const QString d = QString::fromStdString(RideLoadingCoverRules::detail(workout, r));
    if (n == name && d == detail)
        return;
    name = n;
    detail = d;
    emit workoutChanged();
}

void RideStageModel::choicesChanged()
{
    // The warm-up's world stays over the view stored at the hand-over until the rider picks another.
    if (warm && !warmWorldReleased && route) {
        const DeskRideView now = view();
        if (!heldView)
            heldView = now;
        else if (now != *heldView)
            warmWorldReleased = true;
    }
    const QString next = worldLayer();
    const bool nextNight = night();
    if (next != layer || nextNight != shownNight) {
        const bool fed = next != layer || (nextNight != shownNight && next == "world");
        const bool stillBefore = showsStill();
        layer = next;
        shownNight = nextNight;
        emit layerChanged();
        if (showsStill() != stillBefore)
            emit coverChanged();
        qCDebug(stageLog, "%s shown, %s", qPrintable(layer), shownNight ? "night" : "day");
        // The world hears of its new light (or that it shows again) now, not at the ride's next second.
        if (fed)
            feedWorld();
    }
    const QString nextStyle = QString::fromUtf8(toString(DeskRideViews::style(*settings)).data());
    const QString nextRange = QString::fromUtf8(toString(DeskRideViews::range(*settings)).data());
    if (nextStyle != style || nextRange != range) {
        style = nextStyle;
        range = nextRange;
        emit mapChanged();
    }
}

void RideStageModel::routeNow(const std::optional<Route>& next)
{
    // The ride hands the course over every second; the map only hears of a different course.
    const bool same = route.has_value() == next.has_value() &&
                      (!route || (route->id == next->id && route->lengthMeters == next->lengthMeters &&
                                  route->points.size() == next->points.size()));
    route = next;
    if (same)
        return;
    routeValue = route ? QVariant::fromValue(*route) : QVariant();
    emit routeChanged();
}

RoutePosition RideStageModel::mapPosition() const
{
    if (state && state->route)
        return *state->route;
    return route ? route->position(0.0, false) : RoutePosition {};
}

QVariant RideStageModel::mapMotion() const
{
    // A hidden ride screen gives the map no motion, so it draws nothing per frame.
    if (!state || !isVisible)
        return {};
    return RideMotionVariant::toVariant(stage.motion());
}

DeskRideView RideStageModel::view() const
{
    return DeskRideViews::shown(*settings, route ? std::optional<std::string>(route->id) : std::nullopt);
}

QString RideStageModel::worldLayer() const
{
    if (route && !withoutWorld) {
        // A ride that asks for the world where the app has no world view shows the map; a
        // warm-up's world stays whatever the stored view until the rider picks a view.
        if ((view() == DeskRideView::map && (!warm || warmWorldReleased)) || !world)
            return "map";
        return "world";
    }
    return "dusk";
}

QString RideStageModel::worldScene() const
{
    return world ? QString::fromStdString(world->sceneURL()) : QString();
}

QObject* RideStageModel::worldSource() const
{
    return dynamic_cast<QObject*>(world);
}

double RideStageModel::drift() const
{
    if (!state || !(state->total > 0))
        return 0;
    return std::clamp(state->elapsed / state->total, 0.0, 1.0);
}

bool RideStageModel::night() const
{
    return DeskWorldLook::isNight(settings->read(DeskWorldLook::key).value_or(""), dark);
}

void RideStageModel::setSystemDark(bool on)
{
    if (dark == on)
        return;
    dark = on;
    shownNight = night();
    emit layerChanged();
    feedWorld();
}

void RideStageModel::setCameraIndex(int camera)
{
    const auto next = camera >= 0 && camera <= 3 ? static_cast<VelmoraWorldCamera>(camera) : VelmoraWorldCamera::chase;
    if (next == cameraValue)
        return;
    cameraValue = next;
    emit cameraChanged();
    feedWorld();
}

void RideStageModel::feedWorld()
{
    if (!world || layer != "world" || !route)
        return;
    RideWorldDisplay::Frame frame;
    frame.route = *route;
    frame.position = state && state->route ? *state->route : route->position(0.0, false);
    if (!trainerDropped && state)
        frame.sample = state->latest;
    frame.motion = stage.motion();
    // Until the ride's state exists the warm-up's roller stands in for it.
    if (!state && warm) {
        frame.position = route->position(warm->rollerDistanceMeters(), false);
        frame.sample = trainerDropped ? std::nullopt : warm->rollerSample();
        frame.motion = warm->rollerMotion();
    }
    frame.camera = cameraValue;
    frame.isHidden = !isVisible;
    frame.showsLoadingCover = !isCovered || warm;
    frame.night = night();
    world->show(frame);
}

void RideStageModel::layerShown() { worldReadyNow(); }

void RideStageModel::worldReadyNow()
{
    worldReady = true;
    if (warm)
        warm->setWorldReady();
    revealIfReady();
}

void RideStageModel::revealIfReady()
{
    if (worldReady && minimumShown)
        reveal();
}

void RideStageModel::reveal()
{
    if (!isCovered || isFading)
        return;
    isFading = true;
    emit coverChanged();
    fadeTask = scheduler.after(fadeSeconds, [this] {
        isCovered = false;
        isFading = false;
        showsHUD = true;
        slowTask.cancel();
        emit coverChanged();
        feedWorld();
        if (onRevealed)
            onRevealed();
    });
}

void RideStageModel::rideWithoutWorld()
{
    if (!withoutWorld) {
        withoutWorld = true;
        choicesChanged();
    }
    reveal();
}

void RideStageModel::setCancellable(bool on)
{
    if (cancellable == on)
        return;
    cancellable = on;
    emit cancelChanged();
}

void RideStageModel::cancelStart()
{
    if (canCancel())
        cancel();
}

} // namespace tarvik
