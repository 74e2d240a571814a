#pragma once

#include "foundation/CancelToken.h"
#include "integrations/StravaEarlierRides.h"

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <string>

namespace tarvik {

class AccountIntegrationModel;
class BrowserAuthenticating;
class Clock;
class KeyValueStore;
class VelmoraClient;
class VelmoraRideSync;

// The Strava page's model: the account's Strava connection (through its own account model) and
// the two Strava settings the backend keeps for the account, automatic upload and the ride
// description. A change shows at once and goes back to what it replaced when the backend
// refuses it. It remembers for three days, in the install's standard settings, that Strava
// refused a new connection because it was full. Main thread only.
class StravaSettingsViewModel : public QObject {
    Q_OBJECT

public:
    // The pause between two reads of the earlier rides while the page follows them.
    static constexpr double followInterval = 10;

    // `defaults` is the install's standard settings store (shared by every rider), `clock` tells
    // when a capacity refusal happened.
    StravaSettingsViewModel(VelmoraRideSync* sync, std::shared_ptr<BrowserAuthenticating> authenticator,
                            std::shared_ptr<VelmoraClient> client, std::shared_ptr<KeyValueStore> defaults,
                            std::shared_ptr<const Clock> clock, QObject* parent = nullptr);
    ~StravaSettingsViewModel() override;

    VelmoraRideSync* sync() const;
    const std::shared_ptr<VelmoraClient>& client() const { return backend; }
    AccountIntegrationModel& account() const { return *accountModel; }
    const std::optional<bool>& autoUpload() const { return uploads; }
    const std::optional<bool>& rideDescription() const { return description; }
    bool capacityFull() const { return full; }
    // The earlier rides worth showing: only while Strava is connected and some are left to send
    // or waiting at Strava.
    std::optional<StravaEarlierRides> earlierRides() const;
    // The account model's error, except Strava's own capacity refusal while the page shows the
    // capacity note in its place.
    std::optional<std::string> shownError() const;
    const std::optional<std::string>& error() const;
    void setError(std::optional<std::string> value);

    // The connection and, while connected, the settings and the earlier rides. Without a session,
    // or when the connection cannot be read, the settings keep what they showed.
    QCoro::Task<> load();
    // The browser connection; a cancelled `token` gives it up (the page was left) and connects
    // nothing, even when the service's answer still comes back.
    QCoro::Task<> connect(CancelToken token = {});
    QCoro::Task<> disconnect();
    QCoro::Task<> setAutoUpload(bool on);
    QCoro::Task<> setRideDescription(bool on);

signals:
    void changed();

private:
    void assign(std::optional<bool>& field, std::optional<bool> value);
    void setFull(bool value);
    QCoro::Task<> change(bool on, bool uploadSetting);

    QPointer<VelmoraRideSync> session;
    std::shared_ptr<VelmoraClient> backend;
    std::shared_ptr<KeyValueStore> defaults;
    AccountIntegrationModel* accountModel;
    std::optional<bool> uploads;
    std::optional<bool> description;
    bool full = false;
};

} // namespace tarvik
