#pragma once

// Qt first: moc reads the standard headers only after Qt's own.
#include <QObject>

#include "integrations/StravaEarlierRide.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

class VelmoraClient;
class VelmoraRideSync;

// The choice of earlier rides to send to Strava: the list from the backend, the rides the rider
// switched off (every listed ride is chosen until then) and the send through the account's answer.
// Nothing of the choice is stored; a new picker chooses every ride. Main thread only; `changed`
// only on a real change.
class StravaEarlierRidesPicker : public QObject {
    Q_OBJECT

public:
    StravaEarlierRidesPicker(std::shared_ptr<VelmoraRideSync> sync, std::shared_ptr<VelmoraClient> client,
                             QObject* parent = nullptr);

    // None until the first successful load; empty when the backend has none.
    const std::optional<std::vector<StravaEarlierRide>>& rides() const { return list; }
    const std::optional<std::string>& loadError() const { return failure; }
    const std::set<std::string>& off() const { return switchedOff; }
    bool sending() const { return busy; }

    // Without a session: nothing. A failure keeps a list loaded before and says so.
    QCoro::Task<> load();
    void set(const StravaEarlierRide& ride, bool on);
    // The listed rides not switched off, in list order.
    std::vector<std::string> chosen() const;
    // "Upload" before a list, else "Upload %lld rides" with the chosen count.
    std::string uploadTitle() const;
    // The upload button: nothing is being sent and at least one ride is chosen.
    bool canUpload() const { return !busy && !chosen().empty(); }
    // Sends the choice of this moment; a failure reaches the caller, `sending` is reset either way.
    QCoro::Task<> upload();

signals:
    void changed();

private:
    void setList(std::optional<std::vector<StravaEarlierRide>> value);
    void setFailure(std::optional<std::string> value);
    void setBusy(bool value);

    std::shared_ptr<VelmoraRideSync> sync;
    std::shared_ptr<VelmoraClient> client;
    std::optional<std::vector<StravaEarlierRide>> list;
    std::optional<std::string> failure;
    std::set<std::string> switchedOff;
    bool busy = false;
};

} // namespace tarvik
