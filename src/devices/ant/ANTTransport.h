#pragma once

#include "foundation/Data.h"

#include <functional>
#include <span>
#include <string>

namespace tarvik {

// What a stick transport reports to its owner, always on the owner's thread.
struct ANTTransportEvent {
    enum class Kind { attached, received, failed, detached };

    Kind kind = Kind::detached;
    std::string text; // attached: the stick's product name; failed: user-readable reason
    Data bytes;       // received: one chunk as read from the stick

    static ANTTransportEvent attached(std::string name) { return {Kind::attached, std::move(name), {}}; }
    static ANTTransportEvent received(Data bytes) { return {Kind::received, {}, std::move(bytes)}; }
    static ANTTransportEvent failed(std::string text) { return {Kind::failed, std::move(text), {}}; }
    static ANTTransportEvent detached() { return {Kind::detached, {}, {}}; }

    bool operator==(const ANTTransportEvent&) const = default;
};

// The byte link to one ANT USB stick. The node sets onEvent once and then drives start, stop
// and send; the transport never calls onEvent from inside send().
class ANTTransport {
public:
    using EventHandler = std::function<void(const ANTTransportEvent&)>;

    virtual ~ANTTransport() = default;

    EventHandler onEvent;

    // Begin looking for a stick and open it when found.
    virtual void start() = 0;
    // Close the stick and stop looking.
    virtual void stop() = 0;
    // Write one frame; failures are not reported (the node's time-outs notice a silent stick).
    virtual void send(std::span<const std::uint8_t> bytes) = 0;
};

} // namespace tarvik
