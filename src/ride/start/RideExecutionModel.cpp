#include "ride/start/RideExecutionModel.h"

#include "foundation/Error.h"
#include "diagnostics/FeedbackOrigin.h"
#include "diagnostics/live/FeedbackWindowRequest.h"
#include "events/DeskEvent.h"
#include "events/ride/DeskEventRide.h"
#include "ride/analysis/RideClockTime.h"
#include "foundation/Bundle.h"
#include "ride/hud/DeskRideViews.h"
#include "ride/hud/RideTween.h"
#include "training/WorkoutSchedule.h"
#include "ride/hud/live/RideWorldCameras.h"
#include "social/friends/FriendsStore.h"
#include "foundation/qt/TaskHandle.h"
#include "world_session/NearbyRiders.h"
#include "world_session/live/RideSocial.h"

#include <QLocale>
#include <QPointer>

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

RideExecutionModel::RideExecutionModel(Workout workout, std::optional<std::string> workoutID, int ftp, Services services,
                                       QObject* parent)
    : QObject(parent), workout(std::move(workout)), workoutID(std::move(workoutID)), ftp(ftp),
      trainer(std::move(services.trainer)), devices(std::move(services.devices)), activeRide(*services.activeRide),
      zones(std::move(services.zones)), settings(std::move(services.settings)), scheduler(*services.scheduler),
      ownWorld(std::move(services.ownWorld)), world(services.world ? services.world : ownWorld.get()),
      riderWeightKG(std::move(services.riderWeightKG)), social(services.social),
      riderCountry(std::move(services.riderCountry)), friends(services.friends), warmUp(services.warmUp),
      eventRide(services.eventRide)
{
    if (world)
        world->riderFTP = ftp;
    startFlow = std::make_unique<RideStartFlow>(this->workout, this->workoutID, ftp, trainer, devices, activeRide,
                                                std::move(services.setup));
    // Only a real ride counts as started for the host.
    startFlow->onStarted = [this] {
        if (!activeRide.isSimulation() && onStarted)
            onStarted();
    };
    connect(startFlow.get(), &RideStartFlow::phaseChanged, this, [this] {
        if (onBike())
            makeStage();
        if (stageModel)
            stageModel->setCancellable(startFlow->phase() == RideStartFlow::Phase::loading);
        push();
        emit screenChanged();
    });
    connect(startFlow.get(), &RideStartFlow::connectionErrorChanged, this, &RideExecutionModel::push);
    connect(startFlow.get(), &RideStartFlow::cueChanged, this, &RideExecutionModel::push);
    connect(startFlow.get(), &RideStartFlow::loadingRouteChanged, this, &RideExecutionModel::push);
    connect(&activeRide, &ActiveRideController::statusChanged, this, &RideExecutionModel::statusChanged);
    connect(&activeRide, &ActiveRideController::stateChanged, this, &RideExecutionModel::elapsedChanged);
    for (auto signal : {&ActiveRideController::stateChanged, &ActiveRideController::trainerDroppedChanged,
                        &ActiveRideController::runtimeErrorChanged, &ActiveRideController::workoutChanged,
                        &ActiveRideController::engineChanged})
        connect(&activeRide, signal, this, &RideExecutionModel::push);
    for (auto signal : {&ActiveRideController::completedRideChanged, &ActiveRideController::saveErrorChanged,
                        &ActiveRideController::runtimeErrorChanged, &ActiveRideController::uploadQueueErrorChanged,
                        &ActiveRideController::pendingReviewIDsChanged})
        connect(&activeRide, signal, this, [this] {
            emit completionChanged();
            emit screenChanged();
        });
    if (activeRide.state())
        lastElapsed = activeRide.state()->elapsed;
    // A pending warm-up shows the riding screen, which carries it on.
    if (onBike() || warmUpPending())
        makeStage();
    // The warm-up hands its ride over through the flow, with the flow's checks.
    if (warmUp)
        warmUp->setStartRide([this](const CatalogWorkout& item, int handedFTP, const Route& course) { adoptWarmUpRide(item, handedFTP, course); });
    if (friends)
        friendsTicker = scheduler.every(1.0, [this] { refreshFriendsIfDue(); });
}

RideExecutionModel::~RideExecutionModel()
{
    if (warmUp)
        warmUp->setStartRide({});
    friendsTicker.cancel();
    if (world)
        world->setSocial(nullptr);
    connectionSubscription.cancel();
    discoverySubscription.cancel();
}

