#pragma once

// Qt first: moc cannot read the standard library's <chrono> that Date.h brings unless Qt's
// headers came before it.
#include <QObject>
#include <QString>
#include <qcoro/qcorotask.h>

#include "account/AthleteProfile.h"
#include "account/AthleteProfileField.h"
#include "account/VelmoraSession.h"
#include "foundation/CancelToken.h"
#include "foundation/Date.h"
#include "foundation/JsonFwd.h"
#include "integrations/IntegrationSettings.h"
#include "integrations/IntegrationState.h"
#include "integrations/PlannedWorkout.h"
#include "integrations/VelmoraIntegrationExport.h"
#include "integrations/uploads/DeskRideUpload.h"
#include "integrations/pages/DeskPlannedWorkoutRow.h"
#include "integrations/pages/DeskProfileSyncRow.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

class AppModel;
class BrowserAuthenticating;

// Everything the TrainingPeaks page shows and does: the connection with its account name, the
// settings the account keeps (each change shown once the backend took it), a manual calendar
// sync and the upcoming TrainingPeaks workouts of the rider's calendar, one upload row per ride,
// and the athlete profile with its comparison lines and pull. It keeps nothing on disk. Main
// thread only; every property notifies through `changed`.
class DeskTrainingPeaksPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString status READ statusName NOTIFY changed)
    Q_PROPERTY(QString accountName READ accountNameText NOTIFY changed)
    Q_PROPERTY(bool hasSettings READ hasSettings NOTIFY changed)
    Q_PROPERTY(bool autoUpload READ autoUploadShown NOTIFY changed)
    Q_PROPERTY(bool showPlanned READ showPlannedShown NOTIFY changed)
    Q_PROPERTY(bool connecting READ connecting NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(bool syncing READ syncing NOTIFY changed)
    Q_PROPERTY(QString syncedText READ syncedText NOTIFY changed)
    Q_PROPERTY(QList<tarvik::DeskPlannedWorkoutRow> plannedRows READ plannedRows NOTIFY changed)
    Q_PROPERTY(bool pulling READ pulling NOTIFY changed)
    Q_PROPERTY(bool canPull READ canPull NOTIFY changed)
    Q_PROPERTY(bool canDisconnect READ canDisconnect NOTIFY changed)
    Q_PROPERTY(QString profileStatus READ profileStatusText NOTIFY changed)
    Q_PROPERTY(QList<tarvik::DeskProfileSyncRow> profileRows READ profileRows NOTIFY changed)
    Q_PROPERTY(QString connectTitle READ connectTitle NOTIFY changed)
    Q_PROPERTY(QString connectNote READ connectNote NOTIFY changed)
    Q_PROPERTY(QString connectButton READ connectButton NOTIFY changed)
    Q_PROPERTY(QString uploadsNote READ uploadsNote NOTIFY changed)

public:
    using Status = IntegrationConnectionStatus;
    enum class Tab { workouts, rides, profile };

    // Signed out at creation: `velmoraRequired`; else `loading` until the first load.
    DeskTrainingPeaksPage(std::shared_ptr<AppModel> app, std::shared_ptr<BrowserAuthenticating> authenticator,
                          QObject* parent = nullptr);

    // "Planned workouts", "Rides", "Profile".
    static std::string title(Tab tab);
    static std::vector<Tab> tabs();

    Status status() const { return current; }
    const std::optional<std::string>& accountName() const { return account; }
    const std::optional<IntegrationSettings>& settings() const { return stored; }
    bool connecting() const { return busy; }
    const std::optional<std::string>& error() const { return failure; }
    bool syncing() const { return syncRunning; }
    const std::optional<Date>& syncedAt() const { return synced; }
    const std::vector<PlannedWorkout>& planned() const { return upcoming; }
    const std::optional<AthleteProfile>& athlete() const { return athleteProfile; }
    const std::optional<std::string>& profileError() const { return profileFailure; }
    bool pulling() const { return pullRunning; }
    const std::shared_ptr<AppModel>& appModel() const { return app; }

    // Connection, account name, settings, and while connected the planned list and the profile.
    QCoro::Task<> load();
    // Nothing without a session, an authenticator, or while a connect or disconnect runs.
    QCoro::Task<> connect(CancelToken token = {});
    QCoro::Task<> disconnect();
    bool canDisconnect() const;
    QCoro::Task<> setAutoUpload(bool on);
    QCoro::Task<> setShowPlanned(bool on);
    QCoro::Task<> syncNow();
    // A ride's row from what is in memory; never asks the backend.
    DeskRideUpload upload(const std::string& rideID) const;
    // Re-reads one ride's export state; failures go to the support log only.
    QCoro::Task<> refreshUpload(std::string rideID);
    QCoro::Task<> setSync(AthleteProfileField field, bool on);
    std::string comparison(AthleteProfileField field) const;
    std::string profileStatus() const;
    QCoro::Task<> pull();
    bool canPull() const;

    // The page's actions, each a task that runs to its end (the connect one is the page's to
    // hold: see `startConnect`).
    Q_INVOKABLE void startLoad();
    Q_INVOKABLE void startDisconnect();
    Q_INVOKABLE void startSetAutoUpload(bool on);
    Q_INVOKABLE void startSetShowPlanned(bool on);
    Q_INVOKABLE void startSyncNow();
    Q_INVOKABLE void startSetSync(int fieldIndex, bool on);
    Q_INVOKABLE void startPull();
    // Runs a connect and cancels it when the page goes away (`cancelConnect`).
    Q_INVOKABLE void startConnect();
    Q_INVOKABLE void cancelConnect();

    // For the view.
    QString statusName() const;
    QString accountNameText() const { return account ? QString::fromStdString(*account) : QString(); }
    bool hasSettings() const { return stored.has_value(); }
    // While the settings are unknown: the defaults (uploads and planned workouts on).
    bool autoUploadShown() const { return stored ? stored->autoUpload : true; }
    bool showPlannedShown() const { return stored ? stored->showPlannedWorkouts : true; }
    QString errorText() const { return failure ? QString::fromStdString(*failure) : QString(); }
    // "Synced 5 minutes ago"; empty before a sync in this model.
    QString syncedText() const;
    QList<DeskPlannedWorkoutRow> plannedRows() const;
    QString profileStatusText() const { return QString::fromStdString(profileStatus()); }
    // One row per field TrainingPeaks offers.
    QList<DeskProfileSyncRow> profileRows() const;
    QString connectTitle() const;
    QString connectNote() const;
    QString connectButton() const;
    QString uploadsNote() const;

signals:
    void changed();

private:
    template<typename T>
    void assign(T& field, T value)
    {
        if (field == value)
            return;
        field = std::move(value);
        emit changed();
    }
    QCoro::Task<bool> save(Json body);
    QCoro::Task<> send(std::string rideID);
    void loadPlanned();
    QCoro::Task<> loadAthlete();
    bool riding() const;
    Date now() const;
    // The path of a ride's upload at TrainingPeaks; throws for an activity id `safeID` refuses.
    static QString uploadPath(const std::string& activityID);
    // What a ride's upload is asked with: the rider's session and the ride's activity at the
    // account; none while signed out or before the ride reached the account.
    struct UploadTarget {
        VelmoraSession session;
        std::string activityID;
    };
    std::optional<UploadTarget> uploadTarget(const std::string& rideID) const;

    Status current;
    std::optional<std::string> account;
    std::optional<IntegrationSettings> stored;
    bool busy = false;
    std::optional<std::string> failure;
    bool syncRunning = false;
    std::optional<Date> synced;
    std::vector<PlannedWorkout> upcoming;
    std::optional<AthleteProfile> athleteProfile;
    std::optional<std::string> profileFailure;
    bool pullRunning = false;
    std::map<std::string, VelmoraIntegrationExport> exports;
    std::set<std::string> sending;
    std::shared_ptr<AppModel> app;
    std::shared_ptr<BrowserAuthenticating> authenticator;
    std::optional<CancelSource> connectCancel;
};

} // namespace tarvik
