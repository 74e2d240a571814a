#pragma once

#include "devices/ant/ANTDeviceID.h"
#include "devices/ant/ANTFrameParser.h"
#include "devices/ant/ANTMessage.h"
#include "devices/ant/ANTPage.h"
#include "devices/ant/ANTTransport.h"
#include "foundation/Scheduler.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// The stick has a member named emit, which Qt's keyword macro would swallow in a unit that
// includes Qt first (a precompiled header does).
#pragma push_macro("emit")
#undef emit

namespace tarvik {

// A stick in software, for tests and previews without hardware: it parses the frames it is sent
// and answers as an ANT USB stick does (start-up message, capabilities, channel responses, close
// events, acknowledged-transfer events), and its open channels pair with devices of a scripted
// table, whose pages it broadcasts with extended data. Every answer reaches the owner through
// the scheduler's next turn, never inside send(). Switches make it silent, refuse the key, or
// pull it out.
class VirtualANTStick final : public ANTTransport {
public:
    struct Device {
        ANTDeviceID id;
        ANTPage page {};
        std::optional<int> rssi = -60; // sent as extended data; none sends only the channel id
        bool sendsDeviceID = true;     // extended channel id in every broadcast
    };

    struct Channel {
        ANTDeviceID wanted;
        std::uint16_t period = 0;
        std::uint8_t frequency = 0;
        std::vector<ANTDeviceID> excluded;
        bool open = false;
        std::optional<ANTDeviceID> paired;
    };

    explicit VirtualANTStick(Scheduler& scheduler, std::string name = "ANT USB-m Stick");

    // Script.
    bool present = true;      // start() finds the stick
    bool silent = false;      // answers nothing at all
    bool answersReset = true; // sends the start-up message after a reset
    std::uint8_t channelCount = 8;
    std::uint8_t keyResponse = 0;           // response code to the network key
    int failingAcks = 0;                    // the next this many acknowledged sends fail (event 6)
    std::optional<std::string> openFailure; // start() reports failed with this text
    std::vector<Device> devices;

    // What it saw.
    std::vector<ANTMessage> sent;      // every message written to it, in order
    std::vector<ANTPage> acknowledged; // pages of acknowledged data messages
    std::map<std::uint8_t, Channel> channels;
    int starts = 0;
    int stops = 0;

    void start() override;
    void stop() override;
    void send(std::span<const std::uint8_t> bytes) override;

    // Every open channel pairs with the first matching device and broadcasts its current page.
    void broadcast();
    // Sends a channel event as the stick would ([channel, 1, code]).
    void channelEvent(std::uint8_t channel, std::uint8_t code);
    // Pulls the stick: the owner hears detached; a later plug() attaches it again.
    void unplug();
    void plug();
    // Hands raw bytes to the owner as one received chunk.
    void deliver(Data bytes);

    // Ids of the messages sent, for compact expectations.
    std::vector<std::uint8_t> sentIDs() const;
    std::optional<std::uint8_t> channelOf(const ANTDeviceID& device) const;

private:
    void answer(const ANTMessage& message);
    void reply(std::uint8_t id, Data payload);
    void emit(ANTTransportEvent event);
    bool matches(const Channel& channel, const Device& device) const;

    Scheduler& scheduler;
    std::string productName;
    ANTFrameParser parser;
    bool attached = false;
};

} // namespace tarvik

#pragma pop_macro("emit")
