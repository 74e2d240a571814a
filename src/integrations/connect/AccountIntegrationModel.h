#pragma once

#include "account/VelmoraIntegrationConnection.h"
#include "integrations/IntegrationState.h"
#include "integrations/RideIntegration.h"

#include "foundation/CancelToken.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class BrowserAuthenticating;
class Clock;
class KeyValueStore;
class VelmoraClient;
class VelmoraRideSync;

// The account side of one service linked through the account backend (Strava, Intervals.icu,
// Discord): its connection status and the backend's record of it, a connect or disconnect in
// progress and the last failure. The status comes from the account session's shared
// integrations snapshot, which this model asks the session to refresh but never writes itself;
// after a connect or disconnect the owner's reload decides the new status. Main thread only.
class AccountIntegrationModel : public QObject {
    Q_OBJECT

public:
    using Status = IntegrationConnectionStatus;

    // Without `sync` the model stays signed out; without `authenticator` a connect does nothing.
    AccountIntegrationModel(RideIntegration kind, VelmoraRideSync* sync, std::shared_ptr<VelmoraClient> client,
                            std::shared_ptr<BrowserAuthenticating> authenticator, QObject* parent = nullptr);

    RideIntegration integration() const { return kind; }
    Status status() const { return current; }
    const std::optional<VelmoraIntegrationConnection>& connection() const { return record; }
    bool connecting() const { return busy; }
    const std::optional<std::string>& error() const { return failure; }
    // The owners show their own settings failures here too.
    void setError(std::optional<std::string> value);
    // For a connect the owner runs itself (an API key), so that it shares the one busy flag.
    void setConnecting(bool value);

    // Refreshes the snapshot and takes the status from it; whether that worked. Without a
    // session: `velmoraRequired` and no request. A cancelled refresh, or one whose account changed
    // meanwhile, changes nothing; another failure shows its text and reads a still-loading status
    // as not connected (a known one stays).
    QCoro::Task<bool> load();
    // Without a session: `velmoraRequired`. Without an authenticator, or while a connect or
    // disconnect runs: nothing. Otherwise the service's browser flow, then `reload`; a cancelled
    // flow ends quietly, any other failure goes to `failed` first and then its text to `error`.
    // A flow whose `token` was cancelled meanwhile ends as a cancelled one, without the reload.
    QCoro::Task<> connect(std::function<QCoro::Task<>()> reload, std::function<void(const std::exception&)> failed = {},
                          CancelToken token = {});
    // Without a session, or while busy: nothing. Otherwise removes the connection (one already
    // gone counts as removed), then `reload`; failures other than a cancellation show their text.
    QCoro::Task<> disconnect(std::function<QCoro::Task<>()> reload);

    // Strava's full mark in the install's standard settings: written with the moment a Strava
    // connect is refused as full, removed once Strava is found connected. Without it nothing is
    // remembered; mark failures are dropped (the rider sees the refusal all the same).
    void remembersCapacity(std::shared_ptr<KeyValueStore> defaults, std::shared_ptr<const Clock> clock);

    // How the backend's connection states read.
    static Status status(const std::optional<std::string>& state);

signals:
    void changed();

private:
    void set(Status value);
    void setBusy(bool value);
    void setConnection(std::optional<VelmoraIntegrationConnection> value);
    std::optional<VelmoraIntegrationConnection> snapshotRecord() const;

    RideIntegration kind;
    QPointer<VelmoraRideSync> sync;
    std::shared_ptr<VelmoraClient> client;
    std::shared_ptr<BrowserAuthenticating> authenticator;
    Status current = Status::loading;
    std::optional<VelmoraIntegrationConnection> record;
    bool busy = false;
    std::optional<std::string> failure;
    std::shared_ptr<KeyValueStore> capacityDefaults;
    std::shared_ptr<const Clock> capacityClock;
};

} // namespace tarvik
