#pragma once

#include "devices/ANTPlusStatus.h"
#include "foundation/Scheduler.h"
#include "devices/ant/ANTDataMessage.h"
#include "devices/ant/ANTDeviceID.h"
#include "devices/ant/ANTFrameParser.h"
#include "devices/ant/ANTMessage.h"
#include "devices/ant/ANTTransport.h"
#include "foundation/Data.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace tarvik {

// Drives one ANT USB stick through a byte transport: brings it up (reset, capabilities, network
// key, extended data), runs a strictly sequential command queue with 2 s time-outs, opens and
// closes receive channels and sends acknowledged pages. Its single owner (the ANT+ trainer
// service) hears state changes, data, channel events, channel ids and freed channels.
// Main thread only; the transport delivers its events there.
class ANTNode {
    friend struct ANTNodeInternals;

public:
    // The node's states are the ANT+ status cases one to one.
    using State = ANTPlusStatus;

    static constexpr double commandTimeoutSeconds = 2.0;
    static constexpr std::uint8_t rfFrequency = 57;

    struct Awaits {
        enum class Kind { message,
                          response,
                          closed };
        Kind kind = Kind::response;
        std::uint8_t id = 0; // message only

        static Awaits message(std::uint8_t id) { return {Kind::message, id}; }
        static Awaits response() { return {Kind::response, 0}; }
        static Awaits closed() { return {Kind::closed, 0}; }
    };

    struct Command {
        ANTMessage message;
        Awaits awaits;
        // The response code (0 for success or a matched message), nothing when it timed out.
        std::function<void(std::optional<std::uint8_t>)> done;
    };

    struct ChannelConfig {
        ANTDeviceID id;                    // device number 0 and transmission type 0 are wildcards
        std::uint16_t period = 0;          // 1/32768 s
        std::vector<ANTDeviceID> excluded; // only the first four are used
    };

    // A key of any length but 8 counts as none. Installs itself as the transport's handler but
    // does not start it.
    ANTNode(std::shared_ptr<ANTTransport> transport, std::optional<Data> networkKey, Scheduler& scheduler);
    ~ANTNode();
    ANTNode(const ANTNode&) = delete;
    ANTNode& operator=(const ANTNode&) = delete;

    std::function<void(const State&)> onState;
    std::function<void(const ANTDataMessage&)> onData;
    std::function<void(std::uint8_t channel, std::uint8_t event)> onChannelEvent;
    std::function<void(std::uint8_t channel, const ANTDeviceID&)> onChannelID;
    std::function<void(std::uint8_t channel)> onChannelFreed;

    // The lowest free channel, with its open sequence queued; nothing unless ready with a free one.
    std::optional<std::uint8_t> open(const ChannelConfig& config);
    // Queues close and unassign of a busy channel; onChannelFreed follows the unassign.
    void close(std::uint8_t channel);
    // Writes an acknowledged data frame at once, outside the queue; only for an 8-byte page.
    void sendAcknowledged(std::uint8_t channel, std::span<const std::uint8_t> page);
    // Asks the stick for the id of the device paired on `channel`; onChannelID answers.
    void requestChannelID(std::uint8_t channel);
    // Runs the start-up sequence again (retry after a failure).
    void initialise();

    // The transport's event handler.
    void handle(const ANTTransportEvent& event);

    ANTTransport& transport() { return *link; }
    const State& state() const { return current; }
    const std::optional<std::string>& stickName() const { return name; }
    const std::optional<Data>& networkKey() const { return key; }
    int maxChannels() const { return channelCount; }
    const std::set<std::uint8_t>& busy() const { return assigned; }

private:
    void setState(State next);
    void clear();
    void enqueue(ANTMessage message, Awaits awaits, std::function<void(std::optional<std::uint8_t>)> done = {});
    void sendNext();
    void finish(std::optional<std::uint8_t> code);
    void timedOut(int generation);
    void receive(const ANTMessage& message);

    std::shared_ptr<ANTTransport> link;
    std::optional<Data> key;
    Scheduler& scheduler;
    ANTFrameParser parser;
    State current = State::noStick();
    std::optional<std::string> name;
    int channelCount = 8;
    std::set<std::uint8_t> assigned;
    std::deque<Command> queue;
    std::optional<Command> inFlight;
    ScheduledWork timeout;
    int generation = 0;
    // Callbacks given to the transport and the scheduler hold this weakly.
    std::shared_ptr<ANTNode*> self;
};

} // namespace tarvik
