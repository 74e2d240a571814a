// Random input over every ANT parser and decoder: nothing may crash, read out of bounds or break
// the invariants the owners rely on. Fixed seeds keep failures reproducible.
#include "devices/ant/ANTDataMessage.h"
#include "devices/ant/ANTDeviceInfoLog.h"
#include "devices/ant/ANTDeviceInfoPage.h"
#include "devices/ant/ANTDeviceID.h"
#include "devices/ant/ANTFrameParser.h"
#include "devices/ant/BikePowerPage.h"
#include "devices/ant/FECBLELink.h"
#include "devices/ant/FECControl.h"
#include "devices/ant/FECPage.h"
#include "devices/ant/SpeedCadencePage.h"
#include "testing/ManualScheduler.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace tarvik {
namespace {

// Rounds per test; the FECControl test multiplies this by five, giving 20000 operations.
constexpr int iterations = 4000;

// Random bytes, biased towards the bytes that steer the parsers (sync, data ids, page numbers).
Data randomBytes(std::mt19937& random, std::size_t maximumLength)
{
    static constexpr std::uint8_t interesting[] = {0xA4, 0x09, 0x4E, 0x4F, 0x50, 0x40, 0x6F, 0x00, 0xFF, 0x80, 0xC0, 16, 25, 54, 71, 80, 81, 2, 3};
    // The engine yields the same numbers everywhere, but the standard leaves the distributions to
    // the library, so a seed repeats a run only with the same standard library.
    std::uniform_int_distribution<std::size_t> length(0, maximumLength);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> pick(0, 3);
    // The length may be 0, so callers also feed empty input to the code under test.
    Data out(length(random));
    // pick is 0 about one time in four, so roughly a quarter of the bytes come from the table and
    // the rest are uniform.
    for (std::uint8_t& b : out)
        b = pick(random) == 0 ? interesting[static_cast<std::size_t>(byte(random)) % std::size(interesting)] : static_cast<std::uint8_t>(byte(random));
    return out;
}

TEST(ANTParsersFuzz, FrameParserStaysBoundedAndEmitsOnlyWellFormedMessages)
{
    std::mt19937 random(1234);
    // One parser lives through all the rounds, so frames can begin in one chunk and end in a later
    // one.
    ANTFrameParser parser;
    for (int i = 0; i < iterations; ++i) {
        const Data chunk = randomBytes(random, 64);
        for (const ANTMessage& message : parser.append(chunk)) {
            ANTFrameParser again;
            // Encoding a message and parsing it afresh must give back exactly that one message,
            // with nothing lost and nothing extra.
            EXPECT_EQ(again.append(message.bytes()), std::vector<ANTMessage> {message});
            const auto data = ANTDataMessage::from(message);
            if (data) {
                // The owners use the channel as a small number and look the device type up without
                // its pairing bit, so neither may carry stray high bits.
                EXPECT_LT(data->channel, 32);
                EXPECT_TRUE(!data->device || data->device->deviceType < 128);
            }
        }
        // The length is one byte, so the longest frame is 255 payload bytes plus sync, length, id
        // and checksum, 259 in all. A complete frame must have been consumed, which leaves at most
        // 258 bytes waiting.
        ASSERT_LT(parser.buffer.size(), 259u);
    }
}

TEST(ANTParsersFuzz, DataMessagesFromAnyPayload)
{
    std::mt19937 random(99);
    for (int i = 0; i < iterations; ++i) {
        const Data payload = randomBytes(random, 24);
        for (std::uint8_t id : {0x4E, 0x4F, 0x50, 0x51}) {
            const auto data = ANTDataMessage::from({id, payload});
            // Nine bytes are one channel byte and an eight-byte page. A payload of 8 must give
            // nothing, and longer ones are accepted whatever their extra bytes hold.
            EXPECT_EQ(data.has_value(), ANTMessage::isDataMessage(id) && payload.size() >= 9);
            if (data && data->rssi) {
                EXPECT_TRUE(*data->rssi >= -128 && *data->rssi <= 127);
            }
        }
    }
}

TEST(ANTParsersFuzz, PageDecodersTakeAnyBytes)
{
    std::mt19937 random(7);
    ANTDeviceInfoLog log;
    std::set<ANTDeviceID> devices;
    for (int i = 0; i < iterations; ++i) {
        // Lengths run from 0 to 10, on both sides of the eight bytes of a real page. Most results
        // below are dropped, since the point is that decoding neither crashes nor reads past the
        // end.
        const Data page = randomBytes(random, 10);
        FECPage::general(page);
        FECPage::trainer(page);
        FECPage::capabilities(page);
        FECPage::commandStatus(page);
        SpeedCadencePage::combined(page);
        SpeedCadencePage::single(page);
        ANTDeviceInfoPage::common(page);
        ANTDeviceInfoPage::background(page, 1234);
        if (const auto power = BikePowerPage::power(page); power && power->leftBalanceHalfPercent) {
            EXPECT_GE(*power->leftBalanceHalfPercent, 0);
            // The unit is half a percent, so 200 stands for 100 %.
            EXPECT_LE(*power->leftBalanceHalfPercent, 200);
        }
        // 128 types times 4 numbers give at most 512 ids, so 4000 rounds are certain to repeat
        // some. That is what puts the one-entry-per-device check to work.
        const ANTDeviceID id {static_cast<std::uint8_t>(random() % 128), static_cast<std::uint16_t>(random() % 4), 1};
        devices.insert(id);
        log.note(page, id);
    }
    // One entry per device that sent anything, never more.
    EXPECT_EQ(log.reported.size(), devices.size());
}

TEST(ANTParsersFuzz, DeviceIDTextFromAnyText)
{
    std::mt19937 random(5);
    static constexpr char alphabet[] = "ant:0123456789+-: x";
    for (int i = 0; i < iterations; ++i) {
        std::string text = "ant:";
        const std::size_t length = random() % 16;
        // The fixed prefix takes the text on to the number parsing. Up to 15 characters follow,
        // and the - 1 keeps the terminating null of the alphabet out of the draw.
        for (std::size_t k = 0; k < length; ++k)
            text += alphabet[random() % (sizeof alphabet - 1)];
        if (const auto id = ANTDeviceID::parse(text)) {
            EXPECT_LT(id->deviceType, 128);
            // Compares ids rather than texts: what string writes must parse back to the same id.
            EXPECT_EQ(ANTDeviceID::parse(id->string()), id);
        }
    }
}

TEST(ANTParsersFuzz, FECOverBluetoothDecodeRejectsAtMostOnceAndKeepsOnlyDataMessages)
{
    std::mt19937 random(42);
    for (int i = 0; i < iterations; ++i) {
        const auto decoded = FECBLELink::decode(randomBytes(random, 40));
        EXPECT_LE(decoded.rejected.size(), 1u);
        for (const ANTMessage& message : decoded.messages) {
            EXPECT_TRUE(ANTMessage::isDataMessage(message.id));
            // Guarantees that a whole page follows the channel byte, so a receiver can take the
            // page without another length check.
            EXPECT_GE(message.payload.size(), 9u);
        }
    }
}

TEST(ANTParsersFuzz, FECControlUnderRandomOperationsKeepsOnePageInFlight)
{
    std::mt19937 random(2024);
    ManualScheduler clock;
    FECControl control(ControlCommandTrace(ControlCommandTrace::Link::fec, clock, [](const std::string&) {}));
    for (int i = 0; i < iterations * 5; ++i) {
        const Data page = randomBytes(random, 8);
        switch (random() % 12) {
        // Gives -500 to 2499, so negative targets occur too. The cast comes before the subtraction
        // because the engine's result is unsigned and would wrap around.
        case 0: control.setErgTarget(static_cast<int>(random() % 3000) - 500); break;
        // Gives -2.0 to 2.0 in steps of 0.001.
        case 1: control.setSimulation((static_cast<double>(random() % 4001) - 2000) / 1000.0); break;
        case 2: control.pauseTraining(); break;
        case 3: control.resumeTraining(); break;
        case 4: control.end(); break;
        case 5: control.configureRider(static_cast<double>(random() % 200), static_cast<double>(random() % 60)); break;
        case 6: control.connected(); break;
        case 7:
            if (const auto capabilities = FECPage::capabilities(page))
                control.received(*capabilities);
            break;
        case 8:
            // Draws page numbers 48 to 55, so a status may name a page that is not in flight. The
            // result comes from decoding a full page 71, and 2 stands in for the result byte when
            // the random page is empty.
            control.received(FECPage::CommandStatus {static_cast<std::uint8_t>(48 + random() % 8), 0,
                                                     FECPage::commandStatus(ANTPage {71, 0, 0, page.empty() ? std::uint8_t(2) : page[0]})->result});
            break;
        case 9:
        // Completion has two of the twelve cases and failure one, so transfers succeed twice as
        // often as they fail.
        case 10: control.transferCompleted(); break;
        case 11: control.transferFailed(); break;
        }
        ASSERT_GE(control.attempts, 0);
        // Three attempts is the ceiling, and a page in flight has used at least one of them.
        ASSERT_LE(control.attempts, 3);
        if (control.inFlight) {
            ASSERT_GE(control.attempts, 1);
        }
        // At most one waiting page per page number.
        std::set<std::uint8_t> numbers;
        // Byte 0 is the page number, and insert reports false in second when that number is
        // already waiting.
        for (const ANTPage& queued : control.queue)
            ASSERT_TRUE(numbers.insert(queued[0]).second);
    }
}

} // namespace
} // namespace tarvik
