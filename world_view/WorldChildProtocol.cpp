/*
 * Turns the values the app and the world child exchange into bytes and back, and splits a socket's
 * byte stream into messages. On the way out an encoder builds a payload and message() puts the
 * type and length before it; on the way in take() cuts whole messages off the receive buffer and
 * the matching decoder reads each payload. Payloads carry no field names or tags, so an encoder
 * and its decoder must handle the same fields in the same order and width. Decoders check ranges
 * as they read and throw on the first value they refuse, so a caller gets a whole value or none.
 */
#include "WorldChildProtocol.h"

#include "world_session/files/RideCourseFiles.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace tarvik {
namespace {

using Malformed = WorldChildProtocol::MalformedError;

// Appends values to a growing byte vector, lowest byte first whatever the machine's own order:
// u32(0x01020304) adds 04 03 02 01. It checks nothing; limits are enforced where the bytes are
// read.
class Writer {
public:
    void u8(uint8_t v) { bytes.push_back(v); }
    void u32(uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(v >> (8 * i)));
    }
    void u64(uint64_t v)
    {
        for (int i = 0; i < 8; ++i)
            bytes.push_back(uint8_t(v >> (8 * i)));
    }
    void f64(double v) { u64(std::bit_cast<uint64_t>(v)); }
    // One byte says whether a value follows, so an absent value takes 1 byte and a present one 9.
    // The smallest item sizes given to Reader::count rely on this.
    void optionalF64(const std::optional<double>& v)
    {
        u8(v ? 1 : 0);
        if (v)
            f64(*v);
    }
    void blob(const uint8_t* data, size_t size)
    {
        u64(size);
        bytes.insert(bytes.end(), data, data + size);
    }
    std::vector<uint8_t> bytes;
};

// Reads a payload front to back, throwing instead of passing its end. It refers to the payload
// without copying it, so the payload must outlive the reader and stay unchanged. `at` never
// exceeds the payload's size, which keeps the subtraction `p.size() - at` from wrapping.
class Reader {
public:
    explicit Reader(const std::vector<uint8_t>& p) : p(p) {}
    const uint8_t* take(size_t n)
    {
        // Compares with the bytes left rather than computing `at + n`, which could wrap for a huge
        // n and pass.
        if (n > p.size() - at)
            throw Malformed("a message ends early");
        const uint8_t* out = p.data() + at;
        at += n;
        return out;
    }
    uint8_t u8() { return *take(1); }
    // Takes exactly 0 or 1, so a reader that has slipped out of step with the writer is likely to
    // be caught here instead of reading any non-zero byte as true.
    bool flag()
    {
        const uint8_t v = u8();
        if (v > 1)
            throw Malformed("a flag is neither 0 nor 1");
        return v == 1;
    }
    uint32_t u32()
    {
        const uint8_t* b = take(4);
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= uint32_t(b[i]) << (8 * i);
        return v;
    }
    uint64_t u64()
    {
        const uint8_t* b = take(8);
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= uint64_t(b[i]) << (8 * i);
        return v;
    }
    double f64()
    {
        const double v = std::bit_cast<double>(u64());
        // Infinities and NaN stop here, so the range checks in the decoders need not think of
        // them: NaN compares false with everything and would slip through a test such as `v < 0 ||
        // v > 64`.
        if (!std::isfinite(v))
            throw Malformed("a number is not finite");
        return v;
    }
    std::optional<double> optionalF64()
    {
        if (!flag())
            return std::nullopt;
        return f64();
    }
    // A count of items of at least `itemBytes` each: never more than the bytes left can hold.
    size_t count(size_t itemBytes)
    {
        const uint64_t n = u64();
        // Dividing the bytes left avoids the overflow that multiplying n by itemBytes could bring.
        // With 48 bytes left and items of 24, a count of 2 passes and 3 is refused, before the
        // caller reserves memory for them.
        if (itemBytes == 0 || n > (p.size() - at) / itemBytes)
            throw Malformed("a count is larger than its message");
        return size_t(n);
    }
    std::vector<uint8_t> blob()
    {
        // The length counts single bytes, so count(1) already bounds it by what is left and the
        // take after it cannot fail.
        const size_t n = count(1);
        const uint8_t* b = take(n);
        return {b, b + n};
    }
    // Called by a decoder after its last field: leftover bytes mean the two sides disagree about
    // the layout.
    void end() const
    {
        if (at != p.size())
            throw Malformed("a message has bytes past its end");
    }

private:
    const std::vector<uint8_t>& p;
    size_t at = 0;
};

