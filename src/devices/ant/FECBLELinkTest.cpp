/*
 * Checks how FECBLELink cuts notifications into ANT messages and wraps control pages into frames,
 * with byte vectors standing in for the Bluetooth side. The decoding cases form a table of raw
 * input, expected messages and expected reasons. The other tests act as the link's owner: start or
 * command gives a frame, and written reports its outcome before another can come out. Expected
 * frames are built by the fixture's own helper instead of FECBLELink::frame, so a wrong id,
 * channel or page shows as a difference in bytes.
 */
#include "devices/ant/FECBLELink.h"

#include "testing/ManualScheduler.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

Data joined(std::initializer_list<Data> parts)
{
    Data out;
    for (const Data& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The payload is the channel, then the eight page bytes. Cadence is 90, and power is 0x2C + 256 *
// (0x31 & 0x0F) = 44 + 256 = 300 W.
const ANTMessage broadcast {0x4E, {0x05, 0x19, 0x10, 90, 0x00, 0x00, 0x2C, 0x31, 0x20}};
// Speed is 0x2710 = 10000 steps of 0.001 m/s, so 36 km/h. The heart rate of 140 counts only
// because 0x25 & 0x03 is not 0.
const ANTMessage general {0x4E, {0x05, 0x10, 0x19, 0x00, 0x00, 0x10, 0x27, 140, 0x25}};

struct FECBLELinkTest : testing::Test {
    ManualScheduler clock;
    FECBLELink link {ControlCommandTrace(ControlCommandTrace::Link::fec, clock, [](const std::string&) {})};

    // A sync byte, length, id, nine payload bytes and checksum make the 13 bytes of an
    // acknowledged data frame.
    Data frame(std::uint8_t channel, const ANTPage& page) { return ANTMessage {0x4F, joined({{channel}, Data(page.begin(), page.end())})}.bytes(); }
};

TEST(FECBLELinkDecode, SplitsNotificationsIntoMessages)
{
    struct Case {
        const char* name;
        Data bytes;
        std::vector<ANTMessage> messages;
        std::vector<std::string> rejected;
    };
    const Data good = broadcast.bytes();
    Data badChecksum = good;
    // Only the last byte changes, so length and id still pass and the checksum alone can cause the
    // rejection.
    badChecksum.back() ^= 0x01;
    // Where a good frame follows a bad one, it must be missing from the messages, because decoding
    // stops at the first malformed frame. Messages decoded before that point are kept.
    const Case cases[] = {
        {"empty", {}, {}, {}},
        {"two broadcasts", joined({good, general.bytes()}), {broadcast, general}, {}},
        {"channel response skipped", joined({ANTMessage {0x40, {0x05, 0x4F, 0x05}}.bytes(), good}), {broadcast}, {}},
        {"acknowledged and burst data", joined({ANTMessage {0x4F, broadcast.payload}.bytes(), ANTMessage {0x50, broadcast.payload}.bytes()}), {ANTMessage {0x4F, broadcast.payload}, ANTMessage {0x50, broadcast.payload}}, {}},
        {"no sync byte", joined({{0x00}, good}), {}, {"no sync byte (0x00)"}},
        {"noise after a frame", joined({good, {0x5A}}), {broadcast}, {"no sync byte (0x5A)"}},
        {"three bytes", {0xA4, 0x09, 0x4E}, {}, {"truncated frame (3 bytes)"}},
        {"length beyond the notification", {0xA4, 0x09, 0x4E, 0x05}, {}, {"length 9 exceeds frame (4 bytes)"}},
        {"bad checksum", joined({badChecksum, good}), {}, {"bad checksum"}},
        {"short data message", ANTMessage {0x4E, {1, 2, 3, 4, 5}}.bytes(), {}, {"short data message (5 bytes)"}},
        {"unexpected id", joined({good, ANTMessage {0x6F, {0x20}}.bytes(), good}), {broadcast}, {"unexpected message id 0x6F"}},
    };
    for (const Case& c : cases) {
        const auto decoded = FECBLELink::decode(c.bytes);
        EXPECT_EQ(decoded.messages, c.messages) << c.name;
        EXPECT_EQ(decoded.rejected, c.rejected) << c.name;
    }
}

TEST_F(FECBLELinkTest, StartAsksForCapabilitiesOnChannelFive)
{
    EXPECT_EQ(link.channel, 5);
    EXPECT_EQ(link.start(std::nullopt), frame(5, FECPage::capabilitiesRequest));
    EXPECT_EQ(link.written(true), std::nullopt);
}

TEST_F(FECBLELinkTest, StartWithWeightsSendsThemFirst)
{
    EXPECT_EQ(link.start(FECControl::Rider {75, 10}), frame(5, FECPage::userConfiguration(75, 10, 0.7)));
    EXPECT_EQ(link.written(true), frame(5, FECPage::capabilitiesRequest));
}

TEST_F(FECBLELinkTest, CommandsAreFramedOnTheTrainersChannelAndFailedWritesRetried)
{
    link.start(std::nullopt);
    // Acknowledges the capabilities request. While it was in flight, the command below would only
    // be queued and return nothing.
    link.written(true);
    link.channel = 3; // learnt from the trainer's data messages
    const Data target = frame(3, FECPage::targetPower(200));
    EXPECT_EQ(link.command([](FECControl& control) { return control.setErgTarget(200); }), target);
    EXPECT_EQ(target.size(), 13u);
    // The write that command asked for counts as the first, so two failures bring the same frame
    // back and the third gives it up.
    EXPECT_EQ(link.written(false), target);
    EXPECT_EQ(link.written(false), target);
    EXPECT_EQ(link.written(false), std::nullopt); // dropped after three writes
    EXPECT_EQ(link.command([](FECControl& control) { return control.pauseTraining(); }), frame(3, FECPage::targetPower(0)));
}

TEST_F(FECBLELinkTest, ReceiveTurnsPagesIntoReadingsInformationAndReplies)
{
    // A general and a trainer page on channel 7, then a manufacturer page: two readings and the
    // device information; the channel follows the trainer.
    const ANTMessage onSeven {0x4E, {0x07, 0x19, 0x10, 90, 0x00, 0x00, 0x2C, 0x31, 0x20}};
    const ANTMessage manufacturer {0x4E, {0x07, 80, 0xFF, 0xFF, 0x01, 0x59, 0x00, 0x01, 0x00}};
    const auto got = link.receive(joined({general.bytes(), onSeven.bytes(), manufacturer.bytes()}));
    ASSERT_EQ(got.readings.size(), 2u);
    EXPECT_EQ(got.readings[0].heartRateBPM, 140);
    EXPECT_TRUE(got.readings[1].powerWatts);
    EXPECT_FALSE(got.info.empty());
    EXPECT_FALSE(got.frame);
    EXPECT_EQ(link.channel, 7);

    // A capabilities page without simulation while a grade is wanted asks for the grade again,
    // framed on the trainer's channel; a rejected frame is counted.
    link.control.lastMode = FECControl::Mode::grade(0.03);
    // The last byte, 0x03, sets the bits for basic resistance and target power but leaves 0x04,
    // simulation, clear. Unknown capabilities count as simulating, so this is a change and
    // triggers a reply.
    const ANTMessage capabilities {0x4E, {0x07, 54, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x03}};
    // The stray zero byte is no sync byte. It is rejected, yet the page decoded ahead of it still
    // takes effect.
    const auto reply = link.receive(joined({capabilities.bytes(), Data {0x00}}));
    ASSERT_TRUE(reply.frame);
    // Index 3 is the channel, after the sync byte, length and message id.
    EXPECT_EQ((*reply.frame)[3], 7);
    EXPECT_EQ(reply.rejected.size(), 1u);
    EXPECT_EQ(link.rejectedCount, 1);
}

} // namespace
} // namespace tarvik
