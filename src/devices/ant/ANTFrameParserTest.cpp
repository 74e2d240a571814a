/*
 * Runs byte streams through the parser and checks both the messages returned and the bytes left in
 * `buffer`. The streams cover noise, damage, frames split at any point and the longest frame,
 * since the parser has to find its place again after each of them. Frames come from
 * ANTMessage::bytes(), so these tests also rely on that method.
 */
#include "devices/ant/ANTFrameParser.h"

#include <gtest/gtest.h>

#include <vector>

namespace tarvik {
namespace {

Data frameOf(std::uint8_t id, Data payload)
{
    return ANTMessage {id, std::move(payload)}.bytes();
}

Data joined(std::initializer_list<Data> parts)
{
    Data out;
    for (const Data& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

const ANTMessage broadcast {0x4E, {0x01, 0x10, 0x19, 0xFF, 0xFF, 0x00, 0x00, 0x8C, 0x20}};
const ANTMessage response {0x40, {0x01, 0x4B, 0x00}};

TEST(ANTFrameParser, ChunksAndWhatTheyYield)
{
    const Data good = broadcast.bytes();
    Data corrupted = good;
    // Flips one payload bit and leaves the old checksum, so the frame must be rejected. No other
    // byte in it is 0xA4, so the scan runs on to the following frame.
    corrupted[5] ^= 0x01;
    struct Case {
        const char* name;
        Data chunk;
        std::vector<ANTMessage> messages;
        std::size_t buffered;
    };
    const Case cases[] = {
        {"nothing", {}, {}, 0},
        {"no sync byte at all", {0x00, 0x11, 0x22, 0x33}, {}, 0},
        {"noise before a frame", joined({{0x00, 0x55}, good}), {broadcast}, 0},
        {"two frames", joined({good, response.bytes()}), {broadcast, response}, 0},
        {"a corrupted frame before a good one", joined({corrupted, good}), {broadcast}, 0},
        {"a frame and the start of the next", joined({good, {0xA4, 0x03}}), {broadcast}, 2},
        {"a lone sync byte", {0xA4}, {}, 1},
        {"an empty payload", frameOf(0x6F, {}), {ANTMessage {0x6F, {}}}, 0},
    };
    for (const Case& c : cases) {
        // A fresh parser for each row, because leftover bytes would otherwise run into the next
        // one.
        ANTFrameParser parser;
        EXPECT_EQ(parser.append(c.chunk), c.messages) << c.name;
        EXPECT_EQ(parser.buffer.size(), c.buffered) << c.name;
    }
}

TEST(ANTFrameParser, FrameSplitOverTwoChunksComesWithTheSecond)
{
    const Data frame = broadcast.bytes();
    // The frame is 13 bytes long, so the cut runs from 1, just the sync byte, to 12, all but the
    // checksum.
    for (std::size_t cut = 1; cut < frame.size(); ++cut) {
        ANTFrameParser parser;
        EXPECT_TRUE(parser.append(std::span(frame).first(cut)).empty()) << cut;
        EXPECT_EQ(parser.append(std::span(frame).subspan(cut)), std::vector<ANTMessage> {broadcast}) << cut;
        EXPECT_TRUE(parser.buffer.empty()) << cut;
    }
}

TEST(ANTFrameParser, FrameByteByByte)
{
    ANTFrameParser parser;
    std::vector<ANTMessage> all;
    // The 0x00 between the frames is noise that must vanish without holding up the second one.
    for (std::uint8_t byte : joined({broadcast.bytes(), {0x00}, response.bytes()})) {
        const std::uint8_t one[] = {byte};
        for (ANTMessage& message : parser.append(one))
            all.push_back(std::move(message));
    }
    EXPECT_EQ(all, (std::vector<ANTMessage> {broadcast, response}));
}

TEST(ANTFrameParser, SyncByteInsideARejectedFrameStartsTheNextScan)
{
    // A false start "A4 09" whose checksum fails, with a real frame beginning inside it.
    const Data inner = response.bytes();
    // The XOR over a complete valid frame is 0, so the false frame's checksum works out as A4 ^ 09
    // = AD, which does not match its last byte 00.
    Data stream = {0xA4, 0x09, 0x00};
    stream.insert(stream.end(), inner.begin(), inner.end());
    stream.resize(13, 0x00); // the false frame claims 13 bytes in all
    ANTFrameParser parser;
    EXPECT_EQ(parser.append(stream), std::vector<ANTMessage> {response});
}

TEST(ANTFrameParser, MaximumLengthWaitsForAllItsBytesThenTheChecksumDecides)
{
    ANTFrameParser parser;
    const Data big = ANTMessage {0x4E, Data(255, 0x22)}.bytes();
    EXPECT_TRUE(parser.append(std::span(big).first(258)).empty());
    // 255 payload bytes plus 4 make 259, so one byte is missing and the whole partial frame stays
    // buffered.
    EXPECT_EQ(parser.buffer.size(), 258u);
    EXPECT_EQ(parser.append(std::span(big).subspan(258)).size(), 1u);
    EXPECT_TRUE(parser.buffer.empty());

    // The same length with a wrong checksum costs one byte; the rest holds no other sync byte.
    Data bad = big;
    bad.back() ^= 0xFF;
    EXPECT_TRUE(parser.append(bad).empty());
    EXPECT_TRUE(parser.buffer.empty());
}

TEST(ANTFrameParser, BufferNeverHoldsMoreThanOnePartialFrame)
{
    ANTFrameParser parser;
    // 0xA4 is 164, so a frame takes 168 bytes. XORing 167 equal bytes gives 0xA4 again, which
    // matches the checksum byte: the third read brings 192 bytes, one message comes out and 24
    // bytes stay.
    Data chunk(64, 0xA4); // sync bytes everywhere, each claiming a 164-byte payload
    for (int read = 0; read < 100; ++read) {
        parser.append(chunk);
        EXPECT_LT(parser.buffer.size(), 259u);
    }
}

} // namespace
} // namespace tarvik
