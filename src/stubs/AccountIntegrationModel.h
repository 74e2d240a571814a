#pragma once

#include <QObject>

#include <functional>
#include <optional>
#include <string>

namespace tarvik {

// The account side of one connected service (Strava, Intervals.icu): its connection status, a
// connect in progress and the last failure. The least body until the integrations arrive: it
// knows whether the rider has an account session; the backend's list of connections and the
// service's browser connect flow come with the integrations, so `load` finds every service not
// connected and `connect` with a session does nothing, as the real model does without a browser
// authenticator. Main thread only.
class AccountIntegrationModel : public QObject {
    Q_OBJECT

public:
    enum class Status { loading, notConnected, connected, reconnectRequired, velmoraRequired };

    explicit AccountIntegrationModel(std::function<bool()> hasSession, QObject* parent = nullptr)
        : QObject(parent), hasSession(std::move(hasSession))
    {
    }

    Status status() const { return current; }
    bool connecting() const { return busy; }
    const std::optional<std::string>& error() const { return failure; }
    void setError(std::optional<std::string> value)
    {
        if (failure == value)
            return;
        failure = std::move(value);
        emit changed();
    }

    void load()
    {
        set(hasSession() ? Status::notConnected : Status::velmoraRequired);
        setError(std::nullopt);
    }
    void connect()
    {
        if (!hasSession())
            set(Status::velmoraRequired);
        // With a session: no browser connect flow in this build, so nothing happens.
    }

signals:
    void changed();

private:
    void set(Status value)
    {
        if (current == value)
            return;
        current = value;
        emit changed();
    }

    std::function<bool()> hasSession;
    Status current = Status::loading;
    bool busy = false;
    std::optional<std::string> failure;
};

} // namespace tarvik
