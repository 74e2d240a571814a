#pragma once

#include "devices/bluetooth/BluetoothTransport.h"
#include "foundation/Scheduler.h"

#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QLowEnergyCharacteristic>
#include <QObject>
#include <QPointer>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

class QBluetoothDeviceDiscoveryAgent;
class QLowEnergyController;
class QLowEnergyService;
class QLowEnergyDescriptor;

namespace tarvik {

// The Bluetooth transport over QtBluetooth, which speaks to BlueZ. BlueZ names a device by its
// address; the link expects a UUID, so each address maps to a stable name-based UUID (version 5)
// and back. Devices BlueZ already knows (bonded or seen before) are found by id without a scan
// by asking BlueZ over D-Bus for its device objects. Manufacturer data that Qt splits by company
// is put back into its raw form (company id little-endian, then the payload). BlueZ offers no
// state restoration and no signal-strength reads of connected devices, so neither is done.
// Main thread only; every owner event is delivered at a later turn of the event loop.
class QtBluetoothTransport final : public QObject, public BluetoothTransport {
public:
    using Log = std::function<void(std::string_view area, const std::string& line)>;

    // Peripherals remembered at most; the longest unseen ones that are not linked go first, so
    // devices that rotate their random address do not grow the tables without end.
    static constexpr std::size_t maximumPeripherals = 128;
    // The least time between a failed connection attempt and the next.
    static constexpr qint64 retryMilliseconds = 2000;

    // `scheduler` times the retry after a failed connection attempt; it outlives the transport.
    explicit QtBluetoothTransport(Scheduler& scheduler, Log log = {}, QObject* parent = nullptr);
    ~QtBluetoothTransport() override;

    // The UUID that stands for a Bluetooth address ("AA:BB:CC:DD:EE:FF"), upper case.
    static std::string deviceID(const QBluetoothAddress& address);
    // Company id little-endian, then the payload, for every company entry in id order.
    static Data manufacturerBytes(const QBluetoothDeviceInfo& info);

    void startScan() override;
    void stopScan() override;
    bool knows(const std::string& id) override;
    void open(const std::string& id, DeviceType role) override;
    void reconnect(const std::string& id) override;
    void close(const std::string& id) override;
    bool isLinked(const std::string& id) const override;
    std::set<std::string> connectedIDs() const override;
    std::optional<std::string> name(const std::string& id) const override;
    std::optional<ZwiftController::Model> zwiftModel(const std::string& id) const override;
    void read(const BluetoothCharacteristic& characteristic, const std::string& id) override;
    void subscribe(const BluetoothCharacteristic& characteristic, const std::string& id) override;
    void write(const Data& bytes, const BluetoothCharacteristic& characteristic, const std::string& id,
               bool withResponse) override;

private:
    struct Operation {
        enum class Kind { read,
                          write,
                          subscribe };
        Kind kind;
        std::string characteristic;
    };
    struct Service {
        QPointer<QLowEnergyService> service;
        std::string uuid;
        std::deque<Operation> operations; // answers owed, in the order they were asked
    };
    struct Peripheral {
        QBluetoothDeviceInfo info;
        QPointer<QLowEnergyController> controller;
        std::vector<Service> services; // in the platform's order
        std::set<std::string> pending; // services whose details are still being discovered
        std::set<std::string> advertised;
        std::optional<ZwiftController::Model> model;
        std::optional<std::string> failure; // error text of the last controller error
        std::optional<double> failedAt;     // continuous seconds of the last failed connection attempt
        ScheduledWork retry;                // the next attempt, when it had to wait
        bool connected = false;
        bool discovering = false;
        std::uint64_t lastSeen = 0;
    };

    void later(std::function<void(BluetoothTransportOwner&)> event);
    void note(const std::string& line) const;
    bool radioOn() const;
    void radioChanged(QBluetoothLocalDevice::HostMode mode);
    void beginScan();
    void advertised(const QBluetoothDeviceInfo& info);
    Peripheral& remember(const QBluetoothDeviceInfo& info);
    void bound();
    Peripheral* find(const std::string& id);
    const Peripheral* find(const std::string& id) const;
    bool retrieve(const std::string& id);
    void connectNow(const std::string& id);
    void discoverServices(const std::string& id);
    void servicesFound(const std::string& id);
    void serviceState(const std::string& id, const std::string& uuid);
    void serviceError(const std::string& id, const std::string& uuid, int error);
    void deliver(const std::string& id);
    void forgetLink(Peripheral& p);
    Service* service(const std::string& id, const std::string& uuid);
    struct Resolved {
        std::string id; // upper case
        Service* service;
        QLowEnergyCharacteristic characteristic;
    };
    std::optional<Resolved> resolve(const std::string& id, const BluetoothCharacteristic& characteristic);
    void answered(const std::string& id, const std::string& service, Operation::Kind kind, const std::string& characteristic,
                  std::optional<Data> value, std::optional<std::string> error);

    Scheduler& scheduler;
    Log log;
    std::unique_ptr<QBluetoothLocalDevice> local;
    QPointer<QBluetoothDeviceDiscoveryAgent> agent;
    bool wantsScan = false;
    std::map<std::string, Peripheral> peripherals;
    std::uint64_t seenCounter = 0;
};

} // namespace tarvik
