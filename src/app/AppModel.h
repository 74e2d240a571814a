#pragma once

#include "app/AccountRowsSync.h"
#include "app/AppEnvironment.h"
#include "app/AppModelPhase.h"
#include "app/AppScreen.h"
#include "devices/TrainerConnector.h"
#include "devices/gamepad/GamepadShifter.h"
#include "foundation/qt/TaskHandle.h"
#include "ride/controller/RideSessionStore.h"
#include "account/RiderDetails.h"
#include "account/AthleteProfile.h"
#include "account/AthleteProfileField.h"
#include "account/client/VelmoraClient.h"
#include "ride/courses/HillFeel.h"
#include "app/RidePresence.h"
#include "app/IntervalsSync.h"
#include "social/friends/FriendsStore.h"
#include "training/CatalogWorkout.h"
#include "training/FTPHistory.h"
#include "training/FirstRideExit.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class ActiveRideController;
class RideSocial;
class SocialRide;

// The observable root model of one opened rider: its environment, the ride in progress, the
// trainer connector and gamepad shifter, and the launch state its screens watch. Made by the
// rider accounts' model maker through `make`, which also starts the bootstrap; shut down by the
// accounts before they drop it. Main thread only; every property notifies only on a real change.
class AppModel final : public QObject, public std::enable_shared_from_this<AppModel> {
    Q_OBJECT
    Q_PROPERTY(QString phase READ phaseName NOTIFY phaseChanged)
    Q_PROPERTY(QString startupMessage READ startupMessageText WRITE setStartupMessageText NOTIFY startupMessageChanged)
    Q_PROPERTY(bool isShutDown READ isShutDown NOTIFY isShutDownChanged)
    Q_PROPERTY(bool historyWarm READ historyWarm NOTIFY historyWarmChanged)
    Q_PROPERTY(bool syncingProfile READ syncingProfile NOTIFY syncingProfileChanged)
    Q_PROPERTY(bool checkingAccount READ checkingAccount NOTIFY checkingAccountChanged)
    Q_PROPERTY(int ftpEntryCount READ ftpEntryCount NOTIFY ftpHistoryChanged)
    Q_PROPERTY(double riderWeightKG READ riderWeightKG NOTIFY riderWeightKGChanged)
    Q_PROPERTY(double shiftDifficulty READ shiftDifficulty NOTIFY riderSettingsChanged)
    Q_PROPERTY(bool betaFeatures READ betaFeatures WRITE setBetaFeatures NOTIFY betaFeaturesChanged)
    Q_PROPERTY(bool analyticsEnabled READ analyticsEnabled WRITE setAnalyticsEnabled NOTIFY analyticsEnabledChanged)
    Q_PROPERTY(bool asksStravaEarlierRides READ asksStravaEarlierRides NOTIFY screenChanged)
    Q_PROPERTY(bool hasGamepads READ hasGamepads NOTIFY gamepadsChanged)
    Q_PROPERTY(tarvik::VelmoraRideSync* velmoraSync READ velmoraSyncObject CONSTANT)
    Q_PROPERTY(tarvik::FriendsStore* friendsStore READ friendsStoreObject CONSTANT)
    // The top-level screen (AppScreen, review flags off): "loading", "checkingAccount",
    // "onboarding" or "home", and whether the sign-in covers it.
    Q_PROPERTY(QString screenContent READ screenContent NOTIFY screenChanged)
    Q_PROPERTY(bool showsSignIn READ showsSignIn NOTIFY screenChanged)
    Q_PROPERTY(bool needsAccount READ needsAccount NOTIFY screenChanged)

public:
    using Phase = AppModelPhase;

    static constexpr const char* onboardingCompletedKey = "velmora.onboardingCompleted.v1";
    static constexpr const char* profilePulledAccountKey = "velmora.profilePulledAccount";
    static constexpr const char* trainingPeaksConnectedKey = "trainingpeaks_connected_v1";
    static constexpr const char* onboardingReportPendingKey = "velmora.onboardingReportPending";
    static constexpr const char* unreadableFTPText = "Your saved FTP could not be read. Set it again to continue.";
    // Said once over the rider's screens when the stored FTP history is set aside.
    static constexpr const char* unreadableFTPHistoryText =
        "Your FTP history could not be read and was reset; your FTP comes from your account when it has one.";
    static constexpr const char* unreadableDetailsText =
        "Your saved details could not be read. Set them again to continue.";
    // The bootstrap waits no longer than this for a first library download: the launch screen
    // must not hang on a slow network. The download goes on in the background.
    static constexpr double librarySeedLimit = 8.0;
    static constexpr int defaultMaxHeartRate = 190;
    static constexpr const char* betaFeaturesKey = "betaFeatures.enabled";
    static constexpr const char* analyticsEnabledKey = "velmora.analytics.enabled";

