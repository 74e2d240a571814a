#pragma once

#include "devices/bluetooth/BluetoothTransport.h"
#include "foundation/Scheduler.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace tarvik {

// A Bluetooth central in memory, for tests and for runs without a radio: scripted peripherals
// with their GATT layouts and values, a radio that can be switched, and responders that answer
// writes with notifications (control point acknowledgements and refusals, vendor control
// echoes, controller handshake replies). Events reach the owner at the scheduler's next turn,
// in the order they arose.
class FakeBluetoothTransport final : public BluetoothTransport {
public:
    enum class Radio { unknown,
                       on,
                       off,
                       unauthorized,
                       unsupported };

    struct Write {
        std::string id;
        std::string characteristic;
        Data bytes;
        bool withResponse = false;
        bool operator==(const Write&) const = default;
    };

    // How a peripheral answers one write: the write's result (with response only) and the
    // notifications it sends afterwards, by characteristic.
    struct Reply {
        std::optional<std::string> writeError;
        std::vector<std::pair<std::string, Data>> notifications;
    };
    using Responder = std::function<Reply(const Write& write)>;

    struct Peripheral {
        std::string id; // upper-case UUID
        std::optional<std::string> name;
        std::set<std::string> advertisedServices;
        std::vector<BluetoothService> services;
        std::map<std::string, Data> values; // what reads of a characteristic give
        std::optional<ZwiftController::Model> model;
        bool answersConnect = true;                // false: the connection attempt never ends
        std::optional<std::string> refusesConnect; // the platform's failure text
        bool failsServiceDiscovery = false;
        std::set<std::string> failsCharacteristicDiscovery; // service uuids
        std::set<std::string> refusesSubscription;          // characteristic uuids
        Responder responder;
    };

    explicit FakeBluetoothTransport(Scheduler& scheduler, Radio radio = Radio::on);
    ~FakeBluetoothTransport() override;

    // Makes a peripheral known to the radio (found by id lookups and scans).
    void add(Peripheral peripheral);
    Peripheral* peripheral(const std::string& id);

    // Switches the radio, as the platform reports a new state.
    void setRadio(Radio next);
    // The peripheral advertises (while a scan runs) with the given signal strength.
    void advertise(const std::string& id, int rssi);
    // A signal-strength reading of a connected peripheral.
    void readSignal(const std::string& id, int rssi);
    // The peripheral sends a notification or indication.
    void notify(const std::string& id, const std::string& characteristic, std::optional<Data> value);
    // The connection drops with the platform's reason, before any answer still owed arrives.
    void drop(const std::string& id, const std::optional<std::string>& reason);
    // Runs the discovery of a connected peripheral again (services changed).
    void rediscover(const std::string& id);

    bool scanRequested() const { return wantsScan; }
    bool scanning() const { return isScanning; }
    const std::vector<Write>& writes() const { return written; }
    std::vector<Write> writes(const std::string& characteristic) const;
    const std::vector<std::pair<std::string, std::string>>& subscriptions() const { return subscribed; }
    const std::vector<std::pair<std::string, std::string>>& reads() const { return readsAsked; }
    int opens(const std::string& id) const;
    int closes(const std::string& id) const;
    void clearRecords();

    // BluetoothTransport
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

    static constexpr const char* radioText = "Bluetooth is unavailable. Check Bluetooth access in Settings, then try again.";

private:
    enum class Link { none,
                      connecting,
                      connected };

    void later(std::function<void(BluetoothTransportOwner&)> event);
    void connectNow(const std::string& id);
    void discover(const std::string& id);
    void beginScan();
    std::optional<std::string> key(const std::string& id) const;
    bool has(const std::string& id, const BluetoothCharacteristic& characteristic) const;

    Scheduler& scheduler;
    Radio radio;
    bool wantsScan = false;
    bool isScanning = false;
    std::map<std::string, Peripheral> known;
    std::set<std::string> stored; // found by a lookup or a scan since the radio came on
    std::map<std::string, Link> links;
    std::map<std::string, int> generation; // a drop invalidates the events still owed
    std::vector<Write> written;
    std::vector<std::pair<std::string, std::string>> subscribed; // id, characteristic
    std::vector<std::pair<std::string, std::string>> readsAsked;
    std::map<std::string, int> openCount;
    std::map<std::string, int> closeCount;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace tarvik
