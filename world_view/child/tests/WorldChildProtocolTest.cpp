// The messages between the app and its world child: each kind reads back as it was written, and
// what either side refuses as outside input (unknown types, oversize lengths, short or long
// payloads, counts past their message, unsound values) is refused before anything is built of it.

#include "WorldChildProtocol.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace tarvik::testing {
namespace {

using P = WorldChildProtocol;

// The terrain exaggeration of 1.5 is looked up again as raw bytes in the test of unsound values,
// so the two change together, and no earlier field may encode to the same eight bytes. Course slot
// 3 holds an empty file, so the round trip also covers a file without bytes.
P::Start sampleStart()
{
    P::Start s;
    s.route.points = {{46.05, 14.5, 300}, {46.06, 14.51, 310.5}};
    s.route.isLoop = true;
    s.route.lengthMeters = 1234.5;
    s.style.jersey = 0x5F1BD6;
    s.style.seed = 7;
    s.style.terrainExaggeration = 1.5f;
    s.style.showsLocalRider = false;
    s.style.clearBackdrop = true;
    s.style.tier = VelmoraWorldTier::desktop;
    s.appearance = VelmoraWorldAppearance::dark;
    s.coreShare = 0.03;
    s.course[0] = std::vector<uint8_t> {1, 2, 3};
    s.course[3] = std::vector<uint8_t> {};
    return s;
}

// The numbers agree with each other: a view of 1280 by 720 at a scale of 0.25 gives the 320 by 180
// picture. Other tests change one field of this sample and expect a refusal, which proves
// something only while the sample itself is accepted.
P::Inputs sampleInputs()
{
    P::Inputs in;
    in.width = 320;
    in.height = 180;
    in.viewWidth = 1280;
    in.viewHeight = 720;
    in.viewScale = 0.25;
    in.framesPerSecond = 10;
    in.displayFramesPerSecond = 60;
    in.camera = VelmoraWorldCamera::overview;
    in.appearance = VelmoraWorldAppearance::dark;
    in.state.distanceMeters = 812.25;
    in.state.paused = false;
    in.state.laneMeters = -1.5;
    return in;
}

TEST(WorldChildProtocol, EveryMessageReadsBackAsWritten)
{
    EXPECT_EQ(P::decodeStart(P::encode(sampleStart())), sampleStart());
    EXPECT_EQ(P::decodeInputs(P::encode(sampleInputs())), sampleInputs());
    // The first rider stands and has a lane; the second is paused and has none, so both states of
    // each flag and of the optional lane go through.
    const std::vector<VelmoraWorldRemoteRider> riders {{7, 120.5, 8.25, 85, false, true, 1.0},
                                                       {9, 40, 0, 0, true, false, std::nullopt}};
    EXPECT_EQ(P::decodeRiders(P::encode(riders)), riders);
    // An empty list is a sound message and must read back as empty rather than be refused as too
    // short.
    EXPECT_TRUE(P::decodeRiders(P::encode(std::vector<VelmoraWorldRemoteRider> {})).empty());
    // "Žiga" has four letters but five bytes in UTF-8, so a length counted in letters would lose
    // the last byte.
    const std::map<uint32_t, std::string> names {{7, "Ana"}, {9, "Žiga"}};
    EXPECT_EQ(P::decodeNames(P::encode(names)), names);
    // A row is 320 pixels of 4 bytes, hence 1280.
    const P::Frame frame {42, 320, 180, 1280};
    EXPECT_EQ(P::decodeFrame(P::encode(frame)), frame);
    const std::vector<VelmoraWorldRiderScreenPosition> positions {{7, 0.25, 0.5, 30, 1}};
    EXPECT_EQ(P::decodePositions(P::encode(positions)), positions);
    EXPECT_EQ(P::decodeText(P::encodeText("no Vulkan device")), "no Vulkan device");
    EXPECT_EQ(P::decodeSize(P::encodeSize(P::surfaceBytes(320, 180))), P::surfaceBytes(320, 180));
}

// Feeds two messages one byte at a time, as the worst split a stream can make. Taking has to leave
// an unfinished message in the buffer and remove a finished one, or the second would be read from
// the wrong place.
TEST(WorldChildProtocol, MessagesComeOffTheStreamOnlyWhole)
{
    std::vector<uint8_t> stream;
    for (const auto& m : {P::message(P::Type::inputs, P::encode(sampleInputs())), P::message(P::Type::tick)})
        stream.insert(stream.end(), m.begin(), m.end());
    std::vector<uint8_t> buffer;
    std::vector<P::Message> taken;
    for (uint8_t byte : stream) {
        buffer.push_back(byte);
        for (auto& m : P::take(buffer, P::Sender::app))
            taken.push_back(std::move(m));
        // While nothing has been taken the buffer holds all bytes fed so far. This fails only if
        // the last byte is in and the first message still has not come out.
        if (taken.empty()) {
            EXPECT_LT(buffer.size(), stream.size());
        }
    }
    // Stops the test here on a wrong count, since the lines below index both messages.
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0].type, P::Type::inputs);
    EXPECT_EQ(P::decodeInputs(taken[0].payload), sampleInputs());
    EXPECT_EQ(taken[1].type, P::Type::tick);
    EXPECT_TRUE(buffer.empty());
}

