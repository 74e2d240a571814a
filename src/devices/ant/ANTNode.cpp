/*
 * Drives an ANT stick over a transport: brings it up, opens and closes channels, and passes
 * received data to callbacks. Commands go through a queue with one in flight at a time; `receive`
 * or a timeout ends the current one through `finish`, which runs its completion and sends the
 * next. Attaching a stick starts `initialise`, and channels can be used once the state is ready.
 * `clear` drops all pending work and raises `generation`, by which late timers and completions
 * notice that their work is gone.
 */
#include "devices/ant/ANTNode.h"

#include <algorithm>

namespace tarvik {

namespace {

constexpr const char* keyRefusedText = "The ANT+ stick did not accept the ANT+ network key.";
constexpr const char* notRespondingText = "The ANT+ stick is not responding. Unplug it and plug it back in.";

// In the second payload byte of a channel response this value marks an event; otherwise that byte
// is the id of the command being answered.
constexpr std::uint8_t channelEventID = 0x01;
constexpr std::uint8_t eventChannelClosed = 7;
// Also passed to onChannelEvent by `receive` when the stick refuses acknowledged data.
constexpr std::uint8_t eventTransferFailed = 6;

ANTMessage message(std::uint8_t id, Data payload)
{
    return ANTMessage {id, std::move(payload)};
}

} // namespace

ANTNode::ANTNode(std::shared_ptr<ANTTransport> transport, std::optional<Data> networkKey, Scheduler& scheduler)
    : link(std::move(transport)), scheduler(scheduler), self(std::make_shared<ANTNode*>(this))
{
    // A key of any length but 8 is dropped, and the node then reports needsKey when a stick is
    // attached.
    if (networkKey && networkKey->size() == 8)
        key = std::move(networkKey);
    // Callbacks hold a weak reference to `self`, not a bare `this`. Once the node is destroyed the
    // lock fails and a late event or timer does nothing.
    std::weak_ptr<ANTNode*> weak = self;
    link->onEvent = [weak](const ANTTransportEvent& event) {
        if (const auto node = weak.lock())
            (*node)->handle(event);
    };
}

ANTNode::~ANTNode()
{
    timeout.cancel();
    link->onEvent = nullptr;
}

void ANTNode::handle(const ANTTransportEvent& event)
{
    switch (event.kind) {
    case ANTTransportEvent::Kind::attached:
        name = event.text;
        if (key) {
            initialise();
        } else {
            clear();
            setState(State::needsKey());
        }
        break;
    case ANTTransportEvent::Kind::received:
        // The messages are returned in a vector of their own, so a handler that ends in `clear`
        // may empty the parser's buffer while this loop runs.
        for (const auto& received : parser.append(event.bytes))
            receive(received);
        break;
    case ANTTransportEvent::Kind::failed:
        clear();
        setState(State::failed(event.text));
        break;
    case ANTTransportEvent::Kind::detached:
        name.reset();
        clear();
        setState(State::noStick());
        break;
    }
}

void ANTNode::setState(State next)
{
    if (next == current)
        return;
    // Stored before the callback runs, so a listener told of ready can call `open` straight away.
    current = std::move(next);
    if (onState)
        onState(current);
}

// Forgets queue, channels and partial input without running any completion: dropped commands get
// no answer and onChannelFreed is not called for the lost channels.
void ANTNode::clear()
{
    ++generation;
    queue.clear();
    inFlight.reset();
    timeout.cancel();
    assigned.clear();
    parser.buffer.clear();
}

// Queues reset, capabilities request, network key and library configuration, in that order. The
// first two wait for a message and are passed over when it does not come; the last two wait for a
// response, and silence there ends in the failed state.
void ANTNode::initialise()
{
    clear();
    setState(State::starting());
    enqueue(message(ANTMessage::resetSystem, {0x00}), Awaits::message(ANTMessage::startup));
    enqueue(message(ANTMessage::requestMessage, {0x00, ANTMessage::capabilities}), Awaits::message(ANTMessage::capabilities));
    Data keyPayload {0x00};
    if (key)
        keyPayload.insert(keyPayload.end(), key->begin(), key->end());
    enqueue(message(ANTMessage::setNetworkKey, keyPayload), Awaits::response(), [this](std::optional<std::uint8_t> code) {
        // Clearing also drops the library configuration still queued behind this command, so its
        // completion cannot turn the refused start into ready.
        if (!code || *code != 0) {
            clear();
            setState(State::failed(keyRefusedText));
        }
    });
    // Extended data: channel id and RSSI with every received data message.
    enqueue(message(ANTMessage::libraryConfiguration, {0x00, 0xC0}), Awaits::response(), [this](std::optional<std::uint8_t>) {
        // The response code is not looked at: an answer to the last command is enough to become
        // ready.
        if (current.kind == State::Kind::starting)
            setState(State::ready());
    });
}

void ANTNode::enqueue(ANTMessage command, Awaits awaits, std::function<void(std::optional<std::uint8_t>)> done)
{
    queue.push_back(Command {std::move(command), awaits, std::move(done)});
    sendNext();
}

void ANTNode::sendNext()
{
    // Called after every enqueue and every finish; it does nothing while a command is unanswered,
    // which keeps replies matched to one command.
    if (inFlight || queue.empty())
        return;
    inFlight = std::move(queue.front());
    queue.pop_front();
    std::weak_ptr<ANTNode*> weak = self;
    // The timer remembers the generation it was set under. It and `inFlight` are set up before the
    // send, so a reply arriving during the send already finds its command.
    const int scheduledUnder = generation;
    timeout = scheduler.after(commandTimeoutSeconds, [weak, scheduledUnder] {
        if (const auto node = weak.lock())
            (*node)->timedOut(scheduledUnder);
    });
    // A message over 255 bytes cannot come from here; the frame is built from fixed-size payloads.
    link->send(inFlight->message.bytes());
}

void ANTNode::finish(std::optional<std::uint8_t> code)
{
    if (!inFlight)
        return;
    // The completion is moved out and `inFlight` emptied before it is called, because it may
    // enqueue commands or clear the node. A command enqueued there can then set the queue going at
    // once.
    auto done = std::move(inFlight->done);
    inFlight.reset();
    timeout.cancel();
    const int before = generation;
    if (done)
        done(code);
    // A completion that cleared the node (refused key) has already dropped the queue.
    if (generation == before)
        sendNext();
}

// A response that never comes is fatal while starting, but in the ready state it restarts the
// stick from the reset, which forgets all assigned channels. A missing message or close event is
// tolerated: the completion gets nullopt and the queue moves on.
void ANTNode::timedOut(int scheduledUnder)
{
    if (scheduledUnder != generation || !inFlight)
        return;
    switch (inFlight->awaits.kind) {
    case Awaits::Kind::response:
        if (current.kind == State::Kind::starting) {
            clear();
            setState(State::failed(notRespondingText));
        } else {
            initialise();
        }
        break;
    case Awaits::Kind::message:
    case Awaits::Kind::closed:
        finish(std::nullopt);
        break;
    }
}

// Returns the channel number as soon as the commands are queued, before the stick has answered any
// of them. Gives nullopt when the node is not ready or all channels are taken.
std::optional<std::uint8_t> ANTNode::open(const ChannelConfig& config)
{
    if (current.kind != State::Kind::ready)
        return std::nullopt;
    std::optional<std::uint8_t> chosen;
    // Takes the lowest free number: with 0 and 2 assigned, the result is 1. The upper bound comes
    // from the stick's capabilities.
    for (int c = 0; c < channelCount; ++c) {
        if (!assigned.contains(static_cast<std::uint8_t>(c))) {
            chosen = static_cast<std::uint8_t>(c);
            break;
        }
    }
    if (!chosen)
        return std::nullopt;
    const std::uint8_t c = *chosen;
    assigned.insert(c);
    const auto number = config.id.deviceNumber;
    enqueue(message(ANTMessage::assignChannel, {c, 0x00, 0x00}), Awaits::response());
    // The device number goes out low byte first: 4660 = 0x1234 is sent as 0x34, 0x12.
    enqueue(message(ANTMessage::channelID,
                    {c, static_cast<std::uint8_t>(number & 0xFF), static_cast<std::uint8_t>(number >> 8),
                     config.id.deviceType, config.id.transmissionType}),
            Awaits::response());
    enqueue(message(ANTMessage::channelPeriod,
                    {c, static_cast<std::uint8_t>(config.period & 0xFF), static_cast<std::uint8_t>(config.period >> 8)}),
            Awaits::response());
    enqueue(message(ANTMessage::channelRFFrequency, {c, rfFrequency}), Awaits::response());
    enqueue(message(ANTMessage::searchTimeout, {c, 0x00}), Awaits::response());
    enqueue(message(ANTMessage::lowPrioritySearchTimeout, {c, 0xFF}), Awaits::response());
    if (!config.excluded.empty()) {
        // At most four ids are sent and later ones are ignored: six excluded devices fill entries
        // 0 to 3, and the list is configured with a count of 4.
        const std::size_t used = std::min<std::size_t>(config.excluded.size(), 4);
        for (std::size_t i = 0; i < used; ++i) {
            const auto& id = config.excluded[i];
            enqueue(message(ANTMessage::addChannelIDToList,
                            {c, static_cast<std::uint8_t>(id.deviceNumber & 0xFF),
                             static_cast<std::uint8_t>(id.deviceNumber >> 8), id.deviceType, id.transmissionType,
                             static_cast<std::uint8_t>(i)}),
                    Awaits::response());
        }
        enqueue(message(ANTMessage::configureIDList, {c, static_cast<std::uint8_t>(used), 0x01}), Awaits::response());
    }
    // Queued last, so the stick has answered the settings above before it is told to open.
    enqueue(message(ANTMessage::openChannel, {c}), Awaits::response());
    return c;
}

void ANTNode::close(std::uint8_t channel)
{
    if (current.kind != State::Kind::ready || !assigned.contains(channel))
        return;
    // Unassigning waits until the close event arrives, the stick refuses the close, or the wait
    // times out. The number stays in `assigned` until that second command completes, so `open`
    // cannot hand it out in between.
    enqueue(message(ANTMessage::closeChannel, {channel}), Awaits::closed());
    enqueue(message(ANTMessage::unassignChannel, {channel}), Awaits::response(), [this, channel](std::optional<std::uint8_t>) {
        assigned.erase(channel);
        if (onChannelFreed)
            onChannelFreed(channel);
    });
}

void ANTNode::sendAcknowledged(std::uint8_t channel, std::span<const std::uint8_t> page)
{
    if (current.kind != State::Kind::ready || !assigned.contains(channel) || page.size() != 8)
        return;
    Data payload {channel};
    payload.insert(payload.end(), page.begin(), page.end());
    // Goes straight to the link, past the queue, so it neither waits for a command in flight nor
    // has a timeout. A refusal comes back through `receive`.
    link->send(message(ANTMessage::acknowledgedData, std::move(payload)).bytes());
}

void ANTNode::requestChannelID(std::uint8_t channel)
{
    if (current.kind != State::Kind::ready || !assigned.contains(channel))
        return;
    // The answer reaches the caller through onChannelID; without one the timeout lets the queue
    // continue.
    enqueue(message(ANTMessage::requestMessage, {channel, ANTMessage::channelID}), Awaits::message(ANTMessage::channelID));
}

void ANTNode::receive(const ANTMessage& received)
{
    const auto& p = received.payload;
    const auto awaitsMessage = [this](std::uint8_t id) {
        return inFlight && inFlight->awaits.kind == Awaits::Kind::message && inFlight->awaits.id == id;
    };
    // Commands carry their channel in the first payload byte. Those for the whole stick have 0x00
    // there, so their replies are matched as channel 0.
    const auto inFlightChannel = [this]() -> std::optional<std::uint8_t> {
        if (!inFlight || inFlight->message.payload.empty())
            return std::nullopt;
        return inFlight->message.payload[0];
    };

    switch (received.id) {
    case ANTMessage::channelResponse: {
        if (p.size() < 3)
            return;
        const std::uint8_t c = p[0], m = p[1], k = p[2];
        if (m == channelEventID) {
            // Finishing first means the unassign command is sent before the listener hears of the
            // closed channel.
            if (k == eventChannelClosed && inFlight && inFlight->awaits.kind == Awaits::Kind::closed && inFlightChannel() == c)
                finish(0);
            if (onChannelEvent)
                onChannelEvent(c, k);
            return;
        }
        // Both command id and channel must match, so a reply for another channel cannot complete
        // the current command.
        if (inFlight && inFlight->message.id == m && inFlightChannel() == c) {
            switch (inFlight->awaits.kind) {
            // A plain response does not end a request for a message; that takes the message itself
            // or the timeout.
            case Awaits::Kind::message: break;
            case Awaits::Kind::closed:
                // Code 0 just means the close was accepted, and the wait goes on until the close
                // event. Any other code ends it now.
                if (k != 0)
                    finish(k);
                break;
            case Awaits::Kind::response: finish(k); break;
            }
        } else if (m == ANTMessage::acknowledgedData && k != 0) {
            // Acknowledged data is not queued, so its refusal matches no command in flight and is
            // reported as a failed transfer.
            if (onChannelEvent)
                onChannelEvent(c, eventTransferFailed);
        }
        return;
    }
    case ANTMessage::broadcastData:
    case ANTMessage::acknowledgedData:
    case ANTMessage::burstData:
        if (const auto data = ANTDataMessage::from(received); data && onData)
            onData(*data);
        return;
    case ANTMessage::channelID: {
        if (p.size() < 5)
            return;
        if (awaitsMessage(ANTMessage::channelID) && inFlightChannel() == p[0])
            finish(0);
        // Reported even when nobody asked. The top bit of the type is dropped, so 145 becomes 17,
        // and the number is rebuilt from its two bytes: 0x34 + 256 * 0x12 = 4660.
        if (onChannelID)
            onChannelID(p[0], ANTDeviceID {static_cast<std::uint8_t>(p[3] & 0x7F),
                                           static_cast<std::uint16_t>(p[1] + 256 * p[2]), p[4]});
        return;
    }
    case ANTMessage::capabilities:
        if (p.empty())
            return;
        // A count of 0 is ignored and the previous channel count stays in force.
        if (p[0] != 0)
            channelCount = p[0];
        if (awaitsMessage(ANTMessage::capabilities))
            finish(0);
        return;
    case ANTMessage::startup:
        // A startup message that no reset is waiting for changes nothing.
        if (awaitsMessage(ANTMessage::startup))
            finish(0);
        return;
    default: return;
    }
}

} // namespace tarvik
