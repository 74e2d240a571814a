#pragma once

#include "account/VelmoraSession.h"
#include "integrations/connect/IntegrationConnecting.h"
#include "integrations/RideIntegration.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class Clock;
class KeyValueStore;

// The account side of one connected service (Strava, Intervals.icu): its connection status, a
// connect in progress and the last failure. The status comes from the account's connections and
// a connect runs the service's browser flow, both through IntegrationConnecting; without one (a
// build with no backend) a connect does nothing. Main thread only.
class AccountIntegrationModel : public QObject {
    Q_OBJECT

public:
    enum class Status { loading, notConnected, connected, reconnectRequired, velmoraRequired };

    // `session` gives the account session of the moment (none while signed out).
    AccountIntegrationModel(RideIntegration kind, std::function<std::optional<VelmoraSession>()> session,
                            std::shared_ptr<IntegrationConnecting> service, QObject* parent = nullptr);

    Status status() const { return current; }
    bool connecting() const { return busy; }
    const std::optional<std::string>& error() const { return failure; }
    void setError(std::optional<std::string> value);

    // Without a session: `velmoraRequired`. Otherwise the status from the account's connection of
    // the service (none: not connected). A refresh whose account changed meanwhile changes
    // nothing; one that fails leaves a known connection as it was and reads anything else (still
    // loading, or the sign-in asked before the session came) as not connected.
    QCoro::Task<> load();
    // Without a session: `velmoraRequired`. Without a connect flow, or while one runs: nothing.
    // Otherwise the flow, then `reload`; giving the browser up ends quietly, any other failure
    // goes to `failed` and its text under the row.
    QCoro::Task<> connect(std::function<QCoro::Task<>()> reload, std::function<void(const std::exception&)> failed = {});

    // Strava's full mark in the install's standard settings: written with the moment a Strava
    // connect is refused as full, removed once Strava is found connected. Without it nothing is
    // remembered; mark failures are dropped (the rider sees the refusal all the same).
    void remembersCapacity(std::shared_ptr<KeyValueStore> defaults, std::shared_ptr<Clock> clock);

    // How the backend's connection states read.
    static Status status(const std::optional<std::string>& state);

signals:
    void changed();

private:
    void set(Status value);
    void setBusy(bool value);

    RideIntegration kind;
    std::function<std::optional<VelmoraSession>()> session;
    std::shared_ptr<IntegrationConnecting> service;
    Status current = Status::loading;
    bool busy = false;
    std::optional<std::string> failure;
    std::shared_ptr<KeyValueStore> capacityDefaults;
    std::shared_ptr<Clock> capacityClock;
};

} // namespace tarvik
