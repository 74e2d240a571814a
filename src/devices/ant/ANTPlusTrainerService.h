#pragma once

#include "foundation/Scheduler.h"
#include "devices/CrankCadenceTracker.h"
#include "devices/SensorMerger.h"
#include "devices/TrainerService.h"
#include "devices/ant/ANTDeviceID.h"
#include "devices/ant/ANTDeviceInfoLog.h"
#include "devices/ant/ANTNode.h"
#include "devices/ant/ANTPlusProfile.h"
#include "devices/ant/FECControl.h"
#include "foundation/Bundle.h"
#include "foundation/CurrentValuePublisher.h"
#include "foundation/PassthroughPublisher.h"
#include "foundation/SilentPublisher.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace tarvik {

// The ANT+ side of the trainer services, over one ANTNode. Every device the app asked for gets a
// channel of its own first; the remaining channels each scan for one profile, close once they
// have identified a device and reopen with it excluded, so each profile's scan walks through the
// devices in range. Connects one FE-C trainer (15 s connect time-out, 1 s watchdog, 5 s silence
// drops it) and extra heart-rate, power and cadence sensors, merges their pages into samples and
// drives the trainer through FECControl. Main thread only.
class ANTPlusTrainerService final : public TrainerService {
    friend struct ANTPlusTrainerServiceInternals;

public:
    // Support-log lines by area ("bluetooth", "trainer").
    using Log = std::function<void(std::string_view area, const std::string& line)>;
    // Usage events with their properties, sent only when the rider allows analytics.
    using Analytics = std::function<void(const std::string& event, const std::map<std::string, std::string>& properties)>;

    struct ChannelUse {
        enum class Kind { device,
                          scan };
        Kind kind = Kind::device;
        ANTDeviceID id;                                            // device
        ANTPlusProfile profile = ANTPlusProfile::fitnessEquipment; // scan

        static ChannelUse device(ANTDeviceID id) { return {Kind::device, id, {}}; }
        static ChannelUse scan(ANTPlusProfile profile) { return {Kind::scan, {}, profile}; }
        bool operator==(const ChannelUse& other) const;
    };

    static constexpr double connectTimeoutSeconds = 15.0;
    static constexpr double watchdogSeconds = 1.0;
    static constexpr double silenceSeconds = 5.0;
    static constexpr double transferTimeoutSeconds = 2.0;
    // Devices kept in the discovered list; past it the device identified longest ago that was not
    // asked for gives way, so a crowded room or a stream of bogus ids cannot grow it without end.
    static constexpr std::size_t maxFound = 64;

    // Builds the node over `transport` and starts the transport.
    ANTPlusTrainerService(std::shared_ptr<ANTTransport> transport, std::optional<Data> networkKey, Scheduler& scheduler,
                          std::function<Date()> now, Log log = {}, Analytics analytics = {});
    ~ANTPlusTrainerService() override;

    // The key in the bundle value "ANTPlusNetworkKey", if it is a valid one.
    static std::optional<Data> bundledNetworkKey(const Bundle& bundle = Bundle::main());
    // Sixteen hex digits, anything else between them ignored; any other count gives none.
    static std::optional<Data> networkKey(std::string_view text);

    Publisher<std::vector<DiscoveredDevice>>& discovered() override { return discoveredSubject; }
    Publisher<TrainerConnection>& connection() override { return connectionSubject; }
    Publisher<TrainerSample>& samples() override { return sampleSubject; }
    TrainerConnection connectionState() const override { return connectionSubject.value(); }
    std::optional<std::string> connectedTrainerID() const override;
    std::optional<std::string> connectionError() const override { return failure; }

    void startScan() override;
    void stopScan() override;
    void connect(const std::string& id) override;
    void connectExtra(const std::string& id, DeviceType role) override;
    void disconnectExtra(const std::string& id, DeviceType role) override;
    void disconnect() override {}

    void setErgTarget(int watts) override;
    void setSimulation(double grade) override;
    void pauseTraining() override;
    void resumeTraining() override;
    void endTraining() override;

    Publisher<ShiftInput>& shiftInputs() override { return noShifts; }
    Publisher<ANTPlusStatus>* antPlusStatus() override { return &statusSubject; }
    void configureRider(double weightKG, double bikeWeightKG) override;

    const ANTDeviceInfoLog& infoLog() const { return info; }
    const ANTNode& antNode() const { return node; }

private:
    // Discovery and channels.
    void nodeChanged(const ANTNode::State& state);
    void received(const ANTDataMessage& message);
    void channelIDReceived(std::uint8_t channel, const ANTDeviceID& id);
    void channelFreed(std::uint8_t channel);
    void identified(std::uint8_t channel, const ANTDeviceID& id, std::optional<int> rssi);
    void reconcile();
    void close(std::uint8_t channel);
    std::optional<std::uint8_t> channel(const ANTDeviceID& id) const;
    void remember(const ANTDeviceID& id, std::optional<int> rssi);
    void publishDiscovered();
    bool nodeReady() const;
    int freeChannels() const;

    // Connection, samples and control.
    void channelEvent(std::uint8_t channel, std::uint8_t event);
    void handle(const ANTPage& page, const ANTDeviceID& id);
    void publish(const SensorReading& reading, SensorSource source);
    void trainerHeard();
    void trainerDropped();
    void failTrainer(const std::string& text, const std::string& code);
    void dropTrainer();
    void armWatchdog(const ANTDeviceID& id);
    void transmit(const std::optional<ANTPage>& page);
    void requireConnected() const;
    FECControl freshControl() const;
    void note(std::string_view area, const std::string& line) const;

    std::shared_ptr<ANTTransport> transport;
    Scheduler& scheduler;
    std::function<Date()> now;
    Log log;
    Analytics analytics;
    ANTNode node;

    CurrentValuePublisher<ANTPlusStatus> statusSubject {ANTPlusStatus::noStick()};
    CurrentValuePublisher<std::vector<DiscoveredDevice>> discoveredSubject;
    CurrentValuePublisher<TrainerConnection> connectionSubject {TrainerConnection::disconnected};
    PassthroughPublisher<TrainerSample> sampleSubject;
    SilentPublisher<ShiftInput> noShifts;

    std::map<ANTDeviceID, std::set<DeviceType>> wanted;
    std::map<std::uint8_t, ChannelUse> channels;
    std::set<std::uint8_t> closing;
    bool scanning = false;
    std::map<ANTDeviceID, DiscoveredDevice> found;
    std::map<ANTDeviceID, std::uint64_t> foundOrder; // when each found device was last identified
    std::uint64_t foundSequence = 0;
    std::set<std::uint8_t> askedID;
    std::optional<ANTDeviceID> trainerID;
    FECControl control;
    SensorMerger merger;
    std::map<ANTDeviceID, CrankCadenceTracker> cranks;
    std::map<ANTDeviceID, std::uint8_t> powerEvents;
    std::map<ANTDeviceID, Date> lastHeard;
    ScheduledWork connectTimer;
    ScheduledWork watchdog;
    ScheduledWork transferTimer;
    std::optional<FECControl::Rider> rider;
    std::optional<std::string> failure;
    ANTDeviceInfoLog info;
    // Time-outs hold the service weakly through this.
    std::shared_ptr<ANTPlusTrainerService*> self;
};

} // namespace tarvik
