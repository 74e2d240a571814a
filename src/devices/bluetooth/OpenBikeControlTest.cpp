/*
 * Checks the decoder first on single notifications, then on a sequence that shares one decoder,
 * and finally the exact bytes of the app information message. The split matters because the result
 * of a notification depends on which ids earlier ones left pressed.
 */
#include "devices/bluetooth/OpenBikeControl.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Inputs = std::vector<ControllerInput>;

ControllerInput shift(ShiftInput input)
{
    return ControllerInput::shift(input);
}

ControllerInput nav(ControllerNavigation navigation)
{
    return ControllerInput::navigate(navigation);
}

TEST(OpenBikeControlDecoder, NotificationsFromAFreshDecoder)
{
    struct Case {
        const char* name;
        Data bytes;
        Inputs inputs;
    };
    // The cases cover each way to get no input (release, unknown id, even length, missing pairs,
    // wrong type, empty) as well as the order and merging of inputs.
    const Case cases[] = {
        {"set gear", {0x01, 0x03, 0x05}, {shift(ShiftInput::set(4))}},
        {"set gear state 1 ignored", {0x01, 0x03, 0x01}, {}},
        {"shift up and down", {0x01, 0x30, 0x01, 0x31, 0x01}, {shift(ShiftInput::up()), shift(ShiftInput::down())}},
        {"fixed shift buttons", {0x01, 0x01, 0x01, 0x02, 0x01}, {shift(ShiftInput::up()), shift(ShiftInput::down())}},
        {"shift wins over navigation", {0x01, 0x30, 0x01, 0x10, 0x01}, {shift(ShiftInput::up())}},
        {"navigation alone", {0x01, 0x10, 0x01, 0x15, 0x02}, {nav(ControllerNavigation::up), nav(ControllerNavigation::back)}},
        {"duplicate shifts removed", {0x01, 0x01, 0x01, 0x30, 0x01}, {shift(ShiftInput::up())}},
        {"every training button", {0x01, 0x32, 0x01, 0x33, 0x01, 0x34, 0x01, 0x38, 0x01}, {shift(ShiftInput::skip()), shift(ShiftInput::pause()), shift(ShiftInput::resume()), shift(ShiftInput::toggleErg())}},
        {"released", {0x01, 0x30, 0x00}, {}},
        {"unknown button", {0x01, 0x77, 0x01}, {}},
        {"even length", {0x01, 0x30, 0x01, 0x31}, {}},
        {"header only", {0x01}, {}},
        {"other message type", {0x02, 0x30, 0x01}, {}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        // Built anew for each case; a shared decoder would treat 0x30 as still held from an
        // earlier case and report nothing.
        OpenBikeControl::Decoder decoder;
        EXPECT_EQ(decoder.decode(c.bytes), c.inputs) << c.name;
    }
}

TEST(OpenBikeControlDecoder, PressTracking)
{
    OpenBikeControl::Decoder decoder;
    // 0x10 is left out of the result because a shift came with it, yet it is tracked as pressed.
    EXPECT_EQ(decoder.decode(Data {0x01, 0x30, 0x01, 0x10, 0x01}), Inputs {shift(ShiftInput::up())});
    EXPECT_EQ(decoder.pressed, (std::set<std::uint8_t> {0x10, 0x30}));
    EXPECT_EQ(decoder.decode(Data {0x01, 0x30, 0x01, 0x10, 0x01}), Inputs {}); // held
    EXPECT_EQ(decoder.decode(Data {0x01, 0x30, 0x00}), Inputs {});
    // Releasing 0x30 leaves 0x10 held, since a button missing from a notification keeps its state.
    EXPECT_EQ(decoder.pressed, std::set<std::uint8_t> {0x10});
    // Counts as a new press because the release before it cleared the id.
    EXPECT_EQ(decoder.decode(Data {0x01, 0x30, 0x01}), Inputs {shift(ShiftInput::up())});
    // Set gear reports every time.
    EXPECT_EQ(decoder.decode(Data {0x01, 0x03, 0x05}), Inputs {shift(ShiftInput::set(4))});
    EXPECT_EQ(decoder.decode(Data {0x01, 0x03, 0x05}), Inputs {shift(ShiftInput::set(4))});
    EXPECT_FALSE(decoder.pressed.contains(0x03));
}

TEST(OpenBikeControl, AppInfo)
{
    const Data expected {0x04, 0x01, 0x06, 't', 'a', 'r', 'v', 'i', 'k', 0x05, '1', '.', '2', '.', '3', 0x0F,
                         0x01, 0x02, 0x03, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x30, 0x31, 0x32, 0x33, 0x34, 0x38};
    EXPECT_EQ(OpenBikeControl::appInfo("1.2.3"), expected);
    EXPECT_EQ(expected.size(), 31u);

    // Eight bytes over the limit of 32, so the cut shows in both the length byte and the total
    // size.
    const std::string longVersion(40, '9');
    const Data info = OpenBikeControl::appInfo(longVersion);
    // Index 9 is the version length: two leading bytes, the name length and six name bytes come
    // before it.
    EXPECT_EQ(info[9], 32);
    // Swaps the five bytes of "1.2.3" for 32, which makes 58.
    EXPECT_EQ(info.size(), 31u - 5 + 32);
    // An empty version still has its length byte.
    EXPECT_EQ(OpenBikeControl::appInfo("")[9], 0);
}

} // namespace
} // namespace tarvik
