/*
 * Checks model recognition, the decoder and the handshake constants against hand-written bytes. In
 * the messages the first byte is the type, followed by pairs of a field key and a varint value; a
 * key is the field number times 8 for a varint, so 0x08 is field 1 and 0x40 is field 8. Most
 * decoder tests send several notifications to one Decoder, and each expectation builds on what the
 * earlier ones left held, so their order matters.
 */
#include "devices/bluetooth/ZwiftController.h"

#include "foundation/Data.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Inputs = std::vector<ControllerInput>;
using Model = ZwiftController::Model;

const ControllerInput shiftUp = ControllerInput::shift(ShiftInput::up());
const ControllerInput shiftDown = ControllerInput::shift(ShiftInput::down());

ControllerInput nav(ControllerNavigation navigation)
{
    return ControllerInput::navigate(navigation);
}

// Encodes seven bits per byte, lowest first, with the top bit set on all but the last byte: 0x7FFD
// becomes 0xFD 0xFF 0x01. The loop body runs before its test, so 0 still yields one byte.
Data varint(std::uint64_t value)
{
    Data out;
    do {
        std::uint8_t byte = value & 0x7F;
        value >>= 7;
        if (value)
            byte |= 0x80;
        out.push_back(byte);
    } while (value);
    return out;
}

// Builds a Ride notification whose only field is field 1, the button mask.
Data rideMessage(std::uint64_t mask)
{
    Data out {0x23, 0x08};
    const Data value = varint(mask);
    out.insert(out.end(), value.begin(), value.end());
    return out;
}

TEST(ZwiftControllerModel, FromRawValueAndAdvertisement)
{
    EXPECT_EQ(ZwiftController::modelFromRawValue(2), Model::playRight);
    EXPECT_EQ(ZwiftController::modelFromRawValue(14), Model::playFirmware2);
    // Covers the gaps between the known values as well as both ends of the byte's range.
    for (int raw : {0, 1, 4, 5, 6, 12, 13, 15, 255})
        EXPECT_EQ(ZwiftController::modelFromRawValue(static_cast<std::uint8_t>(raw)), std::nullopt) << raw;
    EXPECT_EQ(ZwiftController::rawValue(Model::click), 9);

    EXPECT_EQ(ZwiftController::modelFromManufacturerData(Data {0x4A, 0x09, 0x0A}), Model::clickV2Right);
    EXPECT_EQ(ZwiftController::modelFromManufacturerData(Data {0x4A, 0x09, 0x0B, 0x01}), Model::clickV2Left);
    EXPECT_EQ(ZwiftController::modelFromManufacturerData(Data {0x4A, 0x09, 0x05}), std::nullopt);
    EXPECT_EQ(ZwiftController::modelFromManufacturerData(Data {0x4A, 0x09}), std::nullopt);
    // The company bytes in the wrong order must not match.
    EXPECT_EQ(ZwiftController::modelFromManufacturerData(Data {0x09, 0x4A, 0x0A}), std::nullopt);
    EXPECT_TRUE(ZwiftController::isClickV2(Model::clickV2Left));
    EXPECT_FALSE(ZwiftController::isClickV2(Model::click));
}

TEST(ZwiftControllerDecoder, ClickPressesAndReleases)
{
    ZwiftController::Decoder decoder;
    EXPECT_EQ(decoder.decode(Data {0x37, 0x08, 0x00, 0x10, 0x01}), Inputs {shiftUp});
    EXPECT_EQ(decoder.decode(Data {0x37, 0x08, 0x00, 0x10, 0x01}), Inputs {}); // still held
    // A release reports no input, so the check of `pressed` below is what shows that it was
    // noticed.
    EXPECT_EQ(decoder.decode(Data {0x37, 0x08, 0x01, 0x10, 0x01}), Inputs {});
    EXPECT_TRUE(decoder.pressed.empty());
    EXPECT_EQ(decoder.decode(Data {0x37, 0x10, 0x01}), Inputs {shiftUp}); // field 1 absent: pressed
}

TEST(ZwiftControllerDecoder, ClickWithoutFieldsHoldsBoth)
{
    ZwiftController::Decoder decoder;
    // A type byte with nothing after it is a readable message without fields, and both absent
    // buttons read as pressed.
    EXPECT_EQ(decoder.decode(Data {0x37}), (Inputs {shiftUp, shiftDown}));
}

