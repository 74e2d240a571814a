#pragma once

#include "devices/bluetooth/BluetoothService.h"
#include "foundation/Data.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tarvik {

// What a Bluetooth transport reports to the link that owns it, in platform-neutral terms: a
// device is its upper-case UUID string, services and characteristics are canonical UUID
// strings. Main thread only; the transport calls these from its own events, never from inside
// one of its operations.
class BluetoothTransportOwner {
public:
    virtual ~BluetoothTransportOwner() = default;

    // The radio is on (again); a scan asked for earlier is running.
    virtual void radioOn() = 0;
    // The radio left the on state; `message` is the text the rider reads.
    virtual void radioOff(const std::string& message) = 0;
    // The platform handed back a connection to the rider's active trainer.
    virtual void restore(const std::string& id) = 0;

    // A scan began: the list of discovered devices starts empty.
    virtual void scanStarted() = 0;
    // An advertisement or a signal-strength reading; `services` are the advertised services in
    // lower case (none for a signal-strength reading), `rssi` the platform's number.
    virtual void seen(const std::string& id, const std::string& name, const std::set<std::string>& services, int rssi) = 0;
    // Something the device told about itself before it connected (advertised manufacturer data
    // as hex, advertised services).
    virtual void note(const std::string& id, const std::string& key, const std::string& value) = 0;

    virtual void connected(const std::string& id) = 0;
    virtual void connectFailed(const std::string& id, const std::optional<std::string>& reason) = 0;
    virtual void disconnected(const std::string& id, const std::optional<std::string>& reason) = 0;

    // Service and characteristic discovery finished.
    virtual void discovered(const std::string& id, const std::vector<BluetoothService>& services) = 0;
    // Discovery of the services (`service` absent) or of one service's characteristics failed.
    // True ends the device's discovery; false goes on as if that service had no problem.
    virtual bool discoveryFailed(const std::string& id, const std::optional<std::string>& service) = 0;
    // Notifications or indications were switched on (ok) or refused.
    virtual void subscribed(const std::string& id, const std::string& characteristic, bool ok) = 0;
    // A notification, indication or read result; no value when the platform reported an error.
    virtual void received(const std::string& id, const std::string& characteristic, const std::optional<Data>& value) = 0;
    // The answer to a write with response; `error` is the platform's text.
    virtual void written(const std::string& id, const std::string& characteristic, const std::optional<std::string>& error) = 0;
};

} // namespace tarvik
