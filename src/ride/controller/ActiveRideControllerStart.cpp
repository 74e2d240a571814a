/*
 * Opens rides, new ones through start() and stored ones through restoreIfNeeded(). Both build an
 * engine with makeEngine() and hand it to beginRide(), which puts the whole controller into its
 * state for the ride. start() writes the history row, the recording file and the session record
 * before the engine runs, and cleanUpFailedStart() takes them back when a step throws.
 * restoreIfNeeded() compares the start times held in those three places and then resumes the ride,
 * finishes it, shows it as completed or gives it up.
 */
#include "ride/controller/ActiveRideController.h"

#include "devices/DemoDeviceTrainerService.h"
#include "ride/recording/RidePersistenceError.h"
#include "ride/recording/RideRenderCollector.h"
#include "training/RampTest.h"
#include "training/ZWOCodec.h"
#include "foundation/FailureNote.h"

#include <cmath>

namespace tarvik {

namespace {

std::string connectionName(TrainerConnection connection)
{
    switch (connection) {
    case TrainerConnection::disconnected: return "disconnected";
    case TrainerConnection::connecting: return "connecting";
    case TrainerConnection::connected: return "connected";
    }
    // Reached only for a value outside the enumerators.
    return "disconnected";
}

} // namespace

// Builds the engine and the sink through which it writes its records to the recorder.
// engineTrainer is null for a ride that must not use the trainer, and a simulated ride gets no
// heart rate monitor.
std::unique_ptr<RideEngine> ActiveRideController::makeEngine(const Workout& workout, int ftp, TrainerService* engineTrainer,
                                                             double weight, std::optional<Route> route, bool simulated)
{
    // Held weakly, so the engine does not keep the recorder alive. If the recorder is gone the
    // sink throws, and a second is not lost in silence.
    std::weak_ptr<RideRecorder> writer = recorder;
    auto sink = [writer](const RideRecord& record) {
        auto held = writer.lock();
        if (!held)
            throw RidePersistenceError::file("Ride storage is unavailable");
        held->append(record);
    };
    auto shiftDifficulty = shiftDifficultyProvider;
    auto hillFeel = hillFeelProvider;
    return std::make_unique<RideEngine>(workout, ftp, engineTrainer, weight, std::move(route), shiftDifficulty, hillFeel,
                                        simulated ? std::nullopt : pairedHeartRateMonitor(), scheduler.clock(),
                                        std::move(sink));
}

// Starts a new ride. It returns without a word when one is under way, but throws when the previous
// ride is unsaved or there is no storage. Once the row may exist, a failure is cleaned up and
// thrown on, so the caller sees the first error.
void ActiveRideController::start(const Workout& workout, int requestedFTP, bool isSimulation, std::optional<Route> route,
                                 std::optional<std::string> workoutID, bool controlsTrainer)
{
    if (!route)
        route = routeProvider();
    bool simulated = isSimulation;
    // A ride asked for as real still counts as simulated when the demo service supplies the
    // trainer or an extra device. The flag goes into the row, the file and the session, and keeps
    // the ride out of the start and end events.
    if (!simulated)
        if (const auto* demo = dynamic_cast<const DemoDeviceTrainerService*>(trainer.get()))
            simulated = demo->demoTrainer() || !demo->activeDemoExtras().empty();
    if (underway())
        return;
    if (saveFailure)
        throw RidePersistenceError::file("Retry saving the previous ride first");
    if (!recorder || !history)
        throw RidePersistenceError::file(persistenceError.value_or("Ride storage is unavailable"));

    // Rounded to whole milliseconds: 1700000000.1234 s becomes 1700000000123. This one number goes
    // into the row, the file and the session record, and the restore compares them for equality.
    const auto startMilliseconds = static_cast<std::int64_t>(std::llround(now().unixSeconds() * 1000));
    // The random part keeps two IDs apart even when they share a millisecond.
    const std::string rideID = "ride-" + std::to_string(startMilliseconds) + "-" + Uuid::random().toString();
    const auto url = recorder->fileURL(rideID);
    double weight = riderWeightProvider();
    // 20 becomes 35, 300 becomes 250, and NaN or an infinity becomes 75. The test for a finite
    // value comes first because NaN has no place in a range.
    weight = std::isfinite(weight) ? std::clamp(weight, 35.0, 250.0) : 75.0;
    const int ftp = RampTest::rideFTP(workout, requestedFTP, weight);

    const auto* reporter = effectiveReporter();
    RideDeviceReport report;
    report.update(rememberedDevices(), connectedDeviceIDs(),
                  trainer->connectionState() == TrainerConnection::connected ? trainer->connectedTrainerID() : std::nullopt,
                  reporter ? reporter->trainerProtocol() : std::nullopt, [reporter](const std::string& id) {
                      return reporter ? reporter->deviceInfo(id) : std::map<std::string, std::string> {};
                  });

    RecordingRide row;
    row.id = rideID;
    row.name = workout.name;
    row.startMilliseconds = startMilliseconds;
    row.ftp = ftp;
    row.dataVersion = RideRecorder::currentVersion;
    row.dataPath = url.string();
    row.routeID = route ? std::optional<std::string>(route->id) : std::nullopt;
    row.workoutID = workoutID;
    row.isSimulation = simulated;
    row.devices = report.devices;

    ActiveRideSession record;
    std::unique_ptr<RideEngine> engine;
    try {
        // The row comes first, before the file and the session record. If the app dies in between,
        // the launch recovery can still find the ride among the history's recordings.
        history->startRecording(row);
        auto reviews = pendingReviews;
        reviews.insert(rideID);
        setPendingReviews(std::move(reviews));
        RideFileFacts facts;
        facts.name = row.name;
        facts.isSimulation = row.isSimulation;
        facts.ftp = row.ftp;
        facts.routeID = row.routeID;
        facts.workoutID = row.workoutID;
        facts.devices = row.devices;
        recorder->begin(rideID, startMilliseconds, facts);
        record.rideID = rideID;
        record.workoutXML = ZWOCodec::encode(workout);
        record.ftp = ftp;
        record.startMilliseconds = startMilliseconds;
        record.dataPath = url.string();
        record.riderWeightKG = weight;
        record.routeID = row.routeID;
        record.trainerID = trainer->connectedTrainerID();
        record.workoutID = workoutID;
        record.devices = report.devices;
        // Stored only when it is false; the restore reads an absent value as true.
        record.controlsTrainer = controlsTrainer ? std::nullopt : std::optional<bool>(false);
        record.isSimulation = simulated;
        sessionStore->save(record);
        engine = makeEngine(workout, ftp, controlsTrainer ? trainer.get() : nullptr, weight, route, simulated);
        if (nextRideStart) {
            // Emptied before it is called, so a start point serves one ride at most, even if the
            // call throws.
            auto along = std::exchange(nextRideStart, nullptr);
            const auto place = along();
            engine->startAlong(place.meters, place.speedMPS);
        }
        nextRideStart = nullptr;
        engine->start(false);
    } catch (...) {
        // The cleanup steps catch their own errors, so the exception thrown on below is the one
        // that stopped the start.
        cleanUpFailedStart(rideID, url);
        throw;
    }

    // The three flags are engineStarted, awaitingWorld and restored, in that order.
    beginRide({workout, ftp, simulated, record, url, trainer->connectedTrainerID(), std::move(engine), true, false, false,
               std::move(report)});
    // Cut to whole minutes: 5430 s gives 90.
    const auto plannedMinutes = static_cast<std::int64_t>(rideEngine->state().total / 60);
    noteRide(std::string("start ") + (simulated ? "simulation" : "ride") + " planned=" + plannedNote(rideEngine->state()) +
             " route=" + (row.routeID ? *row.routeID : "none") +
             " trainer=" + (controlsTrainer ? connectionName(trainer->connectionState()) : "none, power meter only") +
             " devices=[" + logLine(devices.devices) + "]");
    if (!simulated)
        sendEvent("ride_started", {{"mode", workout.analyticsMode()}, {"planned_min", plannedMinutes}});

    rideClockAt = now();
    attempts = 0;
    subscribeToTrainer();
    startTimer();
    publishState();
}

// Sets up the controller for a ride, new or restored, and clears what the last one left. The
// status changes after engine, session and errors are in place, so code that reacts to the active
// status finds this ride and not the old one.
void ActiveRideController::beginRide(Opening ride)
{
    assign(rideWorkout, std::optional<Workout>(std::move(ride.workout)), &ActiveRideController::workoutChanged);
    assign(rideFTP, std::optional<int>(ride.ftp), &ActiveRideController::ftpChanged);
    assign(simulation, ride.simulated, &ActiveRideController::isSimulationChanged);
    assign(rideSession, std::optional<ActiveRideSession>(std::move(ride.session)), &ActiveRideController::sessionChanged);
    rideDataURL = std::move(ride.dataURL);
    bandedStored = false;
    setActiveTrainerID(std::move(ride.trainerID));
    setEngine(std::move(ride.engine));
    setEngineStarted(ride.engineStarted);
    setAwaitingWorld(ride.awaitingWorld);
    setTrainerDropped(false);
    setRuntimeError(std::nullopt);
    setCompletedRide(std::nullopt);
    setSaveError(std::nullopt);
    assign(uploadFailure, std::optional<std::string>(), &ActiveRideController::uploadQueueErrorChanged);
    setStatus(Status::active);

    RideRenderCollector::shared().reset();
    sideEffects->rideBegan();

    // These feed the ride_ended event. A restored ride starts from zero too, so its event counts
    // only what happened since the relaunch.
    dropCount = 0;
    skipCount = 0;
    focus.clear();
    restored = ride.restored;
    if (ride.restored)
        attempts = 0;
    // The assumed ending until something sets another one. finish() reads it to decide whether the
    // ride is saved without asking.
    rideEnding = RideEnding::completed;
    setDeviceReport(std::move(ride.devices));
    devicesRefreshedAt = now();
}

// Undoes a start that threw partway. Each storage or trainer call runs in a step of its own, so
// one that fails is logged and the next still runs. It may be called before the file or the
// session record was written.
void ActiveRideController::cleanUpFailedStart(const std::string& rideID, const std::filesystem::path& url)
{
    auto step = [this](const char* name, const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& error) {
            noteRide(std::string("start cleanup: ") + name + " failed: " + error.what());
        }
    };
    step("end training", [this] { trainer->endTraining(); });
    auto reviews = pendingReviews;
    reviews.erase(rideID);
    setPendingReviews(std::move(reviews));
    step("clear session", [this, &rideID] { sessionStore->clear(rideID); });
    step("mark interrupted", [this, &rideID] { history->markInterrupted(rideID); });
    step("discard recording", [this, &rideID, &url] { recorder->discard(rideID, url); });
}

