#pragma once
// What the app and the world child say over their socket: length-prefixed messages (a type and a
// payload length, both 32-bit little-endian, then the payload) and the frame surface they share.
// Either side treats what comes in as outside input: an unknown type, a type the other side never
// sends, a payload over its type's limit or one that does not read to its end exactly is refused
// (MalformedError), and nothing is allocated that bytes already received do not justify.
//
// The surface is a memory file the child makes and passes with `surface`, sealed against
// shrinking and growing (a file the app has mapped that shrank would fault the copy), with the
// seals themselves sealed; the app refuses one that is not. It holds a header whose sequence
// counts writes (odd while one is under way), then the pixels, rows of `stride` bytes. Every write
// is followed by a `frame` message, so the last picture always reaches the app; a copy that saw
// the sequence move under it is dropped and the next message brings the picture again.

#include "VelmoraWorldCourse.h"
#include "VelmoraWorldTypes.h"
#include "foundation/Error.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tarvik {

class WorldChildProtocol {
public:
    enum class Type : uint32_t {
        // App to child.
        start = 1,  // Start, once, first
        inputs = 2, // Inputs
        riders = 3, // the other riders
        names = 4,  // their names: the child reports their screen positions while any are named
        tick = 5,   // draw one tick (queued ticks count once)
        // Child to app.
        surface = 20,   // the surface's size in bytes; its file comes with the message
        frame = 21,     // Frame
        ready = 22,     // the world has drawn its first frames, on the device named (text)
        failure = 23,   // the world cannot draw, with the reason
        positions = 24, // the named riders' screen positions for the last frame
        ticked = 25,    // a tick is done (the ticks queued with it too)
    };
    class MalformedError : public Error {
    public:
        explicit MalformedError(std::string text) : text(std::move(text)) {}
        std::string description() const override { return "world child: " + text; }

    private:
        std::string text;
    };

    // Who sends a message: each side reads only the kinds the other sends, each to its own limit.
    enum class Sender { app, child };

    struct Message {
        Type type = Type::tick;
        std::vector<uint8_t> payload;
    };
    struct Start {
        VelmoraWorldRoute route;
        VelmoraWorldStyle style;
        VelmoraWorldAppearance appearance = VelmoraWorldAppearance::light;
        double coreShare = 0;
        // Scenery, far field, skyline, places: the files' bytes, read by the app.
        std::array<VelmoraWorldCourse::Bytes, 4> course;
        bool operator==(const Start&) const = default;
    };
    struct Inputs {
        uint32_t width = 0, height = 0;
        double viewWidth = 0, viewHeight = 0, viewScale = 1;
        int32_t framesPerSecond = 0, displayFramesPerSecond = 0;
        VelmoraWorldCamera camera = VelmoraWorldCamera::chase;
        VelmoraWorldAppearance appearance = VelmoraWorldAppearance::light;
        VelmoraWorldRideState state;
        bool operator==(const Inputs&) const = default;
    };
    struct Frame {
        uint64_t sequence = 0;
        uint32_t width = 0, height = 0, stride = 0;
        bool operator==(const Frame&) const = default;
    };
    // The surface's header before the pixels: the write sequence, then room to grow.
    static constexpr size_t surfaceHeaderBytes = 64;
    // The largest picture either side accepts, each way; more than any screen the backdrop fills.
    static constexpr uint32_t maximumSide = 8192;
    static constexpr size_t headerBytes = 8;

    // The payload limit of a type by its number when `from` sends it; none for a type `from`
    // never sends.
    static std::optional<size_t> payloadLimit(uint32_t rawType, Sender from);
    // Splits the complete messages `from` sent off the front of `buffer` (what is left is a
    // message still coming in); throws MalformedError for a type `from` does not send or a length
    // over its limit, before any of that payload is awaited.
    static std::vector<Message> take(std::vector<uint8_t>& buffer, Sender from);
    static std::vector<uint8_t> message(Type type, const std::vector<uint8_t>& payload = {});

    static std::vector<uint8_t> encode(const Start& start);
    static std::vector<uint8_t> encode(const Inputs& inputs);
    static std::vector<uint8_t> encode(const std::vector<VelmoraWorldRemoteRider>& riders);
    static std::vector<uint8_t> encode(const std::map<uint32_t, std::string>& names);
    static std::vector<uint8_t> encode(const Frame& frame);
    static std::vector<uint8_t> encode(const std::vector<VelmoraWorldRiderScreenPosition>& positions);
    static std::vector<uint8_t> encodeText(const std::string& text);
    static std::vector<uint8_t> encodeSize(uint64_t bytes);
    // Each throws MalformedError unless the payload reads to its end exactly with sound values.
    static Start decodeStart(const std::vector<uint8_t>& payload);
    static Inputs decodeInputs(const std::vector<uint8_t>& payload);
    static std::vector<VelmoraWorldRemoteRider> decodeRiders(const std::vector<uint8_t>& payload);
    static std::map<uint32_t, std::string> decodeNames(const std::vector<uint8_t>& payload);
    static Frame decodeFrame(const std::vector<uint8_t>& payload);
    static std::vector<VelmoraWorldRiderScreenPosition> decodePositions(const std::vector<uint8_t>& payload);
    static std::string decodeText(const std::vector<uint8_t>& payload);
    static uint64_t decodeSize(const std::vector<uint8_t>& payload);

    // The surface bytes a picture of this size needs, header included.
    static size_t surfaceBytes(uint32_t width, uint32_t height) { return surfaceHeaderBytes + size_t(width) * 4 * height; }
    // Whether a frame fits a surface of `bytes` (a frame that does not is refused as short).
    static bool fits(const Frame& frame, uint64_t bytes);
};

} // namespace tarvik
