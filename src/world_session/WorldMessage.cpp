/*
 * Turns one JSON text frame into a WorldMessage in a single streaming pass, without building a
 * document tree. The parser calls Reader for each token; a stack of frames says which record the
 * token belongs to, and the last key read says which field. Any callback that returns false stops
 * the parse, and the first reason given is the one reported. The message type is kept as text and
 * looked up after the parse, because "t" may stand anywhere in the object. The caller gets a
 * message only when every step has passed, so a half-filled one never leaves decode.
 */
#include "world_session/WorldMessage.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace tarvik {

namespace {

enum class Key {
    other,
    t,
    from,
    e,
    proto,
    you,
    riders,
    id,
    name,
    d,
    v,
    c,
    p,
    country,
    wkg,
    userId,
    rookie,
    now,
    event,
    slot,
    at,
    w,
    st,
    cancelled,
    kind,
    startAt,
    endAt,
    routeId,
    keepTogether
};

// Branches on the length first, so a name is compared only with the few keys of that length and
// k[0] is read only when it exists. A new key has to go under its own length, as "endAt" does
// under 5; an unlisted or empty name gives Key::other.
Key keyOf(std::string_view k)
{
    // The key names of all three records; which of them a record reads is decided by the caller.
    switch (k.size()) {
    case 1:
        switch (k[0]) {
        case 't': return Key::t;
        case 'e': return Key::e;
        case 'd': return Key::d;
        case 'v': return Key::v;
        case 'c': return Key::c;
        case 'p': return Key::p;
        case 'w': return Key::w;
        }
        return Key::other;
    case 2:
        if (k == "id") return Key::id;
        if (k == "at") return Key::at;
        if (k == "st") return Key::st;
        return Key::other;
    case 3:
        if (k == "you") return Key::you;
        if (k == "wkg") return Key::wkg;
        if (k == "now") return Key::now;
        return Key::other;
    case 4:
        if (k == "from") return Key::from;
        if (k == "name") return Key::name;
        if (k == "slot") return Key::slot;
        if (k == "kind") return Key::kind;
        return Key::other;
    case 5:
        if (k == "proto") return Key::proto;
        if (k == "event") return Key::event;
        if (k == "endAt") return Key::endAt;
        return Key::other;
    case 6:
        if (k == "riders") return Key::riders;
        if (k == "userId") return Key::userId;
        if (k == "rookie") return Key::rookie;
        return Key::other;
    case 7:
        if (k == "country") return Key::country;
        if (k == "startAt") return Key::startAt;
        if (k == "routeId") return Key::routeId;
        return Key::other;
    case 9:
        if (k == "cancelled") return Key::cancelled;
        return Key::other;
    case 12:
        if (k == "keepTogether") return Key::keepTogether;
        return Key::other;
    }
    return Key::other;
}

// Matches the whole name, case included, and leaves *out untouched when nothing matches.
bool typeOf(std::string_view name, WorldMessageType* out)
{
    static constexpr std::pair<std::string_view, WorldMessageType> names[] = {
        {"hello", WorldMessageType::hello},
        {"join", WorldMessageType::join},
        {"pos", WorldMessageType::pos},
        {"time", WorldMessageType::time},
        {"event", WorldMessageType::event},
        {"leave", WorldMessageType::leave},
        {"emote", WorldMessageType::emote},
    };
    for (const auto& [n, t] : names) {
        if (n == name) {
            *out = t;
            return true;
        }
    }
    return false;
}

// One scalar JSON value as the parser reports it.
struct Scalar {
    enum Kind { null,
                boolean,
                negative,
                unsignedInt,
                real,
                text } kind = null;
    bool b = false;
    int64_t i = 0;
    uint64_t u = 0;
    double f = 0;
    // Points at the parser's own string and is valid only during the callback that delivers it.
    std::string* s = nullptr;
};

using Json = nlohmann::json;

class Reader final : public nlohmann::json_sax<Json> {
public:
    // Filled as tokens arrive, so it is incomplete after a refusal and is to be used only when the
    // parse returned true.
    WorldMessage message;
    std::optional<std::string> type;
    bool typeWrong = false;
    const char* refusal = "";

