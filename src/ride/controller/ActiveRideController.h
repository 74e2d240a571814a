#pragma once

#include "devices/ConnectedDeviceReporting.h"
#include "devices/RememberedDevice.h"
#include "devices/RideDeviceReport.h"
#include "devices/ShiftInput.h"
#include "devices/TrainerConnection.h"
#include "devices/TrainerSample.h"
#include "devices/TrainerService.h"
#include "foundation/Date.h"
#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"
#include "foundation/Subscription.h"
#include "foundation/Uuid.h"
#include "ride/controller/ActiveRideSession.h"
#include "ride/controller/RideAnalyticsSender.h"
#include "ride/controller/RideEnding.h"
#include "ride/controller/RideSessionStore.h"
#include "ride/controller/RideSideEffects.h"
#include "ride/courses/HillFeel.h"
#include "ride/courses/Route.h"
#include "ride/engine/RideEngine.h"
#include "ride/engine/RidePlanReadout.h"
#include "ride/engine/RideState.h"
#include "ride/recording/RideHistoryRepository.h"
#include "ride/recording/outbox/RideOutbox.h"
#include "ride/recording/RideRecorder.h"
#include "ride/recording/RideSummary.h"
#include "training/Workout.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

// The one object that owns the ride in progress of an opened rider: it starts and clocks the
// ride, follows the trainer connection, applies the rider's controls, finishes, keeps, saves or
// discards the ride, and restores or recovers a ride after a quit or a crash. Observers read its
// state through the accessors and the change signals, which fire only on a real change.
//
// Main thread only. Time and timers come from the scheduler; trainer values are handled at the
// scheduler's next turn, never inside the trainer's own call. Nothing it does throws into a
// signal or scheduled work: failures become `runtimeError`, `saveError` or a support-log line.
class ActiveRideController : public QObject {
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(bool isSimulation READ isSimulation NOTIFY isSimulationChanged)
    Q_PROPERTY(bool engineStarted READ engineStarted NOTIFY engineStartedChanged)
    Q_PROPERTY(bool trainerDropped READ trainerDropped NOTIFY trainerDroppedChanged)
    friend struct ActiveRideControllerInternals;
    // The ride's status for the home's top bar: "Trainer disconnected", "Ride paused" or "Ride in
    // progress".
    Q_PROPERTY(QString railStatus READ railStatusText NOTIFY railStatusChanged)
    Q_PROPERTY(QString runtimeError READ runtimeErrorText NOTIFY runtimeErrorChanged)
    Q_PROPERTY(QString saveError READ saveErrorText NOTIFY saveErrorChanged)
    Q_PROPERTY(QString uploadQueueError READ uploadQueueErrorText NOTIFY uploadQueueErrorChanged)
    Q_PROPERTY(bool awaitingWorld READ awaitingWorld WRITE setAwaitingWorld NOTIFY awaitingWorldChanged)
    Q_PROPERTY(bool holdsRestoredRideForWorld READ holdsRestoredRideForWorld WRITE setHoldsRestoredRideForWorld
                   NOTIFY holdsRestoredRideForWorldChanged)

public:
    enum class Status { idle,
                        active,
                        saving,
                        complete };
    Q_ENUM(Status)

    struct StartAlong {
        double meters = 0;
        double speedMPS = 0;
    };

    // What the controller is built with. `trainer`, `sessionStore` and `scheduler` are required;
    // without a recorder or a history a ride cannot start (`persistenceError` says why).
    struct Services {
        std::shared_ptr<TrainerService> trainer;
        std::shared_ptr<RideRecorder> recorder;
        std::shared_ptr<RideHistoryRepository> history;
        std::shared_ptr<RideSessionStore> sessionStore;
        std::optional<std::string> persistenceError;
        std::shared_ptr<RideUploadCoordinating> uploader;
        std::shared_ptr<RideAccountSync> velmoraSync;
        std::shared_ptr<AppleHealthWriter> appleHealth;
        std::function<double()> riderWeightProvider = [] { return 75.0; };
        std::function<std::optional<Route>()> routeProvider = [] { return std::optional<Route>(); };
        std::function<double()> shiftDifficultyProvider = [] { return 1.0; };
        std::function<HillFeel()> hillFeelProvider = [] { return HillFeel(); };
        std::function<std::vector<RememberedDevice>()> rememberedDevices = [] { return std::vector<RememberedDevice>(); };
        std::shared_ptr<ConnectedDeviceReporting> deviceReporter;
        std::shared_ptr<RideSideEffects> sideEffects; // none: no reactions
        Scheduler* scheduler = nullptr;
        bool automaticallyTicks = true;
        std::shared_ptr<RideAnalyticsSender> analytics;            // none: no usage events
        std::function<std::optional<std::string>()> focusProvider; // the analytics focus key now
        // Loads a course by id for a restored ride; the course catalogue by default.
        std::function<Route(const std::string&)> routeLoader;

