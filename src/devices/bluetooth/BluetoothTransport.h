#pragma once

#include "devices/DeviceType.h"
#include "devices/bluetooth/BluetoothCharacteristic.h"
#include "devices/bluetooth/BluetoothTransportOwner.h"
#include "devices/bluetooth/ZwiftController.h"
#include "foundation/Data.h"

#include <optional>
#include <set>
#include <string>

namespace tarvik {

// The only way to the platform's Bluetooth central: scanning, connecting, GATT discovery, reads,
// writes and subscriptions. Everything it finds or hears goes to its owner as a
// BluetoothTransportOwner event, later, never inside the call that caused it. Ids are device
// UUID strings accepted in any letter case; an id that is not a UUID matches no device. Read,
// subscribe and write do nothing for a characteristic the device does not have. Main thread only.
class BluetoothTransport {
public:
    virtual ~BluetoothTransport() = default;

    // The receiver of every event; events are dropped while there is none. The owner clears it
    // before it goes away.
    void setOwner(BluetoothTransportOwner* next) { owner = next; }

    virtual bool supportsFECOverBLE() const { return true; }

    // Asks for a scan: begins it when the radio is on, or when it comes on. Throws
    // TrainerServiceError bluetoothDenied or bluetoothUnavailable when the radio cannot be used;
    // the request stays, so the scan still begins if the radio becomes usable.
    virtual void startScan() = 0;
    virtual void stopScan() = 0;

    // Whether a device can be found for the id.
    virtual bool knows(const std::string& id) = 0;
    // Connects the device, or sets it up again when it is connected already.
    virtual void open(const std::string& id, DeviceType role) = 0;
    // Connects a known device again while the radio is on.
    virtual void reconnect(const std::string& id) = 0;
    virtual void close(const std::string& id) = 0;
    // Connecting or connected.
    virtual bool isLinked(const std::string& id) const = 0;
    virtual std::set<std::string> connectedIDs() const = 0;
    virtual std::optional<std::string> name(const std::string& id) const = 0;
    // The controller model recognised from the device's advertised manufacturer data.
    virtual std::optional<ZwiftController::Model> zwiftModel(const std::string& id) const = 0;

    virtual void read(const BluetoothCharacteristic& characteristic, const std::string& id) = 0;
    virtual void subscribe(const BluetoothCharacteristic& characteristic, const std::string& id) = 0;
    virtual void write(const Data& bytes, const BluetoothCharacteristic& characteristic, const std::string& id,
                       bool withResponse) = 0;

protected:
    BluetoothTransport() = default;
    BluetoothTransport(const BluetoothTransport&) = delete;
    BluetoothTransport& operator=(const BluetoothTransport&) = delete;

    BluetoothTransportOwner* owner = nullptr;
};

} // namespace tarvik
