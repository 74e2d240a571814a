/*
 * Sets the ride controller up, answers questions about its state, and publishes and stores the
 * ride in progress. Most changes pass through assign(), which signals only a real difference;
 * publishState() copies the engine's state and then tells the side effects. A change in the
 * devices runs from refreshDevices() through storeDevices() to the history, the render figures and
 * the recovery record that persist() keeps. Exceptions from the stores are caught here and become
 * a runtime error or a support-log line, so one failed write does not end the ride.
 */
#include "ride/controller/ActiveRideController.h"

#include "devices/DemoDeviceTrainerService.h"
#include "devices/FakeTrainerService.h"
#include "diagnostics/SupportLog.h"
#include "foundation/Bundle.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "foundation/StringTable.h"
#include "ride/controller/NoRideSideEffects.h"
#include "ride/courses/RouteCatalog.h"
#include "ride/hud/RideStatusWords.h"
#include "ride/recording/RideRenderCollector.h"
#include "training/RampTest.h"

#include <QPointer>

#include <cmath>

namespace tarvik {

// The recorder and the history stay empty, so the storing steps that need a history do nothing.
// Only a pointer to the scheduler is kept, so it must outlive the controller built from this.
ActiveRideController::Services ActiveRideController::Services::withoutStorage(Scheduler& scheduler)
{
    Services services;
    services.trainer = std::make_shared<FakeTrainerService>();
    services.sessionStore = std::make_shared<RideSessionStore>(std::make_shared<InMemoryKeyValueStore>());
    services.scheduler = &scheduler;
    return services;
}

// The outbox copies the member `history`, not the service it was moved from, so `history` must
// stay declared before `rideOutbox`. The trainer and the scheduler are used without a check and
// must be given. Missing side effects are replaced by ones that do nothing, which lets the other
// methods call them without a test.
ActiveRideController::ActiveRideController(Services services, QObject* parent)
    : QObject(parent), trainer(std::move(services.trainer)), recorder(std::move(services.recorder)),
      history(std::move(services.history)), sessionStore(std::move(services.sessionStore)),
      rideOutbox {history, std::move(services.velmoraSync), std::move(services.uploader), std::move(services.appleHealth)},
      persistenceError(std::move(services.persistenceError)),
      riderWeightProvider(std::move(services.riderWeightProvider)), routeProvider(std::move(services.routeProvider)),
      shiftDifficultyProvider(std::move(services.shiftDifficultyProvider)),
      hillFeelProvider(std::move(services.hillFeelProvider)), rememberedDevices(std::move(services.rememberedDevices)),
      deviceReporter(std::move(services.deviceReporter)), scheduler(*services.scheduler),
      automaticallyTicks(services.automaticallyTicks), analytics(std::move(services.analytics)),
      focusProvider(std::move(services.focusProvider)), routeLoader(std::move(services.routeLoader)),
      sideEffects(services.sideEffects ? std::move(services.sideEffects) : std::make_shared<NoRideSideEffects>())
{
    if (!routeLoader)
        routeLoader = [](const std::string& id) { return RouteCatalog::load(id); };
    // Posted work can run after the controller is gone; the guarded pointer is then null and the
    // shift is dropped. The scheduler is captured on its own, so that posting does not go through
    // the controller.
    QPointer<ActiveRideController> self(this);
    Scheduler* hop = &scheduler;
    shiftSubscription = trainer->shiftInputs().subscribe([self, hop](const ShiftInput& input) {
        hop->post([self, input] {
            if (!self)
                return;
            try {
                self->shift(input);
            } catch (...) {
                // fallback: a shift the engine refuses is dropped; the rider sees the gear stay.
            }
        });
    });
    // The rail status follows both of its inputs, and says so only when its words change.
    shownRailStatus = railStatus();
    // The words are remembered before the signal goes out, so a listener that causes another
    // change is compared with the new words. They were first filled in above, so a first state
    // with the same words stays silent.
    const auto followRailStatus = [this] {
        std::string words = railStatus();
        if (words == shownRailStatus)
            return;
        shownRailStatus = std::move(words);
        Q_EMIT railStatusChanged();
    };
    connect(this, &ActiveRideController::stateChanged, this, followRailStatus);
    connect(this, &ActiveRideController::trainerDroppedChanged, this, followRailStatus);
    sideEffects->controllerStarted();
    if (history) {
        try {
            // Written straight to the member, as nobody can be connected to the signals while the
            // constructor runs. A failure leaves the set empty and its text in the runtime error.
            pendingReviews = history->pendingReviewIDs();
        } catch (const std::exception& error) {
            runtimeFailure = std::string("Could not read pending ride reviews: ") + error.what();
        }
    }
}

// Cancelled before any member is destroyed, so neither the clock nor a reconnect can fire into a
// half-destroyed controller.
ActiveRideController::~ActiveRideController()
{
    timerTask.cancel();
    reconnectTask.cancel();
}

std::string ActiveRideController::railStatus() const
{
    return StringTable::lookup(RideStatusWords::text(dropped, rideState && rideState->isPaused));
}

void ActiveRideController::setStatus(Status status)
{
    assign(currentStatus, status, &ActiveRideController::statusChanged);
    // Saving still counts as riding, so the hook hears true from the start until the ride is
    // stored. Listeners of statusChanged run before it.
    sideEffects->ridingChanged(status == Status::active || status == Status::saving);
}

void ActiveRideController::setEngine(std::unique_ptr<RideEngine> engine)
{
    // The old engine is destroyed here, before the signal, so a pointer taken earlier from
    // engine() must not be used in a listener. The signal goes out at each call, without a
    // comparison.
    rideEngine = std::move(engine);
    Q_EMIT engineChanged();
}

void ActiveRideController::setNextRideStart(std::function<StartAlong()> start)
{
    nextRideStart = std::move(start);
}

void ActiveRideController::setHoldsRestoredRideForWorld(bool holds)
{
    assign(holdsForWorld, holds, &ActiveRideController::holdsRestoredRideForWorldChanged);
}

void ActiveRideController::setAwaitingWorld(bool waits)
{
    assign(waitsForWorld, waits, &ActiveRideController::awaitingWorldChanged);
}

std::optional<RidePlanReadout> ActiveRideController::plan() const
{
    if (!rideEngine)
        return std::nullopt;
    const auto& s = rideEngine->state();
    return RidePlanReadout {rideEngine->schedule(), rideEngine->ftp(), s.intensityBias, s.isOpenEnded};
}

bool ActiveRideController::showsSimulation() const
{
    // From its start until the controller is idle again, the ride's own flag answers, so switching
    // demo devices meanwhile does not relabel it. When idle, a demo trainer or any active demo
    // extra counts as simulation.
    if (currentStatus != Status::idle)
        return simulation;
    if (const auto* demo = dynamic_cast<const DemoDeviceTrainerService*>(trainer.get()))
        return demo->demoTrainer() || !demo->activeDemoExtras().empty();
    return false;
}

std::optional<std::string> ActiveRideController::pairedHeartRateMonitor() const
{
    for (const auto& device : rememberedDevices())
        if (device.type == DeviceType::heartRate && device.active)
            return device.id;
    return std::nullopt;
}

const ConnectedDeviceReporting* ActiveRideController::effectiveReporter() const
{
    if (deviceReporter)
        return deviceReporter.get();
    return dynamic_cast<const ConnectedDeviceReporting*>(trainer.get());
}

int ActiveRideController::screenFTP(const Workout& workout, int requested) const
{
    // A complete ride is no longer underway, so after storing the requested value is worked out
    // anew instead of the ride's FTP.
    if (underway() && rideFTP)
        return *rideFTP;
    return RampTest::rideFTP(workout, requested, riderWeightProvider());
}

void ActiveRideController::prepareNewRide()
{
    // A ride whose save failed stays complete, because retrySave() accepts only that status
    // together with an error.
    if (currentStatus == Status::complete && !saveFailure)
        setStatus(Status::idle);
}

void ActiveRideController::retrySave()
{
    if (currentStatus != Status::complete || !saveFailure)
        return;
    setStatus(Status::active);
    finish();
}

// --- Publication and persistence

void ActiveRideController::publishState()
{
    // Copied before the assignment overwrites it, since the side effects get both the old and the
    // new state. They are called even when nothing changed, unlike the signal. Without an engine
    // the new state is empty and there is no schedule.
    auto old = rideState;
    std::optional<RideState> current;
    if (rideEngine)
        current = rideEngine->state();
    assign(rideState, current, &ActiveRideController::stateChanged);
    sideEffects->stateChanged(old, current, rideEngine ? &rideEngine->schedule() : nullptr);
}

void ActiveRideController::persist()
{
    if (!rideSession || !rideEngine)
        return;
    try {
        // Loads the record, changes the fields below and saves it, so fields not named here keep
        // their stored values. A missing record or one of another ride is left alone: this never
        // creates one.
        auto stored = sessionStore->load();
        if (stored && stored->rideID == rideSession->rideID) {
            const auto& s = rideEngine->state();
            auto copy = *stored;
            // A clock value that is not a number or is negative is stored as 0, so a restore never
            // starts from it: -0.5 becomes 0, while 12.5 stays.
            copy.lastElapsed = std::isnan(s.elapsed) || s.elapsed < 0 ? 0 : s.elapsed;
            copy.lastRidden = std::isnan(s.ridden) || s.ridden < 0 ? 0 : s.ridden;
            const auto& skips = rideEngine->planSkips();
            copy.planSkips = skips.empty() ? std::nullopt : std::optional(skips);
            copy.intensityBias = s.intensityBias;
            // An automatic pause is stored as not paused; only a pause of another kind is kept for
            // the restore.
            copy.isPaused = s.isPaused && !s.isAutoPaused;
            copy.ergEnabled = s.ergEnabled;
            // Only false is written. A missing value stands for a controlled trainer.
            copy.controlsTrainer = s.controlsTrainer ? std::nullopt : std::optional<bool>(false);
            copy.routeDistanceMeters = rideEngine->routeDistanceMeters();
            copy.routeSpeedMPS = rideEngine->routeSpeedMPS();
            // Stored only with a route, so a start at 0 m can be told from a ride without one.
            copy.routeStartMeters = s.route ? std::optional<double>(s.routeStartMeters) : std::nullopt;
            // Without a known trainer the id already in the record stays.
            if (trainerID)
                copy.trainerID = trainerID;
            copy.devices = devices.devices;
            sessionStore->save(copy);
        }
    } catch (const std::exception& error) {
        setRuntimeError(std::string("Could not save ride recovery state: ") + error.what());
        // Leaves the banded mark for a later call as well, since the flag below is still unset.
        return;
    }
    // Written to the history once per ride. A failure leaves the flag unset, so the next persist()
    // tries again, and it goes only to the support log.
    if (rideEngine->state().wasBanded && history && !bandedStored) {
        try {
            history->markBanded(rideSession->rideID);
            bandedStored = true;
        } catch (const std::exception& error) {
            noteRide(std::string("mark banded failed: ") + error.what());
        }
    }
}

void ActiveRideController::refreshDevices()
{
    if (!rideSession)
        return;
    const auto* reporter = effectiveReporter();
    // The id counts only while the trainer is connected; in any other connection state the report
    // is updated without one.
    std::optional<std::string> connectedTrainer;
    if (trainer->connectionState() == TrainerConnection::connected)
        connectedTrainer = trainer->connectedTrainerID();
    // The update works on a copy, so that setDeviceReport() can compare it with the current report
    // and signal only a difference.
    auto report = devices;
    const bool changed = report.update(
        rememberedDevices(), connectedDeviceIDs(), connectedTrainer,
        reporter ? reporter->trainerProtocol() : std::nullopt, [reporter](const std::string& id) {
            return reporter ? reporter->deviceInfo(id) : std::map<std::string, std::string> {};
        });
    // Must come before storeDevices(), which writes the member and not this local copy.
    setDeviceReport(std::move(report));
    if (changed)
        storeDevices();
}

void ActiveRideController::storeDevices()
{
    if (!rideSession)
        return;
    if (history) {
        try {
            history->updateDevices(rideSession->rideID, devices.devices);
        } catch (const std::exception& error) {
            noteRide(std::string("save devices failed: ") + error.what());
        }
    }
    // Runs even when the history refused the devices: the render figures and the recovery record
    // are separate writes, and persist() puts the same device list into the record.
    storeRender();
    persist();
}

void ActiveRideController::storeRender()
{
    if (!rideSession)
        return;
    const auto render = RideRenderCollector::shared().snapshot(Bundle::main().string("CFBundleShortVersionString"));
    // No snapshot or no history means nothing to write, and neither is an error.
    if (!render || !history)
        return;
    try {
        history->updateRender(rideSession->rideID, *render);
    } catch (const std::exception& error) {
        noteRide(std::string("save render stats failed: ") + error.what());
    }
}

// Each device gives its role, family, protocol and transport, with "connected" added when it is;
// devices are parted by ", ". Two devices with only the first connected read "role family protocol
// transport connected, role family protocol transport". An empty list gives an empty line.
std::string ActiveRideController::logLine(const std::vector<RideDevice>& list)
{
    std::string line;
    for (const auto& device : list) {
        if (!line.empty())
            line += ", ";
        line += std::string(toString(device.role)) + " " + device.family + " " + device.protocolName + " " + device.transport;
        if (device.connected)
            line += " connected";
    }
    return line;
}

void ActiveRideController::sendEvent(const std::string& event, const RideAnalyticsSender::Properties& properties)
{
    // Without a sender the event is dropped silently, so callers need no check of their own.
    if (analytics)
        analytics->send(event, properties);
}

void ActiveRideController::noteRide(const std::string& text) const
{
    SupportLog::shared().note(SupportLog::Area::ride, text);
}

} // namespace tarvik