        // A controller that can never ride: a trainer that never connects, a record store in
        // memory and no ride storage. For stand-ins and the tests of its observers.
        static Services withoutStorage(Scheduler& scheduler);
    };

    explicit ActiveRideController(Services services, QObject* parent = nullptr);
    ~ActiveRideController() override;

    // --- Observed state

    Status status() const { return currentStatus; }
    // A ride is running or being stored.
    bool underway() const { return currentStatus == Status::active || currentStatus == Status::saving; }
    // Every write runs the riding hook of the side effects, also when the status stays; the
    // controller's own steps write it, and tests of its observers set it directly.
    void setStatus(Status status);
    const RideEngine* engine() const { return rideEngine.get(); }
    const std::optional<ActiveRideSession>& session() const { return rideSession; }
    const std::optional<std::filesystem::path>& dataURL() const { return rideDataURL; }
    const std::optional<Date>& lastRideClockAt() const { return rideClockAt; }
    int reconnectAttempts() const { return attempts; }
    const std::optional<std::string>& activeTrainerID() const { return trainerID; }
    bool engineStarted() const { return started; }
    int disconnects() const { return dropCount; }
    int skips() const { return skipCount; }
    const std::map<std::string, int>& focusSeconds() const { return focus; }
    bool wasRestored() const { return restored; }
    RideEnding ending() const { return rideEnding; }
    const std::optional<std::string>& reportedEndID() const { return reportedEnd; }
    const RideDeviceReport& deviceReport() const { return devices; }
    const std::optional<Workout>& workout() const { return rideWorkout; }
    const std::optional<int>& ftp() const { return rideFTP; }
    bool isSimulation() const { return simulation; }
    const std::optional<RideState>& state() const { return rideState; }
    // The planned length the support log's ride start gives: "45min", or "none" for a ride with
    // no planned end.
    static std::string plannedNote(const RideState& state);
    bool trainerDropped() const { return dropped; }
    // The status words of the ride from the dropped trainer and the paused state (a controller
    // without state counts as not paused).
    std::string railStatus() const;
    QString railStatusText() const { return QString::fromStdString(railStatus()); }
    const std::optional<std::string>& runtimeError() const { return runtimeFailure; }
    const std::optional<CompletedRide>& completedRide() const { return completed; }
    const std::optional<std::string>& saveError() const { return saveFailure; }
    const std::optional<std::string>& uploadQueueError() const { return uploadFailure; }
    const std::set<std::string>& pendingReviewIDs() const { return pendingReviews; }
    bool holdsRestoredRideForWorld() const { return holdsForWorld; }
    void setHoldsRestoredRideForWorld(bool holds);
    bool awaitingWorld() const { return waitsForWorld; }
    // The ride screen clears it once its world is ready, then calls startEngine().
    void setAwaitingWorld(bool waits);

    QString runtimeErrorText() const { return QString::fromStdString(runtimeFailure.value_or("")); }
    QString saveErrorText() const { return QString::fromStdString(saveFailure.value_or("")); }
    QString uploadQueueErrorText() const { return QString::fromStdString(uploadFailure.value_or("")); }

    // Written from outside: the warm-up ride's hand-over, the world session's hook, the event
    // code's restored id and skip rule.
    void setNextRideStart(std::function<StartAlong()> start);
    std::function<void()> onRideSecond;
    std::optional<std::string> restoredEventID;
    std::function<bool()> canSkip = [] { return true; };

    // --- Derived values