    // Builds the model and its controllers, starts them and starts the bootstrap at the
    // scheduler's next turn. Waits for nothing.
    static std::shared_ptr<AppModel> make(AppEnvironment environment, std::shared_ptr<VelmoraClient> profileClient);
    ~AppModel() override;

    const AppEnvironment& environment() const { return env; }
    ActiveRideController& activeRide() const { return *ride; }
    // The ride's presence in the shared world; none before construction.
    RideSocial* rideSocial() const { return social.get(); }
    VelmoraRideSync& velmoraSync() const { return *env.velmoraSync; }
    // The one the ride controller writes too.
    RideSessionStore& rideSessionStore() const { return *env.rideSessionStore; }
    TrainerConnector& trainerConnector() const { return *connector; }
    GamepadShifter* gamepads() const { return shifter.get(); }
    const std::shared_ptr<VelmoraClient>& profileClient() const { return client; }
    Scheduler& scheduler() const { return *env.scheduler; }

    Phase phase() const { return currentPhase; }
    void setPhase(Phase value);
    const FTPHistory& ftpHistory() const { return ftp; }
    void setFTPHistory(FTPHistory value);
    const RiderDetails& riderDetails() const { return details; }
    // Also brings the zones' maximum heart rate in line, on every write.
    void setRiderDetails(RiderDetails value);
    const std::optional<std::string>& startupMessage() const { return message; }
    void setStartupMessage(std::optional<std::string> value);
    const std::optional<std::string>& checkedAccount() const { return checked; }
    void setCheckedAccount(std::optional<std::string> value);
    bool syncingProfile() const { return syncing; }
    bool isShutDown() const { return shutDown; }
    bool historyWarm() const { return warm; }

    double riderWeightKG() const { return env.riderProfile.weightKGOrDefault(); }
    double shiftDifficulty() const { return env.riderProfile.shiftDifficultyOrDefault(); }
    HillFeel hillFeel() const { return env.riderProfile.hillFeelOrDefault(); }

    // Onboarding with a session whose account has not been checked against the backend yet.
    bool checkingAccount() const;
    // The session's account while it holds no invite state; none otherwise.
    std::optional<std::string> syncableAccount() const;
    // A session exists and the rider's settings hold the TrainingPeaks-connected flag.
    bool expectsTrainingPeaks() const;

    // The account sync's state.
    AccountRowsSync& accountRows() const { return *rows; }
    FriendsStore& friends() const { return *friendsStore; }
    RidePresence& presence() const { return *ridePresence; }
    const std::optional<std::string>& reportedOnboardingTo() const { return reportedTo; }
    // The ready rider, no ride under way, earlier Strava rides on offer and not answered.
    bool asksStravaEarlierRides() const;
    // The ride sync still holds exactly this session (token, user id and e-mail).
    bool sessionUnchanged(const VelmoraSession& session) const;

    // The FTP history with the account: once per account the two histories are brought together
    // (true when the account keeps one on the server and this rider is in step with it); local
    // entries newer than the server's are sent; the server's replaces the local one while nothing
    // local is pending. The migration and the pull log their failures and never fail.
    QCoro::Task<bool> migrateFTPHistory(VelmoraSession session);
    QCoro::Task<> sendFTPEdits(VelmoraSession session);
    QCoro::Task<> pullFTPHistory(VelmoraSession session);
    // A rider whose account is set up skips onboarding: the FTP from the account, onboarding
    // marked complete, the ready phase. Fails with the first request or store failure.
    QCoro::Task<> skipOnboarding(VelmoraProfile profile, bool firstPull, bool ftpOnServer, VelmoraSession session);
    // Moves the older ride-with-others value to its new key (telling the account of a "no"
    // first), then reloads the sharing preferences. Never fails.
    QCoro::Task<> syncRideWithOthers(VelmoraSession session);