// A message header alone: the refusal comes before any of the payload is awaited.
std::vector<uint8_t> header(uint32_t type, uint32_t length)
{
    std::vector<uint8_t> buffer;
    // Type first, then length, each as four bytes with the lowest first: a length of 257 becomes
    // 01 01 00 00.
    for (uint32_t v : {type, length})
        for (int i = 0; i < 4; ++i)
            buffer.push_back(uint8_t(v >> (8 * i)));
    return buffer;
}

TEST(WorldChildProtocol, AnUnknownTypeOrAnOversizeLengthIsRefusedFromItsHeader)
{
    struct Case {
        P::Sender from;
        uint32_t type, length;
    };
    const auto app = P::Sender::app, child = P::Sender::child;
    // The known types are tried just past their limits: 1 byte for a tick that carries none, 257
    // for inputs that may have 256, 65,537 for a failure text that may have 65,536. The length
    // 0xFFFFFFFF would wrap to a small number if the header's size were added to it in 32 bits.
    for (const Case c : {Case {app, 999, 0}, Case {child, 999, 0}, Case {app, 0, 0},
                         Case {app, uint32_t(P::Type::tick), 1}, Case {app, uint32_t(P::Type::inputs), 257},
                         Case {child, uint32_t(P::Type::frame), 0xFFFFFFFF}, Case {child, uint32_t(P::Type::ticked), 1},
                         Case {child, uint32_t(P::Type::failure), (64u << 10) + 1}}) {
        auto buffer = header(c.type, c.length);
        EXPECT_THROW(P::take(buffer, c.from), P::MalformedError) << c.type << " " << c.length;
    }
}

TEST(WorldChildProtocol, EachSideReadsOnlyWhatTheOtherSends)
{
    // Every kind at a length within its own limit: taken from its sender, refused from the other
    // side at its header, so the app never buffers a child's "start" of 1,000 MiB.
    struct Case {
        P::Type type;
        P::Sender sender;
        uint32_t length;
    };
    const auto app = P::Sender::app, child = P::Sender::child;
    // A new message type needs a row here, as the loop covers only what the table lists. The
    // largest length, 1000 << 20 or 1,048,576,000, still fits the 32-bit length field.
    const Case cases[] = {
        {P::Type::start, app, 1000u << 20},
        {P::Type::inputs, app, 256},
        {P::Type::riders, app, 4u << 20},
        {P::Type::names, app, 4u << 20},
        {P::Type::tick, app, 0},
        {P::Type::surface, child, 8},
        {P::Type::frame, child, 20},
        {P::Type::ready, child, 512},
        {P::Type::failure, child, 64u << 10},
        {P::Type::positions, child, 4u << 20},
        {P::Type::ticked, child, 0},
    };
    for (const Case& c : cases) {
        const auto other = c.sender == app ? child : app;
        auto fromSender = header(uint32_t(c.type), c.length);
        EXPECT_NO_THROW(P::take(fromSender, c.sender)) << uint32_t(c.type);
        // An empty message is taken whole; any other waits for its payload.
        EXPECT_EQ(fromSender.size(), c.length == 0 ? 0 : P::headerBytes) << uint32_t(c.type);
        auto fromOther = header(uint32_t(c.type), c.length);
        // Caught by hand because the type of the exception is not enough: an unknown type or an
        // oversize length throws the same one. The text shows that the sender was the reason.
        try {
            P::take(fromOther, other);
            ADD_FAILURE() << "type " << uint32_t(c.type) << " taken from the side that never sends it";
        } catch (const P::MalformedError& e) {
            EXPECT_NE(e.description().find(std::string("only the ") + (c.sender == app ? "app" : "child") + " sends"),
                      std::string::npos)
                << e.description();
        }
    }
}

