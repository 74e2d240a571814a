#pragma once

#include "devices/ant/ANTTransport.h"
#include "foundation/ScheduledWork.h"
#include "foundation/Scheduler.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace tarvik {

// The ANT USB stick over libusb-1.0 (vendor 0x0FCF, product 0x1008 or 0x1009). start() opens a
// stick already present or reports detached, and hotplug notifications open a stick plugged in
// later and notice one pulled out; where libusb has no hotplug support, a look at the device
// list every `pollSeconds` does the same. One 64-byte bulk read is kept in flight; libusb's events are
// handled on a worker thread and every completion is posted to the scheduler's thread, tagged
// with the generation of the stick it belongs to, so a completion of a stick closed in between is
// dropped. All fields and every event to onEvent live on the scheduler's (owner) thread.
class ANTUSBStickTransport final : public ANTTransport {
public:
    static constexpr std::uint16_t vendorID = 0x0FCF;
    static constexpr std::uint16_t productIDs[2] = {0x1008, 0x1009};
    static constexpr double configureDelaySeconds = 1.5;
    static constexpr double pollSeconds = 2.0;
    static constexpr const char* openFailureText =
        "Could not open the ANT+ stick. Quit other apps that use it, such as Garmin Express or Zwift, then plug it back in.";
    static constexpr const char* usbUnavailableText = "USB devices cannot be used here, so no ANT+ stick can be found.";

    // How sticks arriving later are found: hotplug notifications where libusb has them (polling
    // otherwise), or always by polling.
    enum class Discovery { hotplug, polling };

    // Touches no hardware; `owner` must outlive the transport and runs every event.
    explicit ANTUSBStickTransport(Scheduler& owner, Discovery discovery = Discovery::hotplug);
    ~ANTUSBStickTransport() override;
    ANTUSBStickTransport(const ANTUSBStickTransport&) = delete;
    ANTUSBStickTransport& operator=(const ANTUSBStickTransport&) = delete;

    void start() override;
    void stop() override;
    void send(std::span<const std::uint8_t> bytes) override;

    static bool isStick(std::uint16_t vendor, std::uint16_t product);

    bool isOpen() const;

    struct Core; // shared with the worker thread and posted completions

private:
    Scheduler& owner;
    std::shared_ptr<Core> core;
    std::vector<ScheduledWork> delayed;
};

} // namespace tarvik
