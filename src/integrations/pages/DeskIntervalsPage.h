#pragma once

// Qt first: moc cannot read the standard library's <chrono> that Date.h brings unless Qt's
// headers came before it.
#include <QObject>
#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include "account/AthleteProfile.h"
#include "account/AthleteProfileField.h"
#include "foundation/CancelToken.h"
#include "foundation/Date.h"
#include "integrations/PlannedWorkout.h"
#include "integrations/intervals/IntegrationsViewModel.h"
#include "integrations/pages/DeskPlannedWorkoutRow.h"
#include "integrations/pages/DeskProfileSyncRow.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

class AppModel;

// The Intervals.icu page beyond its connection: the athlete profile Intervals.icu holds, the
// planned workouts of a window of one, two or four weeks, the profile pull with its status line
// and the texts of the connect card. The connection and the rider's choices belong to the
// integrations model it borrows. Main thread only; every property notifies through `changed`.
class DeskIntervalsPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool syncing READ syncing NOTIFY changed)
    Q_PROPERTY(QString profileError READ profileErrorText NOTIFY changed)
    Q_PROPERTY(bool plannedLoaded READ plannedLoaded NOTIFY changed)
    Q_PROPERTY(QList<tarvik::DeskPlannedWorkoutRow> plannedRows READ plannedRows NOTIFY changed)
    Q_PROPERTY(bool plannedSyncing READ plannedSyncing NOTIFY changed)
    Q_PROPERTY(QString plannedError READ plannedErrorText NOTIFY changed)
    Q_PROPERTY(QString plannedSynced READ plannedSynced NOTIFY changed)
    Q_PROPERTY(int plannedDays READ plannedDays NOTIFY changed)
    Q_PROPERTY(QString plannedEyebrow READ plannedEyebrow NOTIFY changed)
    Q_PROPERTY(QString plannedEmpty READ plannedEmpty NOTIFY changed)
    Q_PROPERTY(bool canPull READ canPull NOTIFY changed)
    Q_PROPERTY(QString profileStatus READ profileStatusText NOTIFY changed)
    Q_PROPERTY(QList<tarvik::DeskProfileSyncRow> profileRows READ profileRows NOTIFY changed)
    Q_PROPERTY(QString connectTitle READ connectTitle NOTIFY changed)
    Q_PROPERTY(QString connectNote READ connectNote NOTIFY changed)
    Q_PROPERTY(QString signInButton READ signInButtonText NOTIFY changed)
    Q_PROPERTY(QString keyButton READ keyButtonText NOTIFY changed)
    // The connection model's, for the view.
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(bool connecting READ connecting NOTIFY changed)
    Q_PROPERTY(bool showWorkouts READ showWorkouts NOTIFY changed)
    Q_PROPERTY(bool autoUpload READ autoUpload NOTIFY changed)
    // -1 while the account has not told it, else 0 or 1.
    Q_PROPERTY(int importActivities READ importActivities NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(bool browserSignIn READ browserSignIn NOTIFY changed)
    Q_PROPERTY(bool hasUploader READ hasUploader NOTIFY changed)
    Q_PROPERTY(QString uploadsNote READ uploadsNote NOTIFY changed)
    // "Connected", "Reconnect required" or "Not connected": the settings section's status row.
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)
    // The upload queue's retry and its last problem.
    Q_PROPERTY(bool uploadsRetrying READ uploadsRetrying NOTIFY changed)
    Q_PROPERTY(QString uploadsError READ uploadsError NOTIFY changed)
    // What the last retry the rider asked for left: how many rides still wait; empty before one.
    Q_PROPERTY(QString retryOutcome READ retryOutcome NOTIFY changed)