    // The rider's settings; each writes at once and leaves what the account must learn pending.
    void saveRiderWeightKG(double kilograms, bool confirmed);
    void saveFTP(int watts);
    void saveRiderDetails(RiderDetails value);
    // Empty clears it; otherwise a whole signed decimal in 100...230, else false and nothing saved.
    bool saveMaxHeartRate(const std::string& text);
    void saveShiftDifficulty(double factor);
    void saveHillFeel(const HillFeel& feel);
    // A connected service's profile applied in import order (FTP, weight, max heart rate, birthday,
    // zones) for the chosen fields; false, changing nothing, while a ride is active or saving. The
    // first failing save is thrown and what was saved before it stays saved.
    bool applyAthlete(const AthleteProfile& athlete, const AthleteProfileFields& fields);
    // The service's value beside the app's for one field, as an integration page lists it:
    // "Intervals.icu 250 W  ·  tarvik 240 W", "TrainingPeaks not set  ·  tarvik 70 kg".
    std::string athleteComparison(AthleteProfileField field, const AthleteProfile& athlete,
                                  RideIntegration kind) const;
    // The weight the rider entered, limited to 35...250; none when never entered or unreadable.
    std::optional<double> enteredRiderWeightKG() const;
    bool betaFeatures() const;
    void setBetaFeatures(bool value);
    // The usage-data consent, kept in the rider's settings and handed to the analytics client.
    bool analyticsEnabled() const;
    void setAnalyticsEnabled(bool value);
    // Onboarding's answers (AppModelOnboarding.cpp).
    // With an FTP on record: the completion mark, the ready phase and the report to the backend.
    void completeOnboarding();
    const std::optional<CatalogWorkout>& firstRide() const { return firstRideWorkout; }
    void setFirstRide(std::optional<CatalogWorkout> value);
    const std::optional<FirstRideExit>& firstRideExit() const { return onboardingExit; }
    void setFirstRideExit(std::optional<FirstRideExit> value);

    // Lifecycle. The bootstrap runs once, started by `make`.
    QCoro::Task<> bootstrap();
    void reload();
    // Before the bootstrap's reload, the rider's details and FTP history as stored, so that a
    // profile pass that comes first (the window's opening starts one) merges into them rather
    // than into nothing. What cannot be read is left to the reload to report.
    void loadStoredProfile();
    void shutdown();
    // Fills the history cache: the newest local rides' traces, then with a session the account's
    // first page and the traces of its newest rides.
    QCoro::Task<> warmHistory();
    static constexpr int warmHistoryCount = 20;
    // Starts one sending pass over every delivery target of kept rides without waiting for it:
    // at launch, on wake and when the network comes back. Nothing after shutdown.
    void retryRideOutbox();
    // A wake or the network coming back: a pass at once unless one such pass began less than
    // outboxNudgeSeconds ago; then the signals until then make one pass at its end. A flapping
    // network so costs a pass per half minute at most.
    void nudgeRideOutbox();
    static constexpr double outboxNudgeSeconds = 30;
    QCoro::Task<> loadConnections();
    // One TrainingPeaks pass: unless `force`, none within 15 minutes of the account's last good
    // one; then the connections (the connected flag follows them), the settings, the backend's
    // copy of the plan into the account (only with planned workouts shown), the calendar pull and
    // the profile pull. Failures are logged and end the pass; an account change ends it quietly.
    QCoro::Task<> syncTrainingPeaks(bool force);
    // The account's scheduled workouts, TrainingPeaks ones included, merged into the calendar;
    // a failure is logged.
    QCoro::Task<> pullTrainingPeaksCalendar();
    static constexpr double trainingPeaksThrottleSeconds = 900;
    static std::string trainingPeaksSyncedKey(const std::string& userID)
    {
        return "trainingpeaks_synced_" + userID + "_v1";
    }
    // The Intervals.icu connection check and profile pull, made on first use.
    IntervalsSync& intervals();
    // Two-way profile sync and the account sync of the account data subsystem; both never fail
    // and do nothing after shutdown.
    QCoro::Task<> syncProfile();
    QCoro::Task<> syncAccount();
    // A completed onboarding the backend was not told of yet is reported for the session's
    // account; a failure keeps it pending for the next attempt. Never fails.
    QCoro::Task<> reportOnboarding();
    // Returns once the signed-in account has been checked, at the latest after `limit` seconds,
    // when the session's account is taken as checked. A cancel through `token` ends the wait
    // without taking the account as checked. Never fails.
    QCoro::Task<> awaitAccountCheck(double limit, CancelToken token = {});