TEST(ZwiftControllerDecoder, RideKeypad)
{
    ZwiftController::Decoder decoder;
    // 0x7FFD is 0x7FFF with bit 0x02 cleared, which is navigation up.
    EXPECT_EQ(decoder.decode(rideMessage(0x7FFD)), Inputs {nav(ControllerNavigation::up)});
    EXPECT_EQ(decoder.decode(rideMessage(0x7FFF)), Inputs {});
    EXPECT_EQ(decoder.decode(rideMessage(0x7FFF & ~0x1000 & ~0x0100)), (Inputs {shiftUp, shiftDown}));
    // Both shift bits stay cleared from the line before, so only left and back are new, while four
    // inputs are now held.
    EXPECT_EQ(decoder.decode(rideMessage(0x7FFF & ~0x1000 & ~0x0100 & ~0x20 & ~0x01)),
              (Inputs {nav(ControllerNavigation::left), nav(ControllerNavigation::back)}));
    // Without field 1 nothing changes.
    EXPECT_EQ(decoder.decode(Data {0x23, 0x10, 0x00}), Inputs {});
    EXPECT_EQ(decoder.pressed.size(), 4u);
}

TEST(ZwiftControllerDecoder, PlayPads)
{
    // Each pad gets its own decoder, because a notification replaces the whole held set and two
    // pads sharing one would release each other's buttons.
    ZwiftController::Decoder left;
    // Field 1 = 1 (left pad), 2 = 0, 3 = 1, 4 = 1, 5 = 1, 6 = 0, 8 = 0.
    EXPECT_EQ(left.decode(Data {0x07, 0x08, 0x01, 0x10, 0x00, 0x18, 0x01, 0x20, 0x01, 0x28, 0x01, 0x30, 0x00, 0x40, 0x00}),
              (Inputs {nav(ControllerNavigation::up), shiftDown}));

    ZwiftController::Decoder right;
    // Right pad, every button released but the lever at full travel (zig-zag 199 = -100).
    EXPECT_EQ(right.decode(Data {0x07, 0x08, 0x00, 0x20, 0x01, 0x28, 0x01, 0x30, 0x01, 0x40, 0xC7, 0x01}), Inputs {shiftUp});
    // Lever at 99 (198): released.
    EXPECT_EQ(right.decode(Data {0x07, 0x08, 0x00, 0x20, 0x01, 0x28, 0x01, 0x30, 0x01, 0x40, 0xC6, 0x01}), Inputs {});
    // Select and back held; lever at +100 (200).
    EXPECT_EQ(right.decode(Data {0x07, 0x20, 0x00, 0x28, 0x00, 0x30, 0x01, 0x40, 0xC8, 0x01}),
              (Inputs {nav(ControllerNavigation::select), nav(ControllerNavigation::back), shiftUp}));
}

TEST(ZwiftControllerDecoder, UnreadableNotificationsKeepTheHeldButtons)
{
    ZwiftController::Decoder decoder;
    // Puts shift up into the held set, so that the loop has something to lose.
    decoder.decode(Data {0x37, 0x08, 0x00, 0x10, 0x01});
    const auto held = decoder.pressed;
    // In turn: no bytes at all, a key without its value, a key of a wire type other than varint,
    // an unknown message type, and a varint that ends while its top bit promises another byte.
    for (const Data& bytes : {Data {}, Data {0x37, 0x08}, Data {0x37, 0x0B, 0x00}, Data {0x99, 0x08, 0x00}, Data {0x37, 0x08, 0x80}}) {
        EXPECT_EQ(decoder.decode(bytes), Inputs {}) << testing::PrintToString(bytes);
        // The empty result alone would prove little, since a repeated press returns nothing too.
        EXPECT_EQ(decoder.pressed, held);
    }
}

TEST(ZwiftControllerConstants, HandshakeBytes)
{
    EXPECT_EQ(std::string(ZwiftController::rideOn.begin(), ZwiftController::rideOn.end()), "RideOn");
    EXPECT_EQ(Data(ZwiftController::unlockAcknowledge.begin(), ZwiftController::unlockAcknowledge.end()), (Data {0xFF, 0x04, 0x00}));
}

} // namespace
} // namespace tarvik