public:
    enum class Tab { rides, planned, profile };
    struct ConnectCard {
        std::string title;
        std::string note;
    };
    static constexpr int defaultPlannedDays = 7;

    DeskIntervalsPage(IntegrationsViewModel* model, std::shared_ptr<AppModel> app, QObject* parent = nullptr);

    // "Rides", "Planned workouts", "Profile and health".
    static std::string title(Tab tab);
    static std::vector<Tab> tabs();
    // 7 "1 week", 14 "2 weeks", 28 "4 weeks".
    static std::vector<std::pair<int, std::string>> plannedRanges();

    const std::optional<AthleteProfile>& athlete() const { return athleteProfile; }
    bool syncing() const { return pulling; }
    const std::optional<std::string>& profileError() const { return profileFailure; }
    const std::optional<std::vector<PlannedWorkout>>& planned() const { return plannedWorkouts; }
    bool plannedSyncing() const { return readingPlanned; }
    const std::optional<Date>& plannedAt() const { return plannedRead; }
    const std::optional<std::string>& plannedError() const { return plannedFailure; }
    int plannedDays() const { return days; }
    // Takes effect at the next planned read.
    void setPlannedDays(int value);
    IntegrationsViewModel* model() const { return integrations; }
    const std::shared_ptr<AppModel>& appModel() const { return app; }

    // While connected, the profile and the planned workouts side by side; ends with both.
    QCoro::Task<> loadRemote();
    QCoro::Task<> loadAthlete();
    // Nothing while planned workouts are hidden or a read runs.
    QCoro::Task<> loadPlanned();
    // The chosen fields from Intervals.icu into the rider's profile now.
    QCoro::Task<> pull();
    // Switches one field's sync; switched on, pulls at once.
    QCoro::Task<> setSync(AthleteProfileField field, bool on);
    // What the page shows once the rider pressed "Disconnect", before the backend answers.
    Q_INVOKABLE void clearRemote();

    bool canPull() const;
    std::string profileStatus() const;
    std::string comparison(AthleteProfileField field) const;
    ConnectCard connectCard() const;
    std::string signInButton() const;
    std::string keyButton() const;
    bool canSave(const std::string& key) const;

    // The page's actions, each a task that runs to its end.
    Q_INVOKABLE void startLoadRemote();
    Q_INVOKABLE void startLoadPlanned();
    Q_INVOKABLE void choosePlannedDays(int value);
    Q_INVOKABLE void startPull();
    Q_INVOKABLE void startSetSync(int fieldIndex, bool on);
    Q_INVOKABLE bool canSaveKey(const QString& key) const { return canSave(key.toStdString()); }
    // The page's load: the connection model's local choices and remote refresh, then the reads.
    Q_INVOKABLE void startLoad();
    // `startLoad` once the events queued now are handled: after a connect or disconnect, so
    // that the change has settled.
    Q_INVOKABLE void startLoadLater();
    Q_INVOKABLE void startBrowserConnect();
    // Emits keyAccepted once the key connected the service.
    Q_INVOKABLE void startKeyConnect(const QString& key);
    // The page holds its connect (by browser or key) and cancels it when it goes away.
    Q_INVOKABLE void cancelConnect();
    Q_INVOKABLE void startDisconnect();
    Q_INVOKABLE void chooseAutoUpload(bool on);
    Q_INVOKABLE void chooseShowWorkouts(bool on);
    Q_INVOKABLE void chooseImportActivities(bool on);
    Q_INVOKABLE void retryPendingUploads();

    bool connected() const;
    bool connecting() const;
    bool showWorkouts() const;
    bool autoUpload() const;
    int importActivities() const;
    QString errorText() const;
    bool browserSignIn() const;
    bool hasUploader() const;
    QString uploadsNote() const;
    QString statusText() const;
    bool signedIn() const;
    bool uploadsRetrying() const;
    QString uploadsError() const;
    QString retryOutcome() const { return QString::fromStdString(retryNote); }

    // For the view.
    QString profileErrorText() const;
    bool plannedLoaded() const { return plannedWorkouts.has_value(); }
    QList<DeskPlannedWorkoutRow> plannedRows() const;
    QString plannedErrorText() const;
    // "Synced yesterday"; empty without a successful read.
    QString plannedSynced() const;
    QString plannedEyebrow() const;
    QString plannedEmpty() const;
    QString profileStatusText() const { return QString::fromStdString(profileStatus()); }
    // One entry per profile field: title, comparison line and whether it syncs.
    QList<DeskProfileSyncRow> profileRows() const;
    QString connectTitle() const { return QString::fromStdString(connectCard().title); }
    QString connectNote() const { return QString::fromStdString(connectCard().note); }
    QString signInButtonText() const { return QString::fromStdString(signInButton()); }
    QString keyButtonText() const { return QString::fromStdString(keyButton()); }

signals:
    void changed();
    void keyAccepted();

private:
    CancelToken newConnect();

    template<typename T>
    void assign(T& field, T value)
    {
        if (field == value)
            return;
        field = std::move(value);
        emit changed();
    }
    bool riding() const;
    Date now() const;

    std::optional<CancelSource> connectCancel;
    std::optional<AthleteProfile> athleteProfile;
    bool pulling = false;
    std::optional<std::string> profileFailure;
    std::string retryNote;
    std::optional<std::vector<PlannedWorkout>> plannedWorkouts;
    bool readingPlanned = false;
    std::optional<Date> plannedRead;
    std::optional<std::string> plannedFailure;
    int days = defaultPlannedDays;
    QPointer<IntegrationsViewModel> integrations;
    std::shared_ptr<AppModel> app;
};

} // namespace tarvik
