/*
 * Drives the ride screen by turning signals from the start flow and the ride controller into a
 * screen name, display pushes and change signals for the views. Trainer connection states and scan
 * results reach the flow between appear() and disappear(), but are held back while a warm-up is
 * pending. The end-ride question pauses a running ride, and its answer saves, discards or resumes
 * it. A ride that reaches the completion page is saved from appear() or statusChanged(), whichever
 * finds it there while the screen is on.
 */
#include "ride/start/RideExecutionModel.h"

#include "foundation/Error.h"
#include "diagnostics/FeedbackOrigin.h"
#include "diagnostics/live/FeedbackWindowRequest.h"
#include "events/DeskEvent.h"
#include "events/ride/DeskEventRide.h"
#include "ride/analysis/RideClockTime.h"
#include "ride/hud/DeskRideViews.h"
#include "ride/hud/RideTween.h"
#include "social/friends/FriendsStore.h"
#include "foundation/qt/TaskHandle.h"
#include "world_session/NearbyRiders.h"
#include "world_session/live/RideSocial.h"

#include <QLocale>
#include <QPointer>

namespace tarvik {

// The parameters share names with members and are moved from in the initialiser list, so the body
// reads this->workout and this->workoutID. `ownWorld` is declared before `world`, which lets
// `world` fall back to it here.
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
        // The host's callback is looked up when the ride starts, so it may be assigned after
        // construction.
        if (!activeRide.isSimulation() && onStarted)
            onStarted();
    };
    connect(startFlow.get(), &RideStartFlow::phaseChanged, this, [this] {
        // The stage is made first, so that the cancel flag and the push below find it when the
        // phase brings the rider onto the bike.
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
    // stateChanged is also connected to elapsedChanged() above. Qt calls slots in connection
    // order, so cues due at the new time fire before the display is pushed.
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
    // Takes over the time of a ride already under way. With 300 s ridden, a first state change
    // still at 300 fires no cues.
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
    // The warm-up and the scheduler hold callbacks that capture this object, and both can outlive
    // it, so they are released before the members go.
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
    // Set before the flow starts, because statusChanged() saves a completed ride only while this
    // is true.
    appeared = true;
    // While a warm-up is pending the flow is held back: the warm-up's hand-over prepares it.
    if (!warmUpPending())
        startFlow->prepare();
    // Both streams replay their current value to a new receiver.
    connectionSubscription = trainer->connection().subscribe([this](const TrainerConnection& state) {
        // Asked at each value rather than once at subscription, so the stream begins to reach the
        // flow as soon as the warm-up has started its ride.
        if (!warmUpPending())
            receiveConnection(state);
    });
    discoverySubscription = trainer->discovered().subscribe([this](const std::vector<DiscoveredDevice>& list) {
        if (!warmUpPending())
            startFlow->trainerAppeared(list);
    });
    // A ride that completed before the screen came on was passed over by statusChanged(), so it is
    // saved here.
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
        // The host hears of the ride only if it has no save error and is no longer pending. The id
        // comes from the controller's record, so this must precede prepareNewRide(), which runs
        // whether or not the host was told.
        if (!activeRide.saveError() && completed && !activeRide.pendingReviewIDs().contains(completed->summary.id) && onFinished)
            onFinished(completed->summary.id);
        activeRide.prepareNewRide();
    }
    appeared = false;
}

// Loading counts as being on the bike, so the stage and the riding screen are already there while
// the course loads.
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
    // The remote id wins when the item has one; otherwise its own id identifies the ride.
    startFlow->adoptRide(item.workout, item.remoteId ? item.remoteId : std::optional(item.id), handedFTP, course);
    // The warm-up is no longer pending whatever the phase: the screen follows the flow now.
    emit screenChanged();
    push();
}

QString RideExecutionModel::screen() const
{
    // A pending warm-up overrides the flow's phase: while the flow is still at connecting, the
    // screen is "riding", not "connection".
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
    // Reached by a phase the switch doesn't list. A new phase needs its own case, or it shows the
    // connection screen.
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
    // showsCancel() depends on the detour too, and its property is notified by the same signal.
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
    // The state that ends the detour isn't passed to receive(); the start sequence runs again from
    // prepare() instead.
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
    // Closing a question that is already closed stops here, so no second resume is scheduled.
    if (prompt == value)
        return;
    prompt = std::move(value);
    if (prompt) {
        // A question reopened before the delayed resume has run keeps the ride paused.
        rideOnLater.cancel();
    } else if (heldForQuestion) {
        // Delayed by a turn because the question closes before its answer runs. Saving or
        // discarding in that turn cancels the resume, so the ride doesn't start again just before
        // it ends.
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
    // Null or a value of another type closes the question.
    setEndPrompt(DeskEndRideQuestion::fromVariant(value));
}

void RideExecutionModel::setReviewError(std::optional<std::string> text)
{
    if (reviewFailure == text)
        return;
    reviewFailure = std::move(text);
    emit reviewErrorChanged();
    // completionError() falls back to this text, so the completion page has to be told as well.
    emit completionChanged();
}

bool RideExecutionModel::showsDiscardAlert() const
{
    // The same failure text serves two places: this alert until the ride is complete, and the
    // completion page's error after that.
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

// Ends nothing itself; it opens the question. The record count is given as the time ridden, so 125
// records ask with 125. With no engine or no records the "empty" question opens and the ride isn't
// paused.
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
    // Only a pause made here sets the flag. A ride the rider had already paused is left alone, and
    // so stays paused when the question closes.
    if (heldForQuestion || activeRide.status() != ActiveRideController::Status::active || !activeRide.engineStarted() ||
        activeRide.trainerDropped() || !state || state->isPaused)
        return;
    activeRide.pause();
    heldForQuestion = true;
}

void RideExecutionModel::rideOnAfterQuestion()
{
    rideOnLater.cancel();
    // With a question up again the hold is kept, and closing that question schedules another
    // resume.
    if (!heldForQuestion || prompt)
        return;
    heldForQuestion = false;
    const auto& state = activeRide.state();
    // The ride may have ended or been resumed by other means since the question closed, so both
    // are checked again.
    if (activeRide.status() == ActiveRideController::Status::active && state && state->isPaused)
        activeRide.resume();
}

void RideExecutionModel::saveEndedRide()
{
    // The hold is dropped before the stop, so a resume already scheduled can't act on the ending
    // ride.
    heldForQuestion = false;
    rideOnLater.cancel();
    activeRide.stop();
}

void RideExecutionModel::discardEndedRide()
{
    heldForQuestion = false;
    rideOnLater.cancel();
    // Must be set before endAndDiscard(): the status changes it causes reach statusChanged(),
    // which would otherwise save the ride on the completion page.
    discarding = true;
    try {
        startFlow->endAndDiscard();
    } catch (const std::exception& error) {
        // Cleared before the failure is handled, so later status changes can save the ride again.
        // The screen stays open, since close() is reached only after a successful discard.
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
    // The ride screen is left before the home is asked to open the pane.
    minimize();
    if (openSettings)
        openSettings("zones");
}

void RideExecutionModel::statusChanged()
{
    // The flow must follow first: screen() is worked out from its phase, and both the signals and
    // the check below depend on it.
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
    // State changes also arrive without the time moving, as on a pause. At 61 s a second change
    // still at 61 does nothing, and the step to 62 fires the cues due by then.
    if (elapsed == lastElapsed)
        return;
    lastElapsed = elapsed;
    if (elapsed)
        startFlow->fireDueCues(*elapsed);
}

} // namespace tarvik