    std::optional<RidePlanReadout> plan() const;
    bool showsSimulation() const;
    std::optional<std::string> pairedHeartRateMonitor() const;
    // The devices connected now, with active remembered demo sensors while demo devices are on.
    std::set<std::string> connectedDeviceIDs() const;
    bool trainerReady() const;
    bool retriesTrainerAutomatically() const;
    // The FTP shown for a workout: the ride's own while a ride runs or is stored.
    int screenFTP(const Workout& workout, int requested) const;

    // --- Operations

    void prepareNewRide();
    void retrySave();
    // Throws RidePersistenceError::file for a refused start and the failing step's error otherwise.
    void start(const Workout& workout, int ftp, bool isSimulation, std::optional<Route> route,
               std::optional<std::string> workoutID, bool controlsTrainer);
    bool restoreIfNeeded();
    std::optional<std::string> recoverAtLaunch();

    // Ride clock
    void driveRideClock(Date now);
    void startTimer();
    void receiveSample(const TrainerSample& sample, Date receivedAt);
    void startEngine();
    void markForeground();

    // Trainer connection
    void subscribeToTrainer();
    void receiveConnection(TrainerConnection connection);
    void scheduleTrainerReconnect();
    bool attemptTrainerReconnect();
    void reconnect();
    void rememberTrainer(const std::string& id);

    // Controls
    void pause();
    void resume();
    void hold(double meters);
    void place(double meters);
    void release();
    // The keep-together band's source of group positions on the running ride's engine; none
    // clears it. Without an engine nothing is set.
    void setBunch(RideEngine::BunchProvider provider);
    void stop();
    void setPowerTarget(int watts);
    void shift(const ShiftInput& input);
    void skipCurrentSegment();
    void setErgEnabled(bool on);
    void flushAtRiskMoment();

    // Publication and persistence
    void publishState();
    void persist();
    void refreshDevices();
    void storeDevices();
    void storeRender();
    static std::string logLine(const std::vector<RideDevice>& devices);

    // Finishing and review
    void finish();
    void reportEnd(const RideState& state);
    void markRideForReview(const std::string& id);
    void keepRide(const std::string& id);
    std::optional<std::string> saveRide(const std::string& id);
    void discardRide(const std::string& id);

    const RideOutbox& outbox() const { return rideOutbox; }

signals:
    void statusChanged();
    void engineChanged();
    void sessionChanged();
    void stateChanged();
    void workoutChanged();
    void ftpChanged();
    void isSimulationChanged();
    void engineStartedChanged();
    void trainerDroppedChanged();
    void activeTrainerIDChanged();
    void deviceReportChanged();
    void runtimeErrorChanged();
    void completedRideChanged();
    void saveErrorChanged();
    void uploadQueueErrorChanged();
    void pendingReviewIDsChanged();
    void awaitingWorldChanged();
    void holdsRestoredRideForWorldChanged();
    // Only when the words change, not on every published state.
    void railStatusChanged();

private:
    // Stores `value` and emits `changed` only when it differs.
    template<class T, class V>
    void assign(T& field, V&& value, void (ActiveRideController::*changed)())
    {
        if (field == value)
            return;
        field = std::forward<V>(value);
        Q_EMIT(this->*changed)
        ();
    }

    Date now() const { return scheduler.now(); }
    void setRuntimeError(std::optional<std::string> text) { assign(runtimeFailure, std::move(text), &ActiveRideController::runtimeErrorChanged); }
    void setTrainerDropped(bool value) { assign(dropped, value, &ActiveRideController::trainerDroppedChanged); }
    void setEngineStarted(bool value) { assign(started, value, &ActiveRideController::engineStartedChanged); }
    void setPendingReviews(std::set<std::string> ids) { assign(pendingReviews, std::move(ids), &ActiveRideController::pendingReviewIDsChanged); }
    void setSaveError(std::optional<std::string> text) { assign(saveFailure, std::move(text), &ActiveRideController::saveErrorChanged); }
    void setCompletedRide(std::optional<CompletedRide> ride) { assign(completed, std::move(ride), &ActiveRideController::completedRideChanged); }
    void setEngine(std::unique_ptr<RideEngine> engine);
    void setDeviceReport(RideDeviceReport report) { assign(devices, std::move(report), &ActiveRideController::deviceReportChanged); }
    void setActiveTrainerID(std::optional<std::string> id) { assign(trainerID, std::move(id), &ActiveRideController::activeTrainerIDChanged); }