VelmoraWorldCamera camera(uint32_t raw)
{
    const auto c = velmoraWorldCamera(raw);
    if (!c)
        throw Malformed("an unknown camera");
    return *c;
}

VelmoraWorldAppearance appearance(uint32_t raw)
{
    const auto a = velmoraWorldAppearance(raw);
    if (!a)
        throw Malformed("an unknown appearance");
    return *a;
}

// Sets only an upper bound; zero passes, and decodeFrame refuses it for itself. The bound also
// keeps a row's `width * 4` at 32768 or less, far from overflowing 32 bits.
uint32_t side(uint32_t v)
{
    if (v > WorldChildProtocol::maximumSide)
        throw Malformed("a picture larger than any screen");
    return v;
}

} // namespace

std::optional<size_t> WorldChildProtocol::payloadLimit(uint32_t raw, Sender from)
{
    const bool app = from == Sender::app;
    // Type has a fixed underlying type, so converting any 32-bit number to it is defined; a number
    // with no case here falls through to the empty result at the end.
    switch (Type(raw)) {
    case Type::start:
        // Four course files at their cap, the route and the style.
        return app ? std::optional<size_t>(4 * size_t(RideCourseFiles::maximumFileBytes) + (16u << 20)) : std::nullopt;
    case Type::inputs:
        // An encoded Inputs takes at most 98 bytes, or 90 without a lane, so 256 leaves room for
        // more fields.
        return app ? std::optional<size_t>(256) : std::nullopt;
    case Type::riders:
    case Type::names:
        return app ? std::optional<size_t>(4u << 20) : std::nullopt;
    case Type::tick:
        return app ? std::optional<size_t>(0) : std::nullopt;
    case Type::positions:
        // No more riders than the app may name.
        return app ? std::nullopt : std::optional<size_t>(4u << 20);
    case Type::failure:
        return app ? std::nullopt : std::optional<size_t>(64u << 10);
    case Type::surface:
    case Type::frame:
        return app ? std::nullopt : std::optional<size_t>(64);
    case Type::ready: // the name of the device the world is drawn on
        return app ? std::nullopt : std::optional<size_t>(512);
    case Type::ticked:
        return app ? std::nullopt : std::optional<size_t>(0);
    }
    return std::nullopt;
}

// Works on whatever has arrived so far, so it can be called after each read with the same buffer.
// For a buffer holding an empty tick message and 5 bytes of the next header, it returns the tick,
// removes 8 bytes and leaves 5. When it throws, the buffer is unchanged and the messages split off
// earlier in that call are not returned.
std::vector<WorldChildProtocol::Message> WorldChildProtocol::take(std::vector<uint8_t>& buffer, Sender from)
{
    std::vector<Message> out;
    size_t at = 0;
    while (buffer.size() - at >= headerBytes) {
        uint32_t raw = 0, length = 0;
        for (int i = 0; i < 4; ++i) {
            raw |= uint32_t(buffer[at + size_t(i)]) << (8 * i);
            length |= uint32_t(buffer[at + 4 + size_t(i)]) << (8 * i);
        }
        const auto limit = payloadLimit(raw, from);
        if (!limit) {
            // The other direction is looked up only to word the error: either way the message is
            // refused.
            const Sender other = from == Sender::app ? Sender::child : Sender::app;
            if (payloadLimit(raw, other))
                throw Malformed("a message of type " + std::to_string(raw) + " only the " +
                                (other == Sender::app ? "app" : "child") + " sends");
            throw Malformed("a message of unknown type " + std::to_string(raw));
        }
        // Comes before the wait for the payload, so a header announcing a huge length is refused
        // at once instead of letting the buffer grow towards it.
        if (length > *limit)
            throw Malformed("a message longer than its type allows");
        // The loop condition guarantees a whole header, so the subtraction cannot wrap. The header
        // stays in the buffer and is parsed again on the next call.
        if (buffer.size() - at - headerBytes < length)
            break;
        const auto begin = buffer.begin() + std::ptrdiff_t(at + headerBytes);
        out.push_back({Type(raw), std::vector<uint8_t>(begin, begin + std::ptrdiff_t(length))});
        at += headerBytes + length;
    }
    // Erasing once after the loop moves the remaining bytes a single time, however many messages
    // were taken.
    buffer.erase(buffer.begin(), buffer.begin() + std::ptrdiff_t(at));
    return out;
}