// Takes up the ride in the stored session. True means a stored ride was found, not that it runs:
// recoverAtLaunch() reads true with an idle status as a ride that could not be resumed. False
// means there was nothing to restore, the record could not be read, or it was cleared or set
// aside.
bool ActiveRideController::restoreIfNeeded()
{
    if (currentStatus != Status::idle)
        return underway();
    std::optional<ActiveRideSession> record;
    try {
        record = sessionStore->load();
    } catch (...) {
        FailureNote::caught("read ride session");
        return false;
    }
    if (!record)
        return false;
    noteRide(std::string("restore after relaunch finishing=") + (record->isFinishing.value_or(false) ? "true" : "false"));
    if (!recorder || !history)
        return true;

    const auto& rideID = record->rideID;
    try {
        // The ride can already be in the history when the app died after finalizing and before the
        // record was cleared.
        if (auto done = history->ride(rideID)) {
            // A ride the rider kept already: the record is left from before, with nothing to
            // resume or finish, and goes aside as a record that does not read does.
            if (!history->pendingReviewIDs().contains(rideID)) {
                sessionStore->setAside(rideID, "it names a ride already kept");
                return false;
            }
            markRideForReview(rideID);
            assign(simulation, done->summary.isSimulation, &ActiveRideController::isSimulationChanged);
            // The summary opens over the ride's own plan and FTP, as at the end of a ride.
            Workout plan;
            // Named first, so that the name is still there if the parse below throws and the plan
            // is not replaced.
            plan.name = done->summary.name;
            try {
                plan = ZWOCodec::parse(record->workoutXML);
            } catch (const std::exception&) {
                // fallback: a plan that no longer reads: the summary opens over the ride's name.
            }
            assign(rideWorkout, std::optional(std::move(plan)), &ActiveRideController::workoutChanged);
            assign(rideFTP, std::optional(record->ftp), &ActiveRideController::ftpChanged);
            setCompletedRide(std::move(done));
            setStatus(Status::complete);
            sessionStore->clear(rideID);
            return true;
        }
        std::optional<RecordingRide> row;
        for (auto& candidate : history->recordingRides())
            if (candidate.id == rideID) {
                row = std::move(candidate);
                break;
            }
        // The file read to rebuild a missing row is the one the restore goes on to read.
        std::optional<RideFileContents> rebuilt;
        if (!row) {
            const auto url = recorder->fileURL(rideID);
            // Neither a row nor a recorded sample is left, so the record is dropped and there is
            // nothing to tell.
            if (RideRecorder::holdsNoSamples(url)) {
                sessionStore->clear(rideID);
                return false;
            }
            RideFileContents contents;
            try {
                contents = RideRecorder::read(url);
            } catch (...) {
                FailureNote::caught("read ride file of stored session");
                // True with the status still idle: the record stays, and the launch says that the
                // ride could not be resumed.
                return true;
            }
            // A different start time means the file is not the one this record describes, so no
            // row is built from it.
            if (contents.startMilliseconds != record->startMilliseconds)
                return true;
            std::string name = "Ride";
            try {
                name = ZWOCodec::parse(record->workoutXML).name;
            } catch (...) {
                // fallback: a workout that no longer parses keeps the plain name.
            }
            // Start time and version come from the file, the rest from the session record. Without
            // a row the ride could not be finalized in the history later.
            RecordingRide fresh;
            fresh.id = rideID;
            fresh.name = name;
            fresh.startMilliseconds = contents.startMilliseconds;
            fresh.ftp = record->ftp;
            fresh.dataVersion = contents.version;
            fresh.dataPath = url.string();
            fresh.routeID = record->routeID;
            fresh.workoutID = record->workoutID;
            fresh.devices = record->devices;
            // The ID prefix decides when the record carries no flag.
            fresh.isSimulation = record->isSimulation.value_or(rideID.starts_with("simulation-"));
            history->startRecording(fresh);
            auto reviews = pendingReviews;
            reviews.insert(rideID);
            setPendingReviews(std::move(reviews));
            row = std::move(fresh);
            rebuilt = std::move(contents);
        }
        // The row belongs to another start than the record, so the record is dropped and the row
        // is left for the launch recovery.
        if (row->startMilliseconds != record->startMilliseconds) {
            sessionStore->clear(rideID);
            return false;
        }
        const Workout workout = ZWOCodec::parse(record->workoutXML);
        const std::filesystem::path url(row->dataPath);
        auto contents = rebuilt ? std::move(*rebuilt) : RideRecorder::read(url);
        // Checked before resume(), so a file that does not match is not opened for more records.
        if (contents.startMilliseconds != row->startMilliseconds)
            throw RidePersistenceError::invalidRecording();
        recorder->resume(url);

        const bool drivesTrainer = record->controlsTrainer.value_or(true);
        // A ride that does not control the trainer still gets it when it is connected; otherwise
        // the engine runs without one.
        TrainerService* engineTrainer = drivesTrainer || trainer->connectionState() == TrainerConnection::connected
                                            ? trainer.get()
                                            : nullptr;
        // The weight stored at the start wins over the current one, so the ride goes on with the
        // value it began with.
        const double weight = record->riderWeightKG.value_or(riderWeightProvider());
        std::optional<Route> route;
        if (record->routeID) {
            try {
                route = routeLoader(*record->routeID);
            } catch (...) {
                FailureNote::caught("load the resumed ride's course");
                // The ride goes on without its course.
            }
        }
        auto engine = makeEngine(workout, record->ftp, engineTrainer, weight, route, row->isSimulation);
        // The records count the time ridden; the plan stood where the record last said, moved on
        // by every second recorded after that write (a kill can fall between the two).
        const double lastRecorded = contents.records.empty() ? 0 : contents.records.back().elapsed;
        // With lastElapsed 400, lastRidden 100 and a last record at 103, the plan stands at 400 +
        // 3 = 403. The gap of 300 can come from skipped parts of the plan. Taking the larger of
        // this and the last record below keeps the plan from falling behind the recorded time.
        double planAt = record->lastElapsed;
        if (record->lastRidden && lastRecorded > *record->lastRidden)
            planAt += lastRecorded - *record->lastRidden;
        // The stored ERG choice counts only for a ride that controls the trainer; for another it
        // is passed as true.
        engine->restore(contents.records, std::max(planAt, lastRecorded), record->intensityBias,
                        record->isPaused, drivesTrainer ? record->ergEnabled.value_or(true) : true,
                        record->routeDistanceMeters, record->routeSpeedMPS, record->routeStartMeters,
                        record->planSkips.value_or(std::vector<PlanSkip> {}));

        // Six is the length of "event:", so "event:42" gives "42".
        if (record->workoutID && record->workoutID->starts_with("event:"))
            restoredEventID = record->workoutID->substr(6);
        auto reportedTrainer = trainer->connectedTrainerID();
        // Read now, because the engine is moved into the opening before the flag that needs this
        // is filled in.
        const bool hasCourse = engine->route().has_value();
        RideDeviceReport report;
        // The row's device list is preferred; the session's is used when the row has none.
        if (row->devices)
            report.devices = *row->devices;
        else if (record->devices)
            report.devices = *record->devices;
        // The engine goes in as not started. If no trainer is connected the stored ID is used, so
        // the controller still knows which one belongs to the ride.
        beginRide({workout, record->ftp, row->isSimulation, *record, url,
                   reportedTrainer ? reportedTrainer : record->trainerID, std::move(engine), false,
                   holdsForWorld && hasCourse, true, std::move(report)});
        refreshDevices();
    } catch (const std::exception& error) {
        setRuntimeError(std::string("Could not resume ride: ") + error.what());
        noteRide(std::string("restore failed: ") + error.what());
        return true;
    }

    const auto& s = rideEngine->state();
    if (record->isFinishing.value_or(false)) {
        // Set before the ride is finished: its end was reported before the session was marked, and
        // must not be sent again.
        reportedEnd = rideID;
        finishRestored();
    } else if (!(s.total > s.elapsed)) {
        // The plan had run out but the ride was never marked as finishing, so its end is still
        // reported. Written as a negation, the test also sends NaN times here.
        finishRestored();
    } else {
        subscribeToTrainer();
        if (!trainerReady()) {
            // The ride is active but its engine stays still until the trainer connects. It is
            // persisted at once, so another crash finds it in this state.
            setTrainerDropped(true);
            persist();
            publishState();
        } else {
            startEngine();
        }
        // While the ride waits for the world its engine may not run, so the restored state is
        // published here.
        if (waitsForWorld && rideState != rideEngine->state())
            assign(rideState, std::optional<RideState>(rideEngine->state()), &ActiveRideController::stateChanged);
    }
    return true;
}

// Ends a restored ride that has nothing left to ride. The ending is set before finish() reads it,
// and because it is not "completed" the ride is not saved by itself but stays in review.
void ActiveRideController::finishRestored()
{
    if (!rideEngine->state().isComplete)
        rideEngine->finish();
    rideEnding = RideEnding::recovered;
    finish();
}

std::string ActiveRideController::plannedNote(const RideState& state)
{
    // A free ride, a group ride or a ride held at one power has no planned end: its six-hour
    // block is no plan the rider made.
    if (state.isOpenEnded)
        return "none";
    // Cut to whole minutes: 5430 s gives "90min".
    return std::to_string(static_cast<std::int64_t>(state.total / 60)) + "min";
}

} // namespace tarvik