void RideExecutionModel::appear()
{
    if (appeared)
        return;
    appeared = true;
    // While a warm-up is pending the flow is held back: the warm-up's hand-over prepares it.
    if (!warmUpPending())
        startFlow->prepare();
    // Both streams replay their current value to a new receiver.
    connectionSubscription = trainer->connection().subscribe([this](const TrainerConnection& state) {
        if (!warmUpPending())
            receiveConnection(state);
    });
    discoverySubscription = trainer->discovered().subscribe([this](const std::vector<DiscoveredDevice>& list) {
        if (!warmUpPending())
            startFlow->trainerAppeared(list);
    });
    if (screen() == QLatin1String("completion"))
        saveCompletedRide();
}

void RideExecutionModel::disappear()
{
    if (!appeared)
        return;
    activeRide.flushAtRiskMoment();
    startFlow->stopOwnScan();
    connectionSubscription.cancel();
    discoverySubscription.cancel();
    if (startFlow->phase() == RideStartFlow::Phase::complete) {
        const auto& completed = activeRide.completedRide();
        if (!activeRide.saveError() && completed && !activeRide.pendingReviewIDs().contains(completed->summary.id) && onFinished)
            onFinished(completed->summary.id);
        activeRide.prepareNewRide();
    }
    appeared = false;
}

bool RideExecutionModel::onBike() const
{
    const auto phase = startFlow->phase();
    return phase == RideStartFlow::Phase::loading || phase == RideStartFlow::Phase::riding;
}

bool RideExecutionModel::warmUpPending() const
{
    return warmUp && !warmUp->started();
}

void RideExecutionModel::adoptWarmUpRide(const CatalogWorkout& item, int handedFTP, const Route& course)
{
    startFlow->adoptRide(item.workout, item.remoteId ? item.remoteId : std::optional(item.id), handedFTP, course);
    // The warm-up is no longer pending whatever the phase: the screen follows the flow now.
    emit screenChanged();
    push();
}

QString RideExecutionModel::screen() const
{
    if (!onBike() && warmUpPending())
        return QStringLiteral("riding");
    switch (startFlow->phase()) {
    case RideStartFlow::Phase::loading:
    case RideStartFlow::Phase::riding: return QStringLiteral("riding");
    case RideStartFlow::Phase::connecting: return QStringLiteral("connection");
    case RideStartFlow::Phase::noTrainer: return QStringLiteral("noTrainer");
    case RideStartFlow::Phase::saving: return QStringLiteral("saving");
    case RideStartFlow::Phase::complete:
        return activeRide.completedRide() ? QStringLiteral("completion") : QStringLiteral("legacyCompletion");
    }
    return QStringLiteral("connection");
}

QString RideExecutionModel::screenTitle() const
{
    if (onBike())
        return {};
    if (startFlow->phase() == RideStartFlow::Phase::complete)
        return QStringLiteral("Ride summary");
    return workoutName();
}

bool RideExecutionModel::showsSimulationBanner() const
{
    return activeRide.showsSimulation() && !onBike() && !warmUpPending() &&
           startFlow->phase() != RideStartFlow::Phase::complete;
}

bool RideExecutionModel::showsCancel() const
{
    const auto phase = startFlow->phase();
    return (phase == RideStartFlow::Phase::connecting || phase == RideStartFlow::Phase::noTrainer) && !devicesOpen &&
           !warmUpPending();
}

void RideExecutionModel::setShowingDevices(bool open)
{
    if (devicesOpen == open)
        return;
    devicesOpen = open;
    emit screenChanged();
}

void RideExecutionModel::reportProblem(const QString& text)
{
    FeedbackWindowRequest::shared().request(FeedbackOrigin {FeedbackOrigin::Kind::trainerError, text.toStdString()});
}

void RideExecutionModel::closeDevices()
{
    setShowingDevices(false);
    startFlow->prepare();
}

void RideExecutionModel::receiveConnection(TrainerConnection state)
{
    if (devicesOpen && startFlow->endsDevicesDetour(state)) {
        setShowingDevices(false);
        startFlow->prepare();
        return;
    }
    startFlow->receive(state);
}

void RideExecutionModel::cancel()
{
    close();
}

void RideExecutionModel::close()
{
    if (onClose)
        onClose();
    else if (dismiss)
        dismiss();
}

