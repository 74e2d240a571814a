/*
 * Feeds hand-built payloads to ANTDataMessage::from and checks the decoded fields, the fallback
 * for shortened extensions and the refusals.
 */
#include "devices/ant/ANTDataMessage.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

const Data page {0x10, 0x19, 0xFF, 0xFF, 0x00, 0x00, 0x8C, 0x20};

// Lays out channel byte, eight page bytes, then `extended`, whose first byte is therefore the flag
// byte at index 9.
Data payload(std::uint8_t channel, Data extended = {})
{
    Data out {channel};
    out.insert(out.end(), page.begin(), page.end());
    out.insert(out.end(), extended.begin(), extended.end());
    return out;
}

TEST(ANTDataMessage, RecognisesDataMessagesAndTheirExtendedFields)
{
    struct Case {
        const char* name;
        ANTMessage message;
        std::optional<ANTDeviceID> device;
        std::optional<int> rssi;
    };
    // In the "channel id and rssi" row, 0xC0 sets both flags. The number is 0x34 | 0x12 << 8 =
    // 0x1234, the type 0x91 & 0x7F = 17, and byte 15, 0xC4, read as signed gives -60.
    const Case cases[] = {
        {"broadcast without extension", {0x4E, payload(1)}, std::nullopt, std::nullopt},
        {"acknowledged", {0x4F, payload(1)}, std::nullopt, std::nullopt},
        {"burst", {0x50, payload(1)}, std::nullopt, std::nullopt},
        {"channel id and rssi", {0x4E, payload(1, {0xC0, 0x34, 0x12, 0x91, 0x05, 0x20, 0xC4, 0x00})}, ANTDeviceID {17, 0x1234, 5}, -60},
        {"channel id only", {0x4E, payload(1, {0x80, 0x34, 0x12, 0x78, 0x01})}, ANTDeviceID {120, 0x1234, 1}, std::nullopt},
        {"rssi only, block at byte 10", {0x4E, payload(1, {0x40, 0x20, 0xB0, 0x00})}, std::nullopt, -80},
        {"channel id flag but too short: rssi looked for at byte 10", {0x4E, payload(1, {0xC0, 0x20, 0xB0, 0x00})}, std::nullopt, -80},
        {"rssi flag but block cut short", {0x4E, payload(1, {0x40, 0x20, 0xB0})}, std::nullopt, std::nullopt},
        {"flag byte without flags", {0x4E, payload(1, {0x00, 0x34, 0x12, 0x91, 0x05})}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto data = ANTDataMessage::from(c.message);
        ASSERT_TRUE(data) << c.name;
        EXPECT_EQ(data->channel, 1) << c.name;
        EXPECT_TRUE(std::equal(page.begin(), page.end(), data->page.begin())) << c.name;
        EXPECT_EQ(data->device, c.device) << c.name;
        EXPECT_EQ(data->rssi, c.rssi) << c.name;
    }
}

TEST(ANTDataMessage, ChannelDropsTheBurstSequenceBits)
{
    // 0xE3 & 0x1F = 3: the top three bits are dropped.
    const auto data = ANTDataMessage::from({0x50, payload(0xE3)});
    ASSERT_TRUE(data);
    EXPECT_EQ(data->channel, 3);
}

// Ids 0x40 and 0x51 are refused despite a full payload; a data id with 8 bytes falls one short of
// the minimum of 9.
TEST(ANTDataMessage, RefusesOtherIdsAndShortPayloads)
{
    EXPECT_FALSE(ANTDataMessage::from({0x40, payload(1)}));
    EXPECT_FALSE(ANTDataMessage::from({0x51, payload(1)}));
    EXPECT_FALSE(ANTDataMessage::from({0x4E, Data(8, 0x00)}));
    EXPECT_FALSE(ANTDataMessage::from({0x4E, {}}));
}

} // namespace
} // namespace tarvik
