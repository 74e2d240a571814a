#pragma once

#include "account/AthleteProfileField.h"
#include "foundation/CancelToken.h"
#include "foundation/qt/TaskHandle.h"
#include "integrations/IntegrationSettings.h"
#include "integrations/IntegrationState.h"
#include "integrations/intervals/LocalIntervalsIcuRepository.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

class AccountIntegrationModel;
class BrowserAuthenticating;
class IntervalsUploader;
class VelmoraClient;
class VelmoraRideSync;

// The Intervals.icu connection on the settings and integrations pages: connects through the
// service's web sign-in or a pasted personal API key, disconnects, and keeps the rider's choices
// (planned workouts, automatic upload, activity import, profile fields) both in the rider's
// settings and in the account's settings of the service. Planned workouts and automatic upload
// change on screen at once and go back when the account refuses them; the import choice shows
// only once the account took it. Every failure lands in the one `error` the pages show. Main
// thread only; the tasks it starts run to their end.
class IntegrationsViewModel : public QObject {
    Q_OBJECT

public:
    IntegrationsViewModel(LocalIntervalsIcuRepository intervals, std::shared_ptr<IntervalsUploader> uploader, VelmoraRideSync* sync,
                          std::shared_ptr<VelmoraClient> client, std::shared_ptr<BrowserAuthenticating> authenticator,
                          QObject* parent = nullptr);
    ~IntegrationsViewModel() override;

    bool connected() const { return isConnected; }
    bool showWorkouts() const { return shows; }
    bool autoUpload() const { return uploads; }
    const AthleteProfileFields& profileSync() const { return fields; }
    const std::optional<bool>& importActivities() const { return imports; }
    bool signedOut() const { return isSignedOut; }
    // The account model's: a browser connect, an API-key connect or a disconnect runs.
    bool connecting() const;
    const std::optional<std::string>& error() const;
    void setError(std::optional<std::string> value);
    // None without a session object or a snapshot; else Intervals.icu's state in it.
    std::optional<IntegrationState> intervalsState() const;
    AccountIntegrationModel& account() const { return *accountModel; }
    // The browser sign-in; none where only a personal API key connects.
    const std::shared_ptr<BrowserAuthenticating>& authenticator() const { return browser; }
    // The upload queue whose rides the Intervals.icu page lists; none without a ride history.
    const std::shared_ptr<IntervalsUploader>& ridesUploader() const { return uploader; }

    // Takes the local choices at once (a store that cannot be read shows its failure), then
    // refreshes the connection in the background; the handle of that refresh.
    TaskHandle<> load();
    // The account's connections and, while Intervals.icu is connected, its settings of it; a
    // failed refresh or settings read changes nothing and shows nothing.
    QCoro::Task<> loadConnections();
    // The web sign-in; signed out, it asks to sign in to tarvik first. Either connect whose
    // `token` is cancelled while it waits ends there quietly, taking nothing from its answer.
    QCoro::Task<> connectWithIntervals(CancelToken token = {});
    // Connects with a personal API key (trimmed; an empty one is refused without a request).
    // Nothing while another connect or the disconnect runs.
    QCoro::Task<> save(std::string key, CancelToken token = {});
    // Removes the connection (one already gone counts as removed), then reloads.
    TaskHandle<> disconnect();
    TaskHandle<> setShowWorkouts(bool on);
    // Turned on and saved, the waiting uploads are sent.
    TaskHandle<> setAutoUpload(bool on);
    // Only while signed in; shown once the account has it.
    TaskHandle<> setImportActivities(bool on);
    // Adds or removes one profile field, kept once saved; throws the failure (no error text).
    QCoro::Task<> setSyncsProfile(AthleteProfileField field, bool on);

signals:
    void changed();

private:
    void apply(const IntegrationSettings& settings);
    // Signed out: a success without a request, the choice being kept locally only.
    QCoro::Task<> saveSettings(Json body);
    QCoro::Task<> loadIntervalsSettings(VelmoraSession session);
    QCoro::Task<> reloadAfterConnect();
    TaskHandle<> keep(TaskHandle<> task);
    TaskHandle<> retryUploads();
    TaskHandle<> setFlag(bool on, bool IntegrationsViewModel::*field, const char* settingsKey, const char* localKey,
                         bool retriesUploads);
    template<typename T>
    void assign(T& field, T value)
    {
        if (field == value)
            return;
        field = std::move(value);
        emit changed();
    }

    LocalIntervalsIcuRepository intervals;
    std::shared_ptr<IntervalsUploader> uploader;
    QPointer<VelmoraRideSync> sync;
    std::shared_ptr<VelmoraClient> client;
    std::shared_ptr<BrowserAuthenticating> browser;
    bool isConnected = false;
    bool shows = true;
    bool uploads = true;
    AthleteProfileFields fields;
    std::optional<bool> imports;
    AccountIntegrationModel* accountModel;
    bool isSignedOut = false;
    // Counts connection refreshes: only the latest one's answer is written.
    std::uint64_t connectionsTicket = 0;
    std::vector<TaskHandle<>> running;
};

} // namespace tarvik