    // An empty Scalar has kind null, which the field readers take as "absent".
    bool null() override { return scalar({}); }
    bool boolean(bool value) override
    {
        Scalar s;
        s.kind = Scalar::boolean;
        s.b = value;
        return scalar(s);
    }
    // Folds values of zero and up into unsignedInt, so that Scalar::negative always means below
    // zero and the range checks need not handle a signed value twice.
    bool number_integer(number_integer_t value) override
    {
        Scalar s;
        if (value >= 0) {
            s.kind = Scalar::unsignedInt;
            s.u = static_cast<uint64_t>(value);
        } else {
            s.kind = Scalar::negative;
            s.i = value;
        }
        return scalar(s);
    }
    bool number_unsigned(number_unsigned_t value) override
    {
        Scalar s;
        s.kind = Scalar::unsignedInt;
        s.u = value;
        return scalar(s);
    }
    bool number_float(number_float_t value, const string_t&) override
    {
        Scalar s;
        s.kind = Scalar::real;
        s.f = value;
        return scalar(s);
    }
    bool string(string_t& value) override
    {
        Scalar s;
        s.kind = Scalar::text;
        s.s = &value;
        return scalar(s);
    }
    bool binary(binary_t&) override { return refuse("binary value"); }

    bool start_object(std::size_t) override
    {
        // The new frame has to be on the stack before its kind is chosen, since the parent is then
        // looked up as the second from the top. For {"riders":[{"id":9}]} the stack grows to top,
        // riders, rider.
        if (!push())
            return false;
        if (stack.size() == 1) {
            stack.back() = Frame::top;
            return true;
        }
        const Frame parent = stack[stack.size() - 2];
        switch (parent) {
        case Frame::top:
            if (current == Key::event) {
                stack.back() = Frame::event;
                // Starting afresh makes a repeated "event" key replace the earlier one whole, with
                // no fields or bits carried over.
                event = WorldEventInfo {};
                eventHas = 0;
                return true;
            }
            // An object under "riders" lands here too and is refused, as that key is listed but
            // takes an array.
            return containerFor(topKeyKnown(current));
        case Frame::riders:
            stack.back() = Frame::rider;
            // Counts every rider, including those that will not be kept, so end_object can tell
            // when the limit is passed.
            ++riderCount;
            rider = WorldRiderInfo {};
            riderHasID = false;
            return true;
        case Frame::rider: return containerFor(riderKeyKnown(current));
        case Frame::event: return containerFor(eventKeyKnown(current));
        case Frame::skip: stack.back() = Frame::skip; return true;
        }
        return true;
    }
    bool key(string_t& value) override
    {
        // Names inside a skipped container must not match listed keys, so they all become
        // Key::other.
        current = stack.back() == Frame::skip ? Key::other : keyOf(value);
        return true;
    }
    bool end_object() override
    {
        const Frame frame = stack.back();
        stack.pop_back();
        if (frame == Frame::rider) {
            // Checked before the limit below, so a rider without an id refuses the frame even when
            // it would not have been kept.
            if (!riderHasID)
                return refuse("rider without id");
            if (riderCount <= WorldMessageDecoder::maxRiders)
                message.riders->push_back(std::move(rider));
        } else if (frame == Frame::event) {
            // 0x1F is the sum of the five bits set in eventScalar, 1 + 2 + 4 + 8 + 16 = 31. An
            // event without routeId ends at 15 and is refused.
            if (eventHas != 0x1F)
                return refuse("incomplete event");
            message.event = std::move(event);
        }
        return true;
    }
    bool start_array(std::size_t) override
    {
        if (!push())
            return false;
        if (stack.size() == 1)
            return refuse("not an object");
        const Frame parent = stack[stack.size() - 2];
        switch (parent) {
        case Frame::top:
            if (current == Key::riders) {
                stack.back() = Frame::riders;
                // Creates an empty list, so "riders":[] reads as present but empty, unlike null or
                // a missing key. A second "riders" array replaces the first.
                message.riders.emplace();
                riderCount = 0;
                return true;
            }
            return containerFor(topKeyKnown(current));
        case Frame::riders: return refuse("rider is not an object");
        case Frame::rider: return containerFor(riderKeyKnown(current));
        case Frame::event: return containerFor(eventKeyKnown(current));
        case Frame::skip: stack.back() = Frame::skip; return true;
        }
        return true;
    }
    bool end_array() override
    {
        stack.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override
    {
        // Keeps a reason already set by a callback; only a plain syntax failure gets this text.
        if (!*refusal)
            refusal = "not JSON";
        return false;
    }

private:
    // The kind of each open container. Under skip, content still has to be valid JSON within the
    // depth limit, but its values are ignored.
    enum class Frame { top,
                       riders,
                       rider,
                       event,
                       skip };

    bool refuse(const char* why)
    {
        if (!*refusal)
            refusal = why;
        return false;
    }
    bool push()
    {
        // Tested before pushing, so 32 containers may be open at once, the outermost object
        // included, and the 33rd is refused. Skipped containers count as well.
        if (static_cast<int>(stack.size()) >= WorldMessageDecoder::maxDepth)
            return refuse("nested too deep");
        // A frame begins as skip, and the caller then gives it its real kind.
        stack.push_back(Frame::skip);
        return true;
    }
    // A container under a key: a listed key never holds one (the two that do are handled above).
    bool containerFor(bool known)
    {
        if (known)
            return refuse("wrong type");
        stack.back() = Frame::skip;
        return true;
    }

    // Works by exclusion: the keys that only an event uses are unknown here and the rest are
    // known. So "kind":[1] at the top level is skipped, while "name":[1] refuses the frame. A key
    // added to the enum counts as known here unless it is listed as an exception.
    static bool topKeyKnown(Key k)
    {
        switch (k) {
        case Key::other:
        case Key::kind:
        case Key::startAt:
        case Key::endAt:
        case Key::routeId:
        case Key::keepTogether:
            return false;
        default: return true;
        }
    }
    // Works by inclusion, unlike topKeyKnown, and should name the same keys as riderScalar; a key
    // left out would let a container pass in silence where a scalar of the wrong type is refused.
    static bool riderKeyKnown(Key k)
    {
        switch (k) {
        case Key::id:
        case Key::name:
        case Key::d:
        case Key::v:
        case Key::c:
        case Key::p:
        case Key::country:
        case Key::wkg:
        case Key::userId:
        case Key::rookie:
        case Key::slot:
        case Key::w:
            return true;
        default: return false;
        }
    }
    static bool eventKeyKnown(Key k)
    {
        switch (k) {
        case Key::id:
        case Key::kind:
        case Key::startAt:
        case Key::endAt:
        case Key::routeId:
        case Key::keepTogether:
            return true;
        default: return false;
        }
    }

    // Null clears the field, and a negative integer falls to the default branch as a wrong type.
    bool u32(std::optional<uint32_t>& out, const Scalar& s)
    {
        switch (s.kind) {
        case Scalar::null: out.reset(); return true;
        case Scalar::unsignedInt:
            if (s.u > std::numeric_limits<uint32_t>::max())
                return refuse("integer out of range");
            out = static_cast<uint32_t>(s.u);
            return true;
        case Scalar::real:
            // The range is tested before the cast because converting a double outside the target
            // range is undefined in C++. 7.0 gives 7, while 7.5 and 4294967296.0 are refused.
            if (!std::isfinite(s.f) || s.f != std::floor(s.f) || s.f < 0 || s.f > 4294967295.0)
                return refuse("not a rider id");
            out = static_cast<uint32_t>(s.f);
            return true;
        default: return refuse("wrong type");
        }
    }
    bool i64(std::optional<int64_t>& out, const Scalar& s)
    {
        switch (s.kind) {
        case Scalar::null: out.reset(); return true;
        case Scalar::negative: out = s.i; return true;
        case Scalar::unsignedInt:
            // The parser delivers unsigned values up to 2^64 - 1, and the upper half of them does
            // not fit: 9223372036854775808 is refused.
            if (s.u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                return refuse("integer out of range");
            out = static_cast<int64_t>(s.u);
            return true;
        case Scalar::real:
            // 2^63 is the first value past the range; below it every integral double converts.
            if (!std::isfinite(s.f) || s.f != std::floor(s.f) || s.f < -9223372036854775808.0 || s.f >= 9223372036854775808.0)
                return refuse("not an integer");
            out = static_cast<int64_t>(s.f);
            return true;
        default: return refuse("wrong type");
        }
    }
    // Accepts integers as well as fractions; an integer beyond 2^53 may be rounded to the nearest
    // double.
    bool number(std::optional<double>& out, const Scalar& s)
    {
        switch (s.kind) {
        case Scalar::null: out.reset(); return true;
        case Scalar::negative: out = static_cast<double>(s.i); return true;
        case Scalar::unsignedInt: out = static_cast<double>(s.u); return true;
        case Scalar::real:
            if (!std::isfinite(s.f))
                return refuse("non-finite number");
            out = s.f;
            return true;
        default: return refuse("wrong type");
        }
    }
    // Only true, false and null pass; 0 and 1 are not taken as booleans.
    bool flag(std::optional<bool>& out, const Scalar& s)
    {
        if (s.kind == Scalar::null) {
            out.reset();
            return true;
        }
        if (s.kind != Scalar::boolean)
            return refuse("wrong type");
        out = s.b;
        return true;
    }
    bool text(std::optional<std::string>& out, const Scalar& s)
    {
        if (s.kind == Scalar::null) {
            out.reset();
            return true;
        }
        if (s.kind != Scalar::text)
            return refuse("wrong type");
        // The limit is in bytes, not characters, and a text of exactly 1024 bytes still passes.
        if (s.s->size() > WorldMessageDecoder::maxText)
            return refuse("text too long");
        // The parser allows its string to be moved from, which saves a copy.
        out = std::move(*s.s);
        return true;
    }
    // A required key of the event: null counts as missing.
    template<class T, class Read>
    bool required(T& out, int bit, const Scalar& s, Read read)
    {
        // The chosen reader works on an optional, which is how a null can be told from a value
        // before the plain field is touched.
        std::optional<T> value;
        if (!(this->*read)(value, s))
            return false;
        if (value) {
            out = std::move(*value);
            eventHas |= bit;
        } else {
            // Makes the last of several equal keys count: with "id":"E" followed by "id":null the
            // bit is cleared again and the event is refused when it closes.
            eventHas &= ~bit;
        }
        return true;
    }

    bool scalar(const Scalar& s)
    {
        // With no container open, the scalar is the whole frame, such as "hello" in quotes.
        if (stack.empty())
            return refuse("not an object");
        switch (stack.back()) {
        case Frame::skip: return true;
        case Frame::riders: return refuse("rider is not an object");
        case Frame::top: return topScalar(s);
        case Frame::rider: return riderScalar(s);
        case Frame::event: return eventScalar(s);
        }
        return true;
    }

    bool topScalar(const Scalar& s)
    {
        WorldMessage& m = message;
        switch (current) {
        case Key::t:
            if (s.kind == Scalar::null) {
                type.reset();
                return true;
            }
            if (s.kind != Scalar::text)
                return refuse("wrong type");
            // Only stored here; an unknown name is refused in decode, once the rest of the frame
            // has been read.
            type = *s.s;
            return true;
        case Key::from: return u32(m.from, s);
        case Key::e: return text(m.e, s);
        case Key::proto: return i64(m.proto, s);
        case Key::you: return u32(m.you, s);
        case Key::riders:
            // An array never gets this far, as start_array handles it, so null is the one scalar
            // that fits.
            if (s.kind != Scalar::null)
                return refuse("wrong type");
            m.riders.reset();
            return true;
        case Key::id: return u32(m.id, s);
        case Key::name: return text(m.name, s);
        case Key::d: return number(m.d, s);
        case Key::v: return number(m.v, s);
        case Key::c: return number(m.c, s);
        case Key::p: return flag(m.p, s);
        case Key::country: return text(m.country, s);
        case Key::wkg: return number(m.wkg, s);
        case Key::userId: return text(m.userId, s);
        case Key::rookie: return flag(m.rookie, s);
        case Key::now: return number(m.now, s);
        case Key::event:
            if (s.kind != Scalar::null)
                return refuse("wrong type");
            m.event.reset();
            return true;
        case Key::slot: return i64(m.slot, s);
        case Key::at: return number(m.at, s);
        case Key::w: return flag(m.w, s);
        case Key::st: return number(m.st, s);
        case Key::cancelled: return flag(m.cancelled, s);
        // Unlisted keys, and the event-only ones, may hold any scalar at this level and are
        // ignored.
        default: return true;
        }
    }

    bool riderScalar(const Scalar& s)
    {
        WorldRiderInfo& r = rider;
        switch (current) {
        case Key::id: {
            std::optional<uint32_t> id;
            if (!u32(id, s))
                return false;
            // Follows the last "id" seen, so a null after a valid id makes the rider count as
            // having none.
            riderHasID = id.has_value();
            r.id = id.value_or(0);
            return true;
        }
        case Key::name: return text(r.name, s);
        case Key::d: return number(r.d, s);
        case Key::v: return number(r.v, s);
        case Key::c: return number(r.c, s);
        case Key::p: return flag(r.p, s);
        case Key::country: return text(r.country, s);
        case Key::wkg: return number(r.wkg, s);
        case Key::userId: return text(r.userId, s);
        case Key::rookie: return flag(r.rookie, s);
        case Key::slot: return i64(r.slot, s);
        case Key::w: return flag(r.w, s);
        default: return true;
        }
    }

    bool eventScalar(const Scalar& s)
    {
        WorldEventInfo& ev = event;
        switch (current) {
        // Each required key owns one bit of eventHas. A further required key needs a bit of its
        // own, and the mask in end_object has to grow with it.
        case Key::id: return required(ev.id, 1, s, &Reader::text);
        case Key::kind: return required(ev.kind, 2, s, &Reader::text);
        case Key::startAt: return required(ev.startAt, 4, s, &Reader::number);
        case Key::endAt: return required(ev.endAt, 8, s, &Reader::number);
        case Key::routeId: return required(ev.routeId, 16, s, &Reader::text);
        // Optional, so it has no bit and may be null or missing.
        case Key::keepTogether: return flag(ev.keepTogether, s);
        default: return true;
        }
    }

    // The open containers, outermost first; its size is the nesting depth.
    std::vector<Frame> stack;
    Key current = Key::other;
    WorldRiderInfo rider;
    bool riderHasID = false;
    std::size_t riderCount = 0;
    WorldEventInfo event;
    int eventHas = 0;
};

} // namespace

WorldMessageDecoder::Result WorldMessageDecoder::decode(std::string_view text)
{
    Result result;
    // Comes before the parse, so an oversized frame costs no parsing at all.
    if (text.size() > maxFrameBytes) {
        result.refusal = "frame too large";
        return result;
    }
    Reader reader;
    // The last argument makes the parser demand the end of input after the value, so text trailing
    // a complete object refuses the frame.
    const bool read = Json::sax_parse(text.begin(), text.end(), &reader, nlohmann::detail::input_format_t::json, true);
    if (!read) {
        result.refusal = *reader.refusal ? reader.refusal : "not JSON";
        return result;
    }
    if (!reader.type) {
        result.refusal = "no type";
        return result;
    }
    // On success this also writes the type into the message, which until then holds the default,
    // hello.
    if (!typeOf(*reader.type, &reader.message.t)) {
        result.refusal = "unknown type";
        return result;
    }
    result.message = std::move(reader.message);
    return result;
}

} // namespace tarvik