std::vector<uint8_t> WorldChildProtocol::message(Type type, const std::vector<uint8_t>& payload)
{
    Writer w;
    w.u32(uint32_t(type));
    // Counts the payload alone, without the eight header bytes; take() adds those when it steps to
    // the next message.
    w.u32(uint32_t(payload.size()));
    w.bytes.insert(w.bytes.end(), payload.begin(), payload.end());
    // A member of a local is not moved implicitly on return, so without std::move the whole
    // payload would be copied.
    return std::move(w.bytes);
}

std::vector<uint8_t> WorldChildProtocol::encode(const Start& s)
{
    Writer w;
    w.u64(s.route.points.size());
    for (const auto& p : s.route.points) {
        w.f64(p.lat);
        w.f64(p.lon);
        w.f64(p.ele);
    }
    // Three states in one byte: 0 when it is not known whether the route is a loop, 1 for known
    // not to be one, 2 for a loop.
    w.u8(s.route.isLoop ? (*s.route.isLoop ? 2 : 1) : 0);
    w.optionalF64(s.route.lengthMeters);
    w.u32(s.style.jersey);
    w.u32(s.style.accent);
    w.u32(s.style.frame);
    w.f64(s.style.terrainExaggeration);
    w.u32(s.style.seed);
    w.u8(s.style.showsLocalRider);
    w.u8(s.style.clearBackdrop);
    w.u8(s.style.showsReportGhosts);
    w.u32(uint32_t(s.style.tier));
    w.u32(uint32_t(s.appearance));
    w.f64(s.coreShare);
    for (const auto& file : s.course) {
        w.u8(file ? 1 : 0);
        if (file)
            w.blob(file->data(), file->size());
    }
    return std::move(w.bytes);
}

WorldChildProtocol::Start WorldChildProtocol::decodeStart(const std::vector<uint8_t>& payload)
{
    Reader r(payload);
    Start s;
    // A point is three doubles, 24 bytes, so the reserve below is bounded by the payload's own
    // size.
    const size_t points = r.count(24);
    s.route.points.reserve(points);
    for (size_t i = 0; i < points; ++i) {
        VelmoraWorldRoute::Point p;
        p.lat = r.f64();
        p.lon = r.f64();
        p.ele = r.f64();
        s.route.points.push_back(p);
    }
    const uint8_t loop = r.u8();
    if (loop > 2)
        throw Malformed("a route is neither a loop nor not");
    // 0 leaves isLoop empty, which differs from false.
    if (loop)
        s.route.isLoop = loop == 2;
    s.route.lengthMeters = r.optionalF64();
    s.style.jersey = r.u32();
    s.style.accent = r.u32();
    s.style.frame = r.u32();
    const double exaggeration = r.f64();
    // Held as a float: a number no float holds would be undefined to convert.
    if (std::fabs(exaggeration) > double(std::numeric_limits<float>::max()))
        throw Malformed("a terrain exaggeration out of range");
    s.style.terrainExaggeration = float(exaggeration);
    s.style.seed = r.u32();
    s.style.showsLocalRider = r.flag();
    s.style.clearBackdrop = r.flag();
    s.style.showsReportGhosts = r.flag();
    const uint32_t tier = r.u32();
    // Takes `mobile` as the highest tier number; a tier added after it would be refused until this
    // check moves along.
    if (tier > uint32_t(VelmoraWorldTier::mobile))
        throw Malformed("an unknown tier");
    s.style.tier = VelmoraWorldTier(tier);
    s.appearance = appearance(r.u32());
    s.coreShare = r.f64();
    if (s.coreShare < 0 || s.coreShare > 64)
        throw Malformed("a core share out of range");
    for (auto& file : s.course) {
        if (r.flag()) {
            file = r.blob();
            // The message limit covers the four files together, so one file could exceed its own
            // cap while the others are small; each is therefore checked by itself.
            if (file->size() > RideCourseFiles::maximumFileBytes)
                throw Malformed("a course file over its cap");
        }
    }
    r.end();
    return s;
}