void RideExecutionModel::setEndPrompt(std::optional<DeskEndRidePrompt> value)
{
    if (prompt == value)
        return;
    prompt = std::move(value);
    if (prompt) {
        rideOnLater.cancel();
    } else if (heldForQuestion) {
        rideOnLater = scheduler.after(0, [this] { rideOnAfterQuestion(); });
    }
    emit endPromptChanged();
    emit hudVisibleChanged();
    push();
}

QVariant RideExecutionModel::endPromptValue() const
{
    return prompt ? QVariant::fromValue(DeskEndRideQuestion {*prompt}) : QVariant();
}

void RideExecutionModel::setEndPromptValue(const QVariant& value)
{
    setEndPrompt(DeskEndRideQuestion::fromVariant(value));
}

void RideExecutionModel::setReviewError(std::optional<std::string> text)
{
    if (reviewFailure == text)
        return;
    reviewFailure = std::move(text);
    emit reviewErrorChanged();
    emit completionChanged();
}

bool RideExecutionModel::showsDiscardAlert() const
{
    return reviewFailure && activeRide.status() != ActiveRideController::Status::complete;
}

void RideExecutionModel::closeDiscardAlert()
{
    setReviewError(std::nullopt);
}

void RideExecutionModel::setShowingShare(bool open)
{
    if (shareOpen == open)
        return;
    shareOpen = open;
    emit showingShareChanged();
}

void RideExecutionModel::setVisible(bool value)
{
    if (visible == value)
        return;
    visible = value;
    emit visibleChanged();
    emit hudVisibleChanged();
    push();
}

void RideExecutionModel::stop()
{
    const auto* engine = activeRide.engine();
    const std::size_t records = engine ? engine->records().size() : 0;
    if (records == 0) {
        setEndPrompt(DeskEndRidePrompt::empty());
        return;
    }
    holdForQuestion();
    setEndPrompt(DeskEndRidePrompt::end(static_cast<double>(engine->records().size()), activeRide.showsSimulation()));
}

void RideExecutionModel::holdForQuestion()
{
    const auto& state = activeRide.state();
    if (heldForQuestion || activeRide.status() != ActiveRideController::Status::active || !activeRide.engineStarted() ||
        activeRide.trainerDropped() || !state || state->isPaused)
        return;
    activeRide.pause();
    heldForQuestion = true;
}

void RideExecutionModel::rideOnAfterQuestion()
{
    rideOnLater.cancel();
    if (!heldForQuestion || prompt)
        return;
    heldForQuestion = false;
    const auto& state = activeRide.state();
    if (activeRide.status() == ActiveRideController::Status::active && state && state->isPaused)
        activeRide.resume();
}

void RideExecutionModel::saveEndedRide()
{
    heldForQuestion = false;
    rideOnLater.cancel();
    activeRide.stop();
}

void RideExecutionModel::discardEndedRide()
{
    heldForQuestion = false;
    rideOnLater.cancel();
    discarding = true;
    try {
        startFlow->endAndDiscard();
    } catch (const std::exception& error) {
        discarding = false;
        setReviewError("Could not discard ride: " + describe(error));
        // The ride that could not go stays on its page, which keeps it as it would any other.
        if (appeared && screen() == QLatin1String("completion"))
            saveCompletedRide();
        return;
    }
    discarding = false;
    close();
}

void RideExecutionModel::minimize()
{
    activeRide.flushAtRiskMoment();
    if (onMinimize)
        onMinimize();
    else if (dismiss)
        dismiss();
}

void RideExecutionModel::openPresetSettings()
{
    activeRide.flushAtRiskMoment();
    minimize();
    if (openSettings)
        openSettings("zones");
}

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

void RideExecutionModel::statusChanged()
{
    startFlow->follow(activeRide.status());
    emit screenChanged();
    emit completionChanged();
    if (appeared && !discarding && screen() == QLatin1String("completion"))
        saveCompletedRide();
}

void RideExecutionModel::elapsedChanged()
{
    const auto& state = activeRide.state();
    const std::optional<double> elapsed = state ? std::optional(state->elapsed) : std::nullopt;
    if (elapsed == lastElapsed)
        return;
    lastElapsed = elapsed;
    if (elapsed)
        startFlow->fireDueCues(*elapsed);
}

} // namespace tarvik