    // Keeps the demo devices only for the store-review account or a launch that asked for them,
    // and never switches them off under a ride that is active or saving. Another account sets
    // them aside; the review account gets them back, reconnected. Never fails.
    void dropDemoDevicesIfNotOffered();
    // The store-review account's address from the build settings; empty for none.
    static std::string reviewAccountEmail();

    // The ride in progress, as the app shell asks things of it: a launch recovery, a return to
    // the foreground, a moment the app may die, a sleep, a wake with the trainer gone, a shift.
    std::optional<std::string> recoverRideAtLaunch();
    void markRideForeground();
    void flushRideAtRiskMoment();
    void pauseRideForSleep();
    void shiftRide(ShiftInput input);
    void reconnectRideTrainer();

signals:
    void phaseChanged();
    void startupMessageChanged();
    void isShutDownChanged();
    void historyWarmChanged();
    void syncingProfileChanged();
    void checkingAccountChanged();
    void ftpHistoryChanged();
    void riderDetailsChanged();
    void riderWeightKGChanged();
    void riderSettingsChanged();
    void betaFeaturesChanged();
    void analyticsEnabledChanged();
    void gamepadsChanged();
    void screenChanged();
    void firstRideChanged();
    void firstRideExitChanged();

private:
    AppModel(AppEnvironment environment, std::shared_ptr<VelmoraClient> profileClient);
    std::unique_ptr<IntervalsSync> intervalsSync;
    void construct();
    // Starts usage analytics with the stored country and the rider's settings as consent store.
    void startAnalytics();
    std::unique_ptr<ActiveRideController> makeRideController();
    void startSocial();
    void setHistoryWarm(bool value);
    // Re-reads the properties derived from several inputs and notifies those that changed.
    void noteDerivedChange();
    void setGamepads(std::unique_ptr<GamepadShifter> value);
    void setSyncingProfile(bool value);
    // Runs a store step while telling the views of the weight, shift difficulty and hill feel.
    void storeRiderSetting(const std::function<void()>& step);
    // The weight store step: not finite 75, else 35...250, as decimal text.
    void storeRiderWeight(double kilograms);
    // The steps of a profile pass after its guards, and its closing steps.
    QCoro::Task<> runProfilePass(VelmoraSession session);
    QCoro::Task<> closeProfilePass(VelmoraSession session, bool ftpOnServer);

    QString phaseName() const;
    QString startupMessageText() const { return message ? QString::fromStdString(*message) : QString(); }
    void setStartupMessageText(const QString& text);
    int ftpEntryCount() const { return static_cast<int>(ftp.entries.size()); }
    bool hasGamepads() const { return shifter != nullptr; }
    VelmoraRideSync* velmoraSyncObject() const { return env.velmoraSync.get(); }
    FriendsStore* friendsStoreObject() const { return friendsStore.get(); }
    QString screenContent() const;
    bool showsSignIn() const;
    bool needsAccount() const;

    AppEnvironment env;
    std::shared_ptr<VelmoraClient> client;
    std::unique_ptr<ActiveRideController> ride;
    std::unique_ptr<SocialRide> socialRide;
    std::unique_ptr<RideSocial> social;
    std::unique_ptr<TrainerConnector> connector;
    std::unique_ptr<GamepadShifter> shifter;
    std::unique_ptr<AccountRowsSync> rows;
    std::shared_ptr<FriendsStore> friendsStore;
    std::shared_ptr<RidePresence> ridePresence;
    std::optional<std::string> reportedTo;

    Phase currentPhase = Phase::loading;
    FTPHistory ftp = FTPHistory::empty;
    RiderDetails details;
    bool syncing = false;
    std::optional<std::string> checked;
    std::optional<std::string> message;
    bool shutDown = false;
    bool warm = false;
    bool lastCheckingAccount = false;
    std::optional<AppScreen> lastScreen;
    std::optional<CatalogWorkout> firstRideWorkout;
    std::optional<FirstRideExit> onboardingExit;

    // The last pass a wake or the network started (continuous seconds) and the one waiting.
    std::optional<double> outboxNudgedAt;
    ScheduledWork outboxNudge;

    // The bootstrap starts at the next turn so the model is complete before it runs.
    ScheduledWork bootstrapStart;
    std::optional<TaskHandle<>> bootstrapTask;
};

} // namespace tarvik
