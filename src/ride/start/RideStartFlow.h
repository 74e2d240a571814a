#pragma once

#include "devices/DiscoveredDevice.h"
#include "devices/LocalRememberedDevicesRepository.h"
#include "devices/RememberedDevice.h"
#include "devices/TrainerConnection.h"
#include "devices/TrainerService.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/courses/Route.h"
#include "training/ScheduledCue.h"
#include "training/Workout.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

// One ride screen's way from a chosen workout to a running ride, and then its mirror of the ride
// controller until the ride is stored: it finds the remembered trainer, waits for it (scanning and
// connecting when it shows up), chooses the course the stage loads, starts the ride, forwards the
// rider's in-ride controls and shows the workout's timed cues. It owns no timer and no
// subscription: the ride screen feeds it connection changes, scan results, elapsed time and
// controller status. Main thread only; nothing but endAndDiscard() throws.
class RideStartFlow final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString phase READ phaseName NOTIFY phaseChanged)
    Q_PROPERTY(QString connectionError READ connectionErrorText NOTIFY connectionErrorChanged)
    Q_PROPERTY(QString activeTrainerName READ activeTrainerName NOTIFY activeTrainerChanged)
    Q_PROPERTY(QString cue READ cueText NOTIFY cueChanged)

public:
    enum class Phase { connecting, noTrainer, loading, riding, saving, complete };

    // What the ride controller was built with that the flow asks about: whether ride storage
    // opened (and why not), and the course chosen for the next ride (none when it cannot load).
    struct Setup {
        bool storageOpen = true;
        std::optional<std::string> storageError;
        std::function<std::optional<Route>()> chosenRoute = [] { return std::optional<Route>(); };
    };

    RideStartFlow(Workout workout, std::optional<std::string> workoutID, int ftp, std::shared_ptr<TrainerService> trainer,
                  LocalRememberedDevicesRepository devices, ActiveRideController& activeRide, Setup setup,
                  QObject* parent = nullptr);

    Phase phase() const { return currentPhase; }
    const std::optional<Route>& loadingRoute() const { return loading; }
    const std::optional<RememberedDevice>& activeTrainer() const { return trainerDevice; }
    const std::optional<std::string>& connectionError() const { return failure; }

    // Hooks of the host; called as named.
    std::function<void()> onLoading;
    std::function<void()> onStarted;
    std::function<void()> onLoadingDropped;

    Workout workout;
    std::optional<std::string> workoutID;
    int ftp = 0;
    // The course fixed by the caller; none rides the controller's chosen course.
    std::optional<Route> route;

    void prepare();
    void start();
    void receive(TrainerConnection state);
    bool endsDevicesDetour(TrainerConnection state) const;
    void trainerAppeared(const std::vector<DiscoveredDevice>& devices);
    void fireDueCues(double elapsed);
    // The ramp test's closing cue while it applies, else the last workout cue while it shows.
    std::optional<std::string> cue() const;

    void shift(int steps);
    void toggleErg();
    void setPowerTarget(int watts);
    void pauseResume();
    void skip();
    void reconnect();
    // Mirrors a controller status; true when the phase changed.
    bool follow(ActiveRideController::Status status);
    // Ends the running ride, deletes what it recorded and readies the controller for a new one.
    // Throws when the recorded ride could not be deleted.
    void endAndDiscard();
    void adoptRide(Workout workout, std::optional<std::string> workoutID, int ftp, std::optional<Route> route);
    void stopOwnScan();

    static const char* toString(Phase phase);
    QString phaseName() const { return QString::fromLatin1(toString(currentPhase)); }
    QString connectionErrorText() const { return QString::fromStdString(failure.value_or("")); }
    QString activeTrainerName() const { return trainerDevice ? QString::fromStdString(trainerDevice->name) : QString(); }
    QString cueText() const { return QString::fromStdString(cue().value_or("")); }

signals:
    void phaseChanged();
    void connectionErrorChanged();
    void activeTrainerChanged();
    void loadingRouteChanged();
    void cueChanged();

private:
    void trainerConnected();
    void setPhase(Phase value);
    void setConnectionError(std::optional<std::string> text);
    void setActiveTrainer(std::optional<RememberedDevice> device);
    void setLoadingRoute(std::optional<Route> value);
    void setWorkoutCue(std::optional<std::string> text, double until);
    void fail(const std::exception& error);

    std::shared_ptr<TrainerService> trainer;
    LocalRememberedDevicesRepository devices;
    ActiveRideController& activeRide;
    Setup setup;

    Phase currentPhase = Phase::connecting;
    std::optional<Route> loading;
    std::optional<RememberedDevice> trainerDevice;
    std::optional<std::string> failure;
    std::optional<std::string> workoutCue;
    double workoutCueUntil = 0;
    std::vector<ScheduledCue> cues;
    std::size_t nextCueIndex = 0;
    bool startedScan = false;
};

} // namespace tarvik