    // The reporter the controller reads devices from: the one given, else the trainer service
    // when it reports devices, else none.
    const ConnectedDeviceReporting* effectiveReporter() const;
    std::unique_ptr<RideEngine> makeEngine(const Workout& workout, int ftp, TrainerService* trainer, double weight,
                                           std::optional<Route> route, bool simulated);
    // What a started or restored ride publishes when it begins.
    struct Opening {
        Workout workout;
        int ftp = 0;
        bool simulated = false;
        ActiveRideSession session;
        std::filesystem::path dataURL;
        std::optional<std::string> trainerID;
        std::unique_ptr<RideEngine> engine;
        bool engineStarted = false;
        bool awaitingWorld = false;
        bool restored = false;
        RideDeviceReport devices;
    };
    void beginRide(Opening ride);
    double clockSleep() const;
    void scheduleClockPass(unsigned generation);
    void cleanUpFailedStart(const std::string& rideID, const std::filesystem::path& dataURL);
    void finishRestored();
    void timerFired(unsigned generation);
    void reconnectFired();
    double reconnectWait() const;
    void stopClock();
    void sendEvent(const std::string& event, const RideAnalyticsSender::Properties& properties);
    void noteRide(const std::string& text) const;

    // Services
    std::shared_ptr<TrainerService> trainer;
    std::shared_ptr<RideRecorder> recorder;
    std::shared_ptr<RideHistoryRepository> history;
    std::shared_ptr<RideSessionStore> sessionStore;
    RideOutbox rideOutbox;
    std::optional<std::string> persistenceError;
    std::function<double()> riderWeightProvider;
    std::function<std::optional<Route>()> routeProvider;
    std::function<double()> shiftDifficultyProvider;
    std::function<HillFeel()> hillFeelProvider;
    std::function<std::vector<RememberedDevice>()> rememberedDevices;
    std::shared_ptr<ConnectedDeviceReporting> deviceReporter;
    Scheduler& scheduler;
    bool automaticallyTicks;
    std::shared_ptr<RideAnalyticsSender> analytics;
    std::function<std::optional<std::string>()> focusProvider;
    std::function<Route(const std::string&)> routeLoader;
    std::shared_ptr<RideSideEffects> sideEffects;

    // The ride
    std::unique_ptr<RideEngine> rideEngine;
    std::function<StartAlong()> nextRideStart;
    std::optional<ActiveRideSession> rideSession;
    std::optional<std::filesystem::path> rideDataURL;
    std::optional<Date> rideClockAt;
    int attempts = 0;
    Uuid trainerSubscriptionID = Uuid::random();
    std::optional<std::string> trainerID;
    bool started = false;
    int dropCount = 0;
    // The history already holds the banded mark of this ride; the flag never goes back.
    bool bandedStored = false;
    int skipCount = 0;
    std::map<std::string, int> focus;
    bool restored = false;
    RideEnding rideEnding = RideEnding::completed;
    std::optional<std::string> reportedEnd;
    RideDeviceReport devices;
    std::optional<Date> devicesRefreshedAt;
    Status currentStatus = Status::idle;
    std::optional<Workout> rideWorkout;
    std::optional<int> rideFTP;
    bool simulation = false;
    std::optional<RideState> rideState;
    bool dropped = false;
    std::string shownRailStatus;
    std::optional<std::string> runtimeFailure;
    std::optional<CompletedRide> completed;
    std::optional<std::string> saveFailure;
    std::optional<std::string> uploadFailure;
    std::set<std::string> pendingReviews;
    bool holdsForWorld = false;
    bool waitsForWorld = false;

    // Tasks and subscriptions last, so they stop before anything their work touches goes.
    bool clockRunning = false;
    unsigned clockGeneration = 0;
    ScheduledWork timerTask;
    ScheduledWork reconnectTask;
    Subscription connectionSubscription;
    Subscription sampleSubscription;
    Subscription shiftSubscription;
};

} // namespace tarvik