TEST(WorldChildProtocol, APayloadThatDoesNotReadToItsEndExactlyIsRefused)
{
    const auto start = P::encode(sampleStart());
    const auto inputs = P::encode(sampleInputs());
    const auto frame = P::encode(P::Frame {1, 320, 180, 1280});
    // Cuts at nothing, inside the first field, midway and one byte before the end, where only the
    // last field is incomplete.
    for (size_t cut : {size_t(0), size_t(1), start.size() / 2, start.size() - 1})
        EXPECT_THROW(P::decodeStart({start.begin(), start.begin() + std::ptrdiff_t(cut)}), P::MalformedError) << cut;
    for (size_t cut : {size_t(0), inputs.size() - 1})
        EXPECT_THROW(P::decodeInputs({inputs.begin(), inputs.begin() + std::ptrdiff_t(cut)}), P::MalformedError);
    // All fields read well here; the one byte left over is the reason to refuse.
    auto longer = inputs;
    longer.push_back(0);
    EXPECT_THROW(P::decodeInputs(longer), P::MalformedError);
    EXPECT_THROW(P::decodeFrame({frame.begin(), frame.end() - 1}), P::MalformedError);
}

TEST(WorldChildProtocol, CountsPastTheirMessageAndUnsoundValuesAreRefused)
{
    // A rider count of 2^40 in an 8-byte message: refused, not reserved.
    std::vector<uint8_t> riders(8, 0);
    // The count is read lowest byte first, so a 1 in byte 5 stands for 2^(8 × 5) = 2^40.
    riders[5] = 1;
    EXPECT_THROW(P::decodeRiders(riders), P::MalformedError);
    EXPECT_THROW(P::decodeNames(riders), P::MalformedError);
    EXPECT_THROW(P::decodePositions(riders), P::MalformedError);

    // Encodes the accepted sample with a single change, so a refusal can be due to that field
    // alone.
    auto withInputs = [](auto change) {
        P::Inputs in = sampleInputs();
        change(in);
        return P::encode(in);
    };
    EXPECT_THROW(P::decodeInputs(withInputs([](P::Inputs& in) { in.width = P::maximumSide + 1; })), P::MalformedError);
    EXPECT_THROW(P::decodeInputs(withInputs([](P::Inputs& in) { in.framesPerSecond = -1; })), P::MalformedError);
    EXPECT_THROW(P::decodeInputs(withInputs([](P::Inputs& in) { in.camera = VelmoraWorldCamera(9); })),
                 P::MalformedError);
    // Each comparison with NaN is false, so a check that only asks whether a value is below or
    // above its limits would let it through.
    EXPECT_THROW(P::decodeInputs(withInputs([](P::Inputs& in) {
                     in.state.distanceMeters = std::numeric_limits<double>::quiet_NaN();
                 })),
                 P::MalformedError);
    auto flag = P::encode(sampleInputs());
    // The position is counted from the end of the message: a field added behind the flag moves it,
    // and this line must follow.
    flag[flag.size() - 18] = 2; // the paused flag: neither 0 nor 1
    EXPECT_THROW(P::decodeInputs(flag), P::MalformedError);

    // A terrain exaggeration that no float holds.
    auto start = P::encode(sampleStart());
    const double written = 1.5;
    const auto* bytes = reinterpret_cast<const uint8_t*>(&written);
    // Finds the field by its bytes instead of a fixed offset. The message carries it as an
    // eight-byte double although the style holds a float, and the match needs the machine's byte
    // order to be the message's.
    const auto at = std::search(start.begin(), start.end(), bytes, bytes + sizeof written);
    // Without a match the copy below would write past the end of the vector.
    ASSERT_NE(at, start.end());
    // Finite as a double, so a check for infinity or NaN alone would accept it, yet far above the
    // largest float of about 3.4e38.
    const double huge = 1e300;
    std::memcpy(&*at, &huge, sizeof huge);
    EXPECT_THROW(P::decodeStart(start), P::MalformedError);

    // Frames of no size, rows of another size, surfaces of no picture's size.
    EXPECT_THROW(P::decodeFrame(P::encode(P::Frame {1, 0, 180, 0})), P::MalformedError);
    // Rows of 320 pixels need 1280 bytes, so 1000 is too short.
    EXPECT_THROW(P::decodeFrame(P::encode(P::Frame {1, 320, 180, 1000})), P::MalformedError);
    EXPECT_THROW(P::decodeSize(P::encodeSize(8)), P::MalformedError);
    EXPECT_THROW(P::decodeSize(P::encodeSize(P::surfaceBytes(P::maximumSide, P::maximumSide) + 1)), P::MalformedError);
}

TEST(WorldChildProtocol, AFrameFitsOnlyASurfaceThatHoldsAllItsRows)
{
    // The rows take 180 × 1280 = 230,400 bytes. A surface one byte smaller is refused, and so is
    // one of 179 rows, which is 1280 bytes short.
    const P::Frame frame {1, 320, 180, 1280};
    EXPECT_TRUE(P::fits(frame, P::surfaceBytes(320, 180)));
    EXPECT_FALSE(P::fits(frame, P::surfaceBytes(320, 180) - 1));
    EXPECT_FALSE(P::fits(frame, P::surfaceBytes(320, 179)));
}

} // namespace
} // namespace tarvik::testing
