#pragma once

#include "account/sync/VelmoraRideSync.h"
#include "foundation/Date.h"
#include "foundation/KeyValueStore.h"
#include "foundation/qt/TaskHandle.h"
#include "ride/page/qt/ConnectedAppRowContent.h"
#include "ride/recording/outbox/RideUploadCoordinating.h"
#include "integrations/StravaCapacity.h"
#include "integrations/VelmoraIntegrationExport.h"

#include "ride/page/qt/RideConnectedRow.h"
#include "ride/page/qt/RideSentToApp.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class VelmoraClient;

// The connected apps of one finished ride: which service rows it shows (Strava or its manual
// upload, Intervals.icu, TrainingPeaks) with their states and actions, and the short "Sent to" summary. The
// rows follow the account sync as it changes; an action's failure stays under its row until the
// next action of that row. Links open through the opener it is given, and only https ones.
// Main thread only.
class RideConnectedApps : public QObject {
    Q_OBJECT
    // [{identifier, assetName, name, status ("done", "working", "idle", "failed"), statusText,
    //   spinner, action: {title, symbol, identifier} or {}, error}], in the order they stand.
    Q_PROPERTY(QList<tarvik::RideConnectedRow> rows READ rows NOTIFY changed)
    // [{integration, name, assetName, label, done}] of the services the ride went to.
    Q_PROPERTY(QList<tarvik::RideSentToApp> sentTo READ sentTo NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)

public:
    struct Services {
        std::shared_ptr<VelmoraRideSync> sync;
        std::shared_ptr<RideUploadCoordinating> intervals;
        // The backend a ride's export to TrainingPeaks is read from; none: no TrainingPeaks row.
        std::shared_ptr<VelmoraClient> client;
        // Where Strava's full mark is kept; none: never full.
        std::shared_ptr<KeyValueStore> defaults;
        std::function<Date()> now = [] { return Date::systemNow(); };
        // Opens a web address in the browser; handed https addresses only.
        std::function<void(const std::string& url)> openURL;
        // Shows a written file in the desktop's file manager.
        std::function<void(const std::string& path)> revealFile;
        // Strava's manual upload page.
        std::string stravaUploadPage = StravaCapacity::uploadPage();
    };

    RideConnectedApps(Services services, std::string rideID, bool isSimulation, bool awaitingSave,
                      QObject* parent = nullptr);

    const std::string& rideID() const { return ride; }
    bool isSimulation() const { return simulation; }
    // The ride was marked real (or the page reloaded it otherwise): every row reads the new flag.
    void setSimulation(bool isSimulation);
    std::vector<ConnectedAppRowContent> rowContents() const;
    QList<RideConnectedRow> rows() const;
    QList<RideSentToApp> sentTo() const;
    bool isEmpty() const { return rowContents().empty(); }

    // Runs the action of the row's button by its identifier ("ride.strava.upload", ...).
    Q_INVOKABLE void perform(const QString& identifier);
    // What a shown row does once: brings Strava's export state up to date (not for a
    // simulation or a ride awaiting saving) and Intervals.icu's (not while awaiting saving);
    // failures are not shown.
    Q_INVOKABLE void appear();
    // What the "Sent to" strip does when it shows: asks where the ride stands at TrainingPeaks
    // and at Intervals.icu, which no state the app keeps across launches tells.
    Q_INVOKABLE void appearInStrip();
    // The manual upload: the file name proposed for the ride, "" with the failure under the row
    // when the ride cannot be read; then the write to the chosen path, which on success shows the
    // file and opens Strava's upload page.
    Q_INVOKABLE QString manualUploadName();
    Q_INVOKABLE void manualUploadTo(const QString& path);

    // Opens `url` when it is an https address; false otherwise.
    static bool openSafely(const std::function<void(const std::string&)>& opener, const std::string& url);

signals:
    void changed();

private:
    Services services;
    std::string ride;
    bool simulation = false;
    bool awaiting = false;
    std::map<std::string, std::string> errors; // by row identifier
    std::optional<TaskHandle<>> appearTask;
    std::optional<TaskHandle<>> trainingPeaksTask;
    std::optional<TaskHandle<>> intervalsTask; // asked once for this page of the ride
    // The ride's export to TrainingPeaks as the account last told it; none until it has.
    std::optional<VelmoraIntegrationExport> trainingPeaksExport;
    std::optional<std::string> trainingPeaksAskedFor; // the account's activity last asked about
    bool trainingPeaksAsking = false;

    std::optional<std::string> errorOf(const std::string& row) const;
    void setError(const std::string& row, std::optional<std::string> error);
    void sendToStrava();
    void checkStrava();
    void uploadToIntervals();
    // TrainingPeaks takes the account's rides while it is connected; its row shows then, or once
    // the ride is on its calendar.
    bool showsTrainingPeaks() const;
    void refreshTrainingPeaks();
    void reconcileIntervals();
    std::optional<CompletedRide> loadRide();
};

} // namespace tarvik
