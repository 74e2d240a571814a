/*
 * Compares framed messages with expected bytes, including an empty payload, and probes both sides
 * of the payload limit.
 */
#include "devices/ant/ANTMessage.h"

#include "foundation/Error.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(ANTMessage, FramesWithLengthIdPayloadAndXorChecksum)
{
    struct Case {
        ANTMessage message;
        Data frame;
    };
    const Case cases[] = {
        {{0x4A, {0x00}}, {0xA4, 0x01, 0x4A, 0x00, 0xEF}},
        {{0x6F, {}}, {0xA4, 0x00, 0x6F, 0xA4 ^ 0x6F}},
        {{0x4F, {0x05, 0x31, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x20, 0x03}},
         {0xA4, 0x09, 0x4F, 0x05, 0x31, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x20, 0x03, 0x0A}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message.bytes(), c.frame) << testing::PrintToString(c.frame);
}

TEST(ANTMessage, LongestPayloadStillFramesAndLongerOnesAreRefused)
{
    // 255 is the largest value the length byte holds; with the 4 framing bytes the frame is 259
    // long.
    const ANTMessage longest {0x4E, Data(255, 0x11)};
    const Data frame = longest.bytes();
    ASSERT_EQ(frame.size(), 259u);
    EXPECT_EQ(frame[1], 255);
    // One byte more would wrap the length byte to 0, so bytes() has to throw.
    EXPECT_THROW(ANTMessage({0x4E, Data(256, 0x11)}).bytes(), Error);
}

} // namespace
} // namespace tarvik
