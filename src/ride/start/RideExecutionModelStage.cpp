// The stage and the display over it: made once the screen shows, fed the ride's state each time
// it changes, the warm-up's before the ride starts.

#include "ride/start/RideExecutionModel.h"

#include "events/DeskEvent.h"
#include "events/ride/DeskEventRide.h"
#include "foundation/Bundle.h"
#include "ride/hud/live/RideWorldCameras.h"
#include "training/WorkoutSchedule.h"
#include "world_session/live/RideSocial.h"

#include <QUrl>

#include <filesystem>

namespace tarvik {

namespace {

// What the loading cover tells of a ride: an event ridden free (a group ride or a race of known
// length) lasts as long as the event, not the six hours of free riding it is opened with.
Workout coverWorkout(const Workout& workout, const DeskEventRide* eventRide)
{
    if (!eventRide || !eventRide->event())
        return workout;
    const DeskEvent& event = *eventRide->event();
    if (!event.minutes || *event.minutes < 1 || event.kind == DeskEvent::Kind::workoutTogether)
        return workout;
    Workout shown = workout;
    shown.blocks = {WorkoutBlock::freeRide(*event.minutes * 60.0)};
    return shown;
}

} // namespace

std::optional<Route> RideExecutionModel::stageRoute() const
{
    if (const auto* engine = ownsActiveRide() ? activeRide.engine() : nullptr; engine && engine->route())
        return engine->route();
    if (auto loading = startFlow->loadingRoute())
        return loading;
    return warmUp ? warmUp->rollerRoute() : std::nullopt;
}

std::optional<Route> RideExecutionModel::hudRoute() const
{
    if (const auto* engine = activeRide.engine(); engine && engine->route())
        return engine->route();
    return warmUp ? warmUp->rollerRoute() : std::nullopt;
}

std::optional<RideState> RideExecutionModel::shownState() const
{
    if (activeRide.state())
        return activeRide.state();
    return warmUpState();
}

std::optional<RideState> RideExecutionModel::warmUpState() const
{
    if (!warmUp)
        return std::nullopt;
    RideState state;
    state.total = workout.totalDuration();
    state.isCoasting = true;
    state.hasStarted = false;
    state.intensityBias = 1.0;
    state.ergEnabled = true;
    state.hasTargets = true;
    state.controlsTrainer = true;
    // The gear stays at its neutral 14.
    if (const auto course = warmUp->rollerRoute())
        state.route = course->position(0, false);
    state.routeStartMeters = 0;
    state.isOpenEnded = workout.isOpenEnded();
    return state;
}

bool RideExecutionModel::ownsActiveRide() const
{
    // An idle controller still holds the ride before this one (its workout, its engine's
    // course) until this screen starts its own.
    return activeRide.status() != ActiveRideController::Status::idle;
}

void RideExecutionModel::makeStage()
{
    if (stageModel)
        return;
    RideHUDActions actions;
    RideStartFlow* f = startFlow.get();
    actions.adjust = [f](int step) { f->shift(step); };
    actions.pauseResume = [f] { f->pauseResume(); };
    actions.toggleErg = [f] { f->toggleErg(); };
    actions.setPowerTarget = [f](int watts) { f->setPowerTarget(watts); };
    actions.openPresetSettings = [this] { openPresetSettings(); };
    actions.skip = [f] { f->skip(); };
    actions.stop = [this] { stop(); };
    actions.reconnect = [f] { f->reconnect(); };
    actions.minimize = [this] { minimize(); };
    hudModel = std::make_unique<RideHUDModel>(settings, scheduler, std::move(actions));
    // The cover's cancel only means something while the course loads.
    stageModel = std::make_unique<RideStageModel>(
        settings, scheduler, world, [this] { revealed(); }, [this] {
        if (startFlow->phase() == RideStartFlow::Phase::loading)
            close(); });
    stageModel->setCancellable(startFlow->phase() == RideStartFlow::Phase::loading);
    if (warmUp)
        stageModel->setWarmUp(warmUp);
    RideStageModel* s = stageModel.get();
    // The display waits while the warm-up has not started the ride.
    connect(s, &RideStageModel::coverChanged, this, &RideExecutionModel::push);
    // A view or light picked in the display (menu, chip or key) shows at once, not at the ride's
    // next second.
    connect(hudModel.get(), &RideHUDModel::viewSectionsChanged, s, &RideStageModel::choicesChanged);
    RideHUDModel::CameraBinding binding;
    binding.get = [s] { return s->cameraIndex(); };
    binding.set = [s](int camera) { s->setCameraIndex(camera); };
    binding.next = [this](int current) {
        const auto course = stageRoute();
        return static_cast<int>(RideWorldCameras::next(static_cast<VelmoraWorldCamera>(current),
                                                       course ? std::optional(course->id) : std::nullopt,
                                                       RideWorldCameras::courseFolder()));
    };
    hudModel->setCamera(std::move(binding));
    DeskNearbyRidersModel::Sources sources;
    sources.social = social;
    sources.ride = [this] { return nearbyRide(); };
    sources.friends = friends;
    sources.targetPicked = [this] {
        if (hudModel)
            hudModel->emoteTargetPicked();
    };
    sources.flag = [](const std::string& code) {
        const auto file = Bundle::main().resourceDirectory() / "Flags" / ("ride-flag-" + QString::fromStdString(code).toLower().toStdString() + ".png");
        std::error_code error;
        return std::filesystem::is_regular_file(file, error) ? QUrl::fromLocalFile(QString::fromStdString(file.string())).toString()
                                                             : QString();
    };
    const auto flag = sources.flag;
    nearbyModel = std::make_unique<DeskNearbyRidersModel>(std::move(sources), scheduler);
    // The card row makes room for the panel as it shows, not at the ride's next change: the emote
    // strip would stand below the row meanwhile and then jump up under the rider's pointer.
    connect(nearbyModel.get(), &DeskNearbyRidersModel::rowsChanged, this, [this] {
        if (nearbyModel->shown() != pushedNearby)
            push();
    });
    if (eventRide) {
        DeskEventRideOverlay::Sources layer;
        layer.camera = [s] { return s->camera(); };
        layer.setCamera = [s](VelmoraWorldCamera camera) { s->setCameraIndex(static_cast<int>(camera)); };
        layer.rows = [this](Date at) { return eventRows(at); };
        layer.wattsPerKg = [this] { return wattsPerKg(); };
        layer.stop = [this] { stop(); };
        layer.flag = flag;
        eventLayer = std::make_unique<DeskEventRideOverlay>(eventRide, std::move(layer), scheduler);
        // The display's panels make room for the event and bar skipping in a workout together.
        connect(eventRide, &DeskEventRide::eventChanged, this, &RideExecutionModel::push);
    }
    connect(hudModel.get(), &RideHUDModel::fadeChanged, nearbyModel.get(), [this] {
        if (!hudModel->controlsShown())
            nearbyModel->clearTarget();
        nearbyModel->refresh();
    });
    connect(hudModel.get(), &RideHUDModel::emoteStripMinYChanged, nearbyModel.get(), &DeskNearbyRidersModel::refresh);
    if (social) {
        DeskNearbyRidersModel* nearbyRiders = nearbyModel.get();
        RideHUDModel::EmoteLink emotes;
        emotes.send = [nearbyRiders](int position) { nearbyRiders->sendNow(position); };
        emotes.clearTarget = [nearbyRiders] { return nearbyRiders->clearTarget(); };
        hudModel->setEmotes(std::move(emotes));
    }
    if (social) {
        connect(social, &RideSocial::worldChanged, this, [this] { feedWorldSocial(); });
        feedWorldSocial();
    }
    emit stageMade();
    push();
}

void RideExecutionModel::revealed()
{
    if (startFlow->phase() == RideStartFlow::Phase::loading) {
        startFlow->start();
        return;
    }
    if (activeRide.awaitingWorld()) {
        activeRide.setAwaitingWorld(false);
        if (activeRide.trainerReady())
            activeRide.startEngine();
    }
}

void RideExecutionModel::push()
{
    if (!stageModel)
        return;
    const std::optional<Route> course = stageRoute();
    // No display while a warm-up still waits to start the ride.
    const bool hudVisible = visible && !prompt && !stageModel->warmingUp();
    if (hudVisible != hudWasVisible) {
        hudWasVisible = hudVisible;
        restartFriendsRefresh();
    }
    const bool own = ownsActiveRide() && activeRide.workout();
    stageModel->setWorkout(coverWorkout(own ? *activeRide.workout() : workout, eventRide), course);
    stageModel->update(course, activeRide.state(), activeRide.trainerDropped(), visible);
    // No display without a ride state: the running ride's, or the warm-up's while the flow loads.
    const std::optional<RideState> shown = shownState();
    if (!shown)
        return;
    RideHUDInputs in;
    in.state = *shown;
    const auto* engine = activeRide.engine();
    if (engine) {
        in.records = &engine->records();
        in.schedule = &engine->schedule();
    } else {
        // Before the engine: the plan of the workout about to start.
        if (!plan)
            plan = WorkoutSchedule(workout);
        in.schedule = &*plan;
    }
    in.route = hudRoute();
    in.workoutName = activeRide.workout() ? activeRide.workout()->name : workout.name;
    in.ftp = activeRide.screenFTP(workout, ftp);
    in.zones = zones;
    in.trainerDropped = activeRide.trainerDropped();
    in.cue = startFlow->cue();
    in.error = startFlow->connectionError() ? startFlow->connectionError() : activeRide.runtimeError();
    in.motion = stageModel->motion();
    in.isVisible = hudVisible;
    in.riderWeightKG = riderWeightKG ? riderWeightKG() : 75.0;
    // The event's panel stands where the nearby riders would: the card row makes room for it too.
    pushedNearby = nearbyModel && nearbyModel->shown();
    in.nearbyRows = pushedNearby || (eventRide && eventRide->event());
    if (eventRide && eventRide->event())
        in.eventRide = RideHUDInputs::EventRide {eventRide->event()->kind == DeskEvent::Kind::workoutTogether};
    hudModel->update(std::move(in));
}

void RideExecutionModel::takeBackWarmUp()
{
    if (warmUp)
        warmUp->setStartRide({});
    warmUp = nullptr;
    if (stageModel)
        stageModel->setWarmUp(nullptr);
    push();
}

} // namespace tarvik