std::vector<uint8_t> WorldChildProtocol::encode(const Inputs& in)
{
    Writer w;
    w.u32(in.width);
    w.u32(in.height);
    w.f64(in.viewWidth);
    w.f64(in.viewHeight);
    w.f64(in.viewScale);
    w.u32(uint32_t(in.framesPerSecond));
    w.u32(uint32_t(in.displayFramesPerSecond));
    w.u32(uint32_t(in.camera));
    w.u32(uint32_t(in.appearance));
    w.f64(in.state.distanceMeters);
    w.f64(in.state.speedMetersPerSecond);
    w.f64(in.state.cadenceRPM);
    w.f64(in.state.powerWatts);
    w.u8(in.state.paused);
    w.f64(in.state.ftpWatts);
    w.optionalF64(in.state.laneMeters);
    return std::move(w.bytes);
}

WorldChildProtocol::Inputs WorldChildProtocol::decodeInputs(const std::vector<uint8_t>& payload)
{
    Reader r(payload);
    Inputs in;
    in.width = side(r.u32());
    in.height = side(r.u32());
    in.viewWidth = r.f64();
    in.viewHeight = r.f64();
    in.viewScale = r.f64();
    // Sent as unsigned bits, so a negative rate comes back negative: 0xFFFFFFFF reads as -1 and
    // the range check below refuses it.
    in.framesPerSecond = int32_t(r.u32());
    in.displayFramesPerSecond = int32_t(r.u32());
    if (in.framesPerSecond < 0 || in.framesPerSecond > 1000 || in.displayFramesPerSecond < 0 ||
        in.displayFramesPerSecond > 1000)
        throw Malformed("a frame rate out of range");
    in.camera = camera(r.u32());
    in.appearance = appearance(r.u32());
    in.state.distanceMeters = r.f64();
    in.state.speedMetersPerSecond = r.f64();
    in.state.cadenceRPM = r.f64();
    in.state.powerWatts = r.f64();
    in.state.paused = r.flag();
    in.state.ftpWatts = r.f64();
    in.state.laneMeters = r.optionalF64();
    r.end();
    return in;
}

std::vector<uint8_t> WorldChildProtocol::encode(const std::vector<VelmoraWorldRemoteRider>& riders)
{
    Writer w;
    w.u64(riders.size());
    for (const auto& rider : riders) {
        w.u32(rider.id);
        w.f64(rider.distanceMeters);
        w.f64(rider.speedMetersPerSecond);
        w.f64(rider.cadenceRPM);
        w.u8(rider.paused);
        w.u8(rider.standing);
        w.optionalF64(rider.laneMeters);
    }
    return std::move(w.bytes);
}

std::vector<VelmoraWorldRemoteRider> WorldChildProtocol::decodeRiders(const std::vector<uint8_t>& payload)
{
    Reader r(payload);
    // 31 bytes is the smallest rider: a 4-byte id, three doubles, two flags and the lane's
    // presence byte. With a lane it takes 39. A minimum set too high would refuse valid messages,
    // so it must follow any change of fields.
    std::vector<VelmoraWorldRemoteRider> out(r.count(31));
    for (auto& rider : out) {
        rider.id = r.u32();
        rider.distanceMeters = r.f64();
        rider.speedMetersPerSecond = r.f64();
        rider.cadenceRPM = r.f64();
        rider.paused = r.flag();
        rider.standing = r.flag();
        rider.laneMeters = r.optionalF64();
    }
    r.end();
    return out;
}

std::vector<uint8_t> WorldChildProtocol::encode(const std::map<uint32_t, std::string>& names)
{
    Writer w;
    w.u64(names.size());
    for (const auto& [id, name] : names) {
        w.u32(id);
        w.blob(reinterpret_cast<const uint8_t*>(name.data()), name.size());
    }
    return std::move(w.bytes);
}

