// Fuzz target: what the app and the world child read from each other's socket. The first byte
// chooses between a stream of framed messages (split into reads by the next bytes) and one
// payload given straight to a decoder. Framing never keeps a message over its type's limit and
// splits the same however the bytes arrive; a payload either decodes to values that write back
// and read again the same, or is refused as malformed.
#include "FuzzInput.h"
#include "WorldChildProtocol.h"

#include <vector>

namespace {

using tarvik::WorldChildProtocol;
using Type = WorldChildProtocol::Type;

template<class Value, class Decode, class Encode>
void roundTrip(const std::vector<std::uint8_t>& payload, Decode decode, Encode encode)
{
    Value value;
    try {
        value = decode(payload);
    } catch (const WorldChildProtocol::MalformedError& error) {
        if (error.description().empty())
            tarvik::fuzz::fail("a refusal without a text");
        return;
    }
    const std::vector<std::uint8_t> written = encode(value);
    Value back;
    try {
        back = decode(written);
    } catch (const WorldChildProtocol::MalformedError&) {
        tarvik::fuzz::fail("a decoded payload did not read back once written");
    }
    if (!(back == value))
        tarvik::fuzz::fail("a decoded payload read back differently once written");
}

void decode(Type type, const std::vector<std::uint8_t>& payload)
{
    using P = WorldChildProtocol;
    switch (type) {
    case Type::start:
        roundTrip<P::Start>(payload, P::decodeStart, [](const P::Start& v) { return P::encode(v); });
        break;
    case Type::inputs:
        roundTrip<P::Inputs>(payload, P::decodeInputs, [](const P::Inputs& v) { return P::encode(v); });
        break;
    case Type::riders:
        roundTrip<std::vector<tarvik::VelmoraWorldRemoteRider>>(payload, P::decodeRiders,
                                                                [](const auto& v) { return P::encode(v); });
        break;
    case Type::names:
        roundTrip<std::map<std::uint32_t, std::string>>(payload, P::decodeNames, [](const auto& v) { return P::encode(v); });
        break;
    case Type::positions:
        roundTrip<std::vector<tarvik::VelmoraWorldRiderScreenPosition>>(payload, P::decodePositions,
                                                                        [](const auto& v) { return P::encode(v); });
        break;
    case Type::frame:
        roundTrip<P::Frame>(payload, P::decodeFrame, [](const P::Frame& v) {
            // A frame that fits its surface fits any larger one.
            if (P::fits(v, P::surfaceBytes(v.width, v.height)) && !P::fits(v, P::surfaceBytes(v.width, v.height) + 4096))
                tarvik::fuzz::fail("a frame fits a surface but not a larger one");
            return P::encode(v);
        });
        break;
    case Type::failure:
        roundTrip<std::string>(payload, P::decodeText, P::encodeText);
        break;
    case Type::surface:
        roundTrip<std::uint64_t>(payload, P::decodeSize, P::encodeSize);
        break;
    case Type::tick:
    case Type::ready:
    case Type::ticked: break;
    }
}

constexpr Type kinds[] = {Type::start, Type::inputs, Type::riders, Type::names, Type::positions, Type::frame,
                          Type::failure, Type::surface};

// The messages of a stream read in pieces, and whether the stream was refused.
std::pair<std::vector<WorldChildProtocol::Message>, bool> messages(const std::vector<std::uint8_t>& stream,
                                                                   const std::vector<std::size_t>& reads,
                                                                   WorldChildProtocol::Sender sender)
{
    std::vector<WorldChildProtocol::Message> out;
    std::vector<std::uint8_t> buffer;
    std::size_t from = 0;
    try {
        for (std::size_t k = 0; k <= reads.size(); ++k) {
            const std::size_t to = k < reads.size() ? std::min(stream.size(), from + reads[k]) : stream.size();
            buffer.insert(buffer.end(), stream.begin() + std::ptrdiff_t(from), stream.begin() + std::ptrdiff_t(to));
            from = to;
            for (auto& m : WorldChildProtocol::take(buffer, sender)) {
                const auto limit = WorldChildProtocol::payloadLimit(std::uint32_t(m.type), sender);
                if (!limit || m.payload.size() > *limit)
                    tarvik::fuzz::fail("a message over its type's limit was taken");
                out.push_back(std::move(m));
            }
            if (buffer.size() > WorldChildProtocol::headerBytes) {
                // What is left waits for its payload, within the limit its header declared.
                std::uint32_t length = 0;
                for (int i = 0; i < 4; ++i)
                    length |= std::uint32_t(buffer[4 + std::size_t(i)]) << (8 * i);
                if (buffer.size() - WorldChildProtocol::headerBytes >= length)
                    tarvik::fuzz::fail("a whole message was left in the buffer");
            }
        }
    } catch (const WorldChildProtocol::MalformedError&) {
        // fallback: a malformed stream is an answer here, not a fault.
        return {out, true};
    }
    return {out, false};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tarvik::fuzz::FuzzInput input(data, size);
    const std::uint8_t mode = input.byte();
    if (mode < 0x80) {
        const auto rest = input.rest();
        decode(kinds[mode % std::size(kinds)], std::vector<std::uint8_t>(rest.begin(), rest.end()));
        return 0;
    }
    // Bit 0 of the mode: whose stream it is (each side reads only what the other sends).
    const auto from = (mode & 1) ? WorldChildProtocol::Sender::child : WorldChildProtocol::Sender::app;
    std::vector<std::size_t> reads;
    for (std::uint8_t n = input.byte() % 8; n > 0; --n)
        reads.push_back(input.byte());
    const auto rest = input.rest();
    const std::vector<std::uint8_t> stream(rest.begin(), rest.end());
    const auto [whole, refused] = messages(stream, {}, from);
    const auto [pieces, piecesRefused] = messages(stream, reads, from);
    // A stream refused part way may have handed over fewer messages when read at once.
    if (!refused && !piecesRefused && (whole.size() != pieces.size()))
        tarvik::fuzz::fail("a stream split into other messages when read in pieces");
    if (refused != piecesRefused)
        tarvik::fuzz::fail("a stream was refused only when read in some pieces");
    for (std::size_t k = 0; k < std::min(whole.size(), pieces.size()); ++k) {
        if (whole[k].type != pieces[k].type || whole[k].payload != pieces[k].payload)
            tarvik::fuzz::fail("a stream split into other messages when read in pieces");
    }
    for (const auto& m : whole)
        decode(m.type, m.payload);
    return 0;
}
