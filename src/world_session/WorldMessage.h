#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarvik {

// One rider of a "hello" list.
struct WorldRiderInfo {
    uint32_t id = 0;
    std::optional<std::string> name;
    std::optional<double> d;
    std::optional<double> v;
    std::optional<double> c;
    std::optional<bool> p;
    std::optional<std::string> country;
    std::optional<double> wkg;
    std::optional<std::string> userId;
    std::optional<bool> rookie;
    std::optional<int64_t> slot;
    std::optional<bool> w;
    bool operator==(const WorldRiderInfo&) const = default;
};

// The event a course session belongs to; times in the relay's clock, milliseconds since 1970.
struct WorldEventInfo {
    std::string id;
    std::string kind;
    double startAt = 0;
    double endAt = 0;
    std::string routeId;
    std::optional<bool> keepTogether;
    bool operator==(const WorldEventInfo&) const = default;
};

enum class WorldMessageType { hello, join, pos, time, event, leave, emote };

// Every inbound relay message, whatever its type; the keys a type does not use stay absent.
struct WorldMessage {
    WorldMessageType t = WorldMessageType::hello;
    std::optional<uint32_t> from;
    std::optional<std::string> e;
    std::optional<int64_t> proto;
    std::optional<uint32_t> you;
    std::optional<std::vector<WorldRiderInfo>> riders;
    std::optional<uint32_t> id;
    std::optional<std::string> name;
    std::optional<double> d;
    std::optional<double> v;
    std::optional<double> c;
    std::optional<bool> p;
    std::optional<std::string> country;
    std::optional<double> wkg;
    std::optional<std::string> userId;
    std::optional<bool> rookie;
    std::optional<double> now;
    std::optional<WorldEventInfo> event;
    std::optional<int64_t> slot;
    std::optional<double> at;
    std::optional<bool> w;
    std::optional<double> st;
    std::optional<bool> cancelled;
    bool operator==(const WorldMessage&) const = default;
};

// The strict reader of relay frames. Everything on the socket is outside input: a frame that is
// too large, not JSON, not an object, of an unknown type, or with any listed key of the wrong
// type (a fraction or an out-of-range value for an integer, a non-finite number), or a record
// missing a required key, is refused whole. Bounds keep a hostile relay from costing memory:
// riders past `maxRiders` are checked but not kept, texts longer than `maxText` bytes and nesting
// deeper than `maxDepth` refuse the frame.
struct WorldMessageDecoder {
    static constexpr std::size_t maxFrameBytes = 1 << 20;
    static constexpr std::size_t maxRiders = 1000;
    static constexpr std::size_t maxText = 1024;
    static constexpr int maxDepth = 32;

    struct Result {
        std::optional<WorldMessage> message;
        // Why the frame was refused ("" when decoded): a fixed text, safe to log.
        const char* refusal = "";
    };
    static Result decode(std::string_view text);
};

} // namespace tarvik