std::map<uint32_t, std::string> WorldChildProtocol::decodeNames(const std::vector<uint8_t>& payload)
{
    Reader r(payload);
    std::map<uint32_t, std::string> out;
    // The smallest entry is a 4-byte id and an 8-byte length with an empty name.
    const size_t n = r.count(12);
    for (size_t i = 0; i < n; ++i) {
        const uint32_t id = r.u32();
        const auto text = r.blob();
        // If an id comes twice, the later name replaces the earlier; the encoder writes from a
        // map, so its ids are unique and ascending.
        out[id] = std::string(text.begin(), text.end());
    }
    r.end();
    return out;
}

std::vector<uint8_t> WorldChildProtocol::encode(const Frame& f)
{
    Writer w;
    w.u64(f.sequence);
    w.u32(f.width);
    w.u32(f.height);
    w.u32(f.stride);
    return std::move(w.bytes);
}

WorldChildProtocol::Frame WorldChildProtocol::decodeFrame(const std::vector<uint8_t>& payload)
{
    Reader r(payload);
    Frame f;
    f.sequence = r.u64();
    f.width = side(r.u32());
    f.height = side(r.u32());
    f.stride = r.u32();
    r.end();
    // Rows must be packed without padding: a width of 1920 needs a stride of exactly 7680. The
    // product cannot overflow because side() has already bounded the width.
    if (f.width == 0 || f.height == 0 || f.stride != f.width * 4)
        throw Malformed("a frame of no size or with rows of another size");
    return f;
}

std::vector<uint8_t> WorldChildProtocol::encode(const std::vector<VelmoraWorldRiderScreenPosition>& positions)
{
    Writer w;
    w.u64(positions.size());
    for (const auto& p : positions) {
        w.u32(p.id);
        w.f64(p.x);
        w.f64(p.y);
        w.f64(p.distance);
        w.f64(p.opacity);
    }
    return std::move(w.bytes);
}

std::vector<VelmoraWorldRiderScreenPosition> WorldChildProtocol::decodePositions(const std::vector<uint8_t>& payload)
{
    Reader r(payload);
    // Every position has the same size, a 4-byte id and four doubles, so 36 is exact here and not
    // just a minimum.
    std::vector<VelmoraWorldRiderScreenPosition> out(r.count(36));
    for (auto& p : out) {
        p.id = r.u32();
        p.x = r.f64();
        p.y = r.f64();
        p.distance = r.f64();
        p.opacity = r.f64();
    }
    r.end();
    return out;
}

std::vector<uint8_t> WorldChildProtocol::encodeText(const std::string& text)
{
    // Longer text is cut, not refused, so that a long failure reason still passes the receiver's
    // limit of 65536 bytes. The limit exists for this type and sender, so the dereference is
    // valid.
    const size_t n = std::min<size_t>(text.size(), *payloadLimit(uint32_t(Type::failure), Sender::child));
    return {text.begin(), text.begin() + std::ptrdiff_t(n)};
}

std::string WorldChildProtocol::decodeText(const std::vector<uint8_t>& payload) { return {payload.begin(), payload.end()}; }

std::vector<uint8_t> WorldChildProtocol::encodeSize(uint64_t bytes)
{
    Writer w;
    w.u64(bytes);
    return std::move(w.bytes);
}

uint64_t WorldChildProtocol::decodeSize(const std::vector<uint8_t>& payload)
{
    Reader r(payload);
    const uint64_t bytes = r.u64();
    r.end();
    // Accepts from 64 bytes, the header alone, up to 268435520, which is the header plus 8192 rows
    // of 8192 four-byte pixels. Whether a given frame fits the surface is left to fits().
    if (bytes < surfaceHeaderBytes || bytes > surfaceBytes(maximumSide, maximumSide))
        throw Malformed("a surface of a size no picture has");
    return bytes;
}

bool WorldChildProtocol::fits(const Frame& f, uint64_t bytes)
{
    // Computed in 64 bits, where even the largest 32-bit stride and height plus the header do not
    // overflow. A 1920 by 1080 frame with a stride of 7680 needs 64 + 8294400 = 8294464 bytes.
    return f.stride >= uint64_t(f.width) * 4 && surfaceHeaderBytes + uint64_t(f.stride) * f.height <= bytes;
}

} // namespace tarvik
