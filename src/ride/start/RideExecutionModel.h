#pragma once

#include "devices/LocalRememberedDevicesRepository.h"
#include "devices/TrainerService.h"
#include "foundation/KeyValueStore.h"
#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"
#include "foundation/Subscription.h"
#include "events/ride/DeskEventRideOverlay.h"
#include "ride/controller/ActiveRideController.h"
#include "ride/courses/Route.h"
#include "ride/hud/live/DeskNearbyRidersModel.h"
#include "ride/hud/live/RideHUDModel.h"
#include "ride/hud/live/RideStageModel.h"
#include "ride/hud/live/RideWarmUpLink.h"
#include "ride/hud/live/RideWorldDisplay.h"
#include "ride/screen/DeskEndRidePrompt.h"
#include "ride/start/DeskEndRideQuestion.h"
#include "ride/start/RideCompletionSummary.h"
#include "ride/start/RideStartFlow.h"
#include "training/CatalogWorkout.h"
#include "training/TrainingZones.h"
#include "training/Workout.h"
#include "training/WorkoutSchedule.h"
#include "world_session/RideWorldSocial.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class DeskEventRide;
class FriendsStore;

// The screen of one ride, from looking for the trainer to the saved ride: it owns the ride's
// start flow, picks the screen of each phase, feeds the flow the trainer's connection and scan
// results, the ride's elapsed time and the controller's status, and makes the stage and the
// display once the rider is on the bike, wiring every control through the flow. It also holds
// what floats over the screens: the end-ride question, the devices detour, the share sheet and
// the discard failure, and the completion page's keep, retry and done. Main thread only.
class RideExecutionModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(tarvik::RideStartFlow* flow READ flow CONSTANT)
    // "riding", "connection", "noTrainer", "saving", "completion" or "legacyCompletion".
    Q_PROPERTY(QString screen READ screen NOTIFY screenChanged)
    Q_PROPERTY(QString screenTitle READ screenTitle NOTIFY screenChanged)
    Q_PROPERTY(QString workoutName READ workoutName CONSTANT)
    Q_PROPERTY(bool showsSimulationBanner READ showsSimulationBanner NOTIFY screenChanged)
    Q_PROPERTY(bool showsCancel READ showsCancel NOTIFY screenChanged)
    Q_PROPERTY(bool showingDevices READ showingDevices WRITE setShowingDevices NOTIFY screenChanged)
    Q_PROPERTY(QVariant endPrompt READ endPromptValue WRITE setEndPromptValue NOTIFY endPromptChanged)
    Q_PROPERTY(QString reviewError READ reviewErrorText NOTIFY reviewErrorChanged)
    Q_PROPERTY(bool showsDiscardAlert READ showsDiscardAlert NOTIFY reviewErrorChanged)
    Q_PROPERTY(bool showingShare READ showingShare WRITE setShowingShare NOTIFY showingShareChanged)
    Q_PROPERTY(bool isVisible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    // The display shows only while the screen does and no end-ride question is up.
    Q_PROPERTY(bool hudVisible READ hudVisible NOTIFY hudVisibleChanged)
    Q_PROPERTY(tarvik::RideHUDModel* hud READ hud NOTIFY stageMade)
    Q_PROPERTY(tarvik::RideStageModel* stage READ stage NOTIFY stageMade)
    Q_PROPERTY(tarvik::DeskNearbyRidersModel* nearby READ nearby NOTIFY stageMade)
    // The event layer of the display; none without an event ride controller.
    Q_PROPERTY(tarvik::DeskEventRideOverlay* eventOverlay READ eventOverlay NOTIFY stageMade)
    // The completion page: the finished ride's facts, whether it is kept, and the failure shown.
    Q_PROPERTY(tarvik::RideCompletionSummary completedRide READ completedRideValue NOTIFY completionChanged)
    Q_PROPERTY(bool isSaved READ isSaved NOTIFY completionChanged)
    Q_PROPERTY(QString completionError READ completionError NOTIFY completionChanged)
    Q_PROPERTY(QString saveError READ saveError NOTIFY completionChanged)
    Q_PROPERTY(QString runtimeError READ runtimeError NOTIFY completionChanged)
    Q_PROPERTY(QString uploadQueueError READ uploadQueueError NOTIFY completionChanged)

public:
    struct Services {
        std::shared_ptr<TrainerService> trainer;
        LocalRememberedDevicesRepository devices;
        ActiveRideController* activeRide = nullptr;
        std::shared_ptr<const TrainingZones> zones;
        std::shared_ptr<KeyValueStore> settings; // the rider's display and view choices
        Scheduler* scheduler = nullptr;
        RideWorldDisplay* world = nullptr;          // the 3D world, when the app has one
        std::shared_ptr<RideWorldDisplay> ownWorld; // or one the screen keeps for its life
        RideStartFlow::Setup setup;
        std::function<double()> riderWeightKG = [] { return 75.0; };
        RideSocial* social = nullptr; // the shared world, when the rider rides among others
        std::function<std::optional<std::string>()> riderCountry;
        FriendsStore* friends = nullptr; // the rider's friends, for the nearby riders' requests
        // The first-ride warm-up whose world the stage carries on, when the ride follows one; it
        // outlives the screen or is taken back with takeBackWarmUp().
        RideWarmUpLink* warmUp = nullptr;
        // The event ride, when the ride may belong to a scheduled event; outlives the screen.
        DeskEventRide* eventRide = nullptr;
    };

    RideExecutionModel(Workout workout, std::optional<std::string> workoutID, int ftp, Services services,
                       QObject* parent = nullptr);
    ~RideExecutionModel() override;

    // Host callbacks; a missing close or minimise falls back to `dismiss`.
    std::function<void()> onMinimize;
    std::function<void()> onClose;
    std::function<void()> onStarted;
    std::function<void(const std::string&)> onFinished;
    std::function<void()> dismiss;
    // Asks the home to open the settings section on a pane.
    std::function<void(const std::string&)> openSettings;

    // The screen came on: the start sequence begins and the trainer is followed.
    Q_INVOKABLE void appear();
    // The screen goes away: the ride data is secured, the flow's scan stops, a finished ride is
    // handed over and the controller returns to idle.
    Q_INVOKABLE void disappear();

    RideStartFlow* flow() { return startFlow.get(); }
    QString screen() const;
    QString screenTitle() const;
    QString workoutName() const { return QString::fromStdString(workout.name); }
    bool onBike() const;
    bool showsSimulationBanner() const;
    bool showsCancel() const;
    bool showingDevices() const { return devicesOpen; }
    void setShowingDevices(bool open);
    const std::optional<DeskEndRidePrompt>& endPrompt() const { return prompt; }
    void setEndPrompt(std::optional<DeskEndRidePrompt> value);
    QVariant endPromptValue() const;
    void setEndPromptValue(const QVariant& value);
    QString reviewErrorText() const { return QString::fromStdString(reviewFailure.value_or("")); }
    bool showsDiscardAlert() const;
    bool showingShare() const { return shareOpen; }
    void setShowingShare(bool open);
    bool isVisible() const { return visible; }
    bool hudVisible() const { return visible && !prompt; }
    void setVisible(bool value);
    RideHUDModel* hud() const { return hudModel.get(); }
    RideStageModel* stage() const { return stageModel.get(); }
    DeskNearbyRidersModel* nearby() const { return nearbyModel.get(); }
    DeskEventRideOverlay* eventOverlay() const { return eventLayer.get(); }

    RideCompletionSummary completedRideValue() const;
    // The finished ride the completion screens show and share; none before the ride is complete.
    const std::optional<CompletedRide>& completedRide() const;
    bool isSaved() const;
    QString completionError() const;
    QString saveError() const { return activeRide.saveErrorText(); }
    QString runtimeError() const { return activeRide.runtimeErrorText(); }
    QString uploadQueueError() const { return activeRide.uploadQueueErrorText(); }

    // The start screens' controls.
    Q_INVOKABLE void tryAgain() { startFlow->prepare(); }
    // "Report a problem" under a failed connection: the feedback window, opened from the
    // trainer's failure with `text`, the failure as the rider read it.
    Q_INVOKABLE void reportProblem(const QString& text);
    Q_INVOKABLE void cancel();
    // The devices detour's back action: it closes and the start sequence runs again.
    Q_INVOKABLE void closeDevices();
    void receiveConnection(TrainerConnection state);

    // The display's end-ride control opens the question; its answers.
    void stop();
    Q_INVOKABLE void saveEndedRide();
    Q_INVOKABLE void discardEndedRide();
    Q_INVOKABLE void closeDiscardAlert();
    void minimize();
    void openPresetSettings();

    // The completion page.
    Q_INVOKABLE void saveCompletedRide();
    Q_INVOKABLE void retry();
    Q_INVOKABLE void done();
    Q_INVOKABLE void retrySaving() { activeRide.retrySave(); }

    // The warm-up is going away: the stage stops reading it and it hands no ride over here.
    void takeBackWarmUp();
    // A warm-up is on screen that has not started the ride yet.
    bool warmUpPending() const;

    // The ride state the display shows: the running ride's, else the warm-up's while a warm-up
    // is on screen (nothing ridden yet, at the start of its course).
    std::optional<RideState> shownState() const;
    // The state of a warm-up ride on screen, none without one.
    std::optional<RideState> warmUpState() const;

signals:
    void screenChanged();
    void endPromptChanged();
    void reviewErrorChanged();
    void showingShareChanged();
    void visibleChanged();
    void hudVisibleChanged();
    void stageMade();
    void completionChanged();

private:
    void makeStage();
    // The warm-up's hand-over: the flow takes its ride and starts it.
    void adoptWarmUpRide(const CatalogWorkout& item, int handedFTP, const Route& course);
    void revealed();
    void push();
    void statusChanged();
    void elapsedChanged();
    void close();
    // The ride stands still while the rider is asked how it ends; a question closed without an
    // ending rides on.
    void holdForQuestion();
    void rideOnAfterQuestion();
    void setReviewError(std::optional<std::string> text);
    std::optional<Route> stageRoute() const;
    // The display's course: the running engine's, else the warm-up's (never the loading one).
    std::optional<Route> hudRoute() const;
    bool ownsActiveRide() const;
    DeskNearbyRidersModel::Ride nearbyRide() const;
    // The rows of the riders around the rider at `at`, whether or not the panel hides them.
    std::vector<NearbyRiderRow> eventRows(Date at) const;
    // Where the rider is drawn on the course at `at`, in metres.
    double shownDistance(Date at) const;
    std::optional<double> wattsPerKg() const;
    void feedWorldSocial();
    void refreshFriendsIfDue();
    void restartFriendsRefresh();

    Workout workout;
    std::optional<std::string> workoutID;
    int ftp;
    std::shared_ptr<TrainerService> trainer;
    LocalRememberedDevicesRepository devices;
    ActiveRideController& activeRide;
    std::shared_ptr<const TrainingZones> zones;
    std::shared_ptr<KeyValueStore> settings;
    Scheduler& scheduler;
    std::shared_ptr<RideWorldDisplay> ownWorld; // outlives the stage, which it feeds
    RideWorldDisplay* world;
    std::function<double()> riderWeightKG;
    RideSocial* social;
    std::function<std::optional<std::string>()> riderCountry;
    RideWorldSocial worldSocial; // the copy the world draws, renewed at each social tick that saw a change
    FriendsStore* friends;
    RideWarmUpLink* warmUp;
    // The plan the display shows before the engine has one.
    std::optional<WorkoutSchedule> plan;
    // The friends list is read when the display shows, then at most every 60 s while it does.
    ScheduledWork friendsTicker;
    std::optional<double> friendsReadAt; // continuous seconds
    bool readingFriends = false;
    bool hudWasVisible = false;
    bool pushedNearby = false; // the display was last told that the nearby panel shows

    std::unique_ptr<RideStartFlow> startFlow;
    std::unique_ptr<RideStageModel> stageModel;
    std::unique_ptr<RideHUDModel> hudModel;
    std::unique_ptr<DeskNearbyRidersModel> nearbyModel;
    QPointer<DeskEventRide> eventRide;
    std::unique_ptr<DeskEventRideOverlay> eventLayer;
    std::optional<DeskEndRidePrompt> prompt;
    bool heldForQuestion = false; // the question paused the ride, so closing it resumes
    // The question is closed before its answer runs; the ride resumes only when no ending
    // followed in the same turn.
    ScheduledWork rideOnLater;
    std::optional<std::string> reviewFailure;
    std::optional<double> lastElapsed;
    std::optional<std::string> keptFor; // the completed ride whose keep already ran
    bool devicesOpen = false;
    bool shareOpen = false;
    bool visible = true;
    bool appeared = false;
    // While the rider's discard ends the ride: the completion page it passes through keeps
    // nothing, or the ride would be kept before it could be discarded.
    bool discarding = false;
    QString lastScreen;
    Subscription connectionSubscription;
    Subscription discoverySubscription;
};

} // namespace tarvik
