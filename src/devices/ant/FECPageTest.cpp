/*
 * Checks the FE-C page codec byte for byte, with no channel or stick involved. Decoder tests feed
 * literal eight-byte pages and compare whole structs; encoder tests compare whole pages, so a
 * changed filler byte fails just as a changed value does. Numbers wider than a byte travel low
 * byte first. The tests share no state and may run in any order.
 */
#include "devices/ant/FECPage.h"

#include "foundation/Data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarvik {
namespace {

using Result = FECPage::CommandStatus::Result;

TEST(FECPageDecoders, GeneralPage)
{
    // Speed sits in bytes 4 and 5 in thousandths of a metre per second: 0x2710 is 10000, so 10 m/s
    // times 3.6 gives 36 km/h. Only the two lowest bits of byte 7 name the source. 0x24 has bit 2
    // set and still counts as invalid, so testing the whole low nibble would be wrong. A speed of
    // 0 is a value, while a heart rate of 0 is none.
    const struct {
        const char* name;
        ANTPage page;
        FECPage::General general;
    } cases[] = {
        // 10 m/s; byte 7's low bits give the heart rate's source, its high nibble the state.
        {"heart rate from an ANT+ belt", {16, 0x19, 0x00, 0x00, 0x10, 0x27, 140, 0x25}, {36.0, 140}},
        {"heart rate from a 5 kHz belt", {16, 0x19, 0x00, 0x00, 0x10, 0x27, 140, 0x26}, {36.0, 140}},
        {"heart rate from hand contacts", {16, 0x19, 0x00, 0x00, 0x10, 0x27, 140, 0x37}, {36.0, 140}},
        {"source invalid: no heart rate", {16, 0x19, 0x00, 0x00, 0x10, 0x27, 140, 0x24}, {36.0, std::nullopt}},
        {"source invalid, state bits only", {16, 0x19, 0x00, 0x00, 0x10, 0x27, 140, 0x30}, {36.0, std::nullopt}},
        {"no speed, heart rate 0", {16, 0x19, 0x00, 0x00, 0xFF, 0xFF, 0, 0x25}, {}},
        {"heart rate 0xFF", {16, 0x19, 0x00, 0x00, 0x00, 0x00, 0xFF, 0x25}, {0.0, std::nullopt}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FECPage::general(c.page), c.general) << c.name;
}

TEST(FECPageDecoders, TrainerPage)
{
    // Power is byte 5 plus the low nibble of byte 6: 0x2C and 0x1 make 0x12C, or 300 W. The high
    // nibble 3 is no part of it; left in, it would give 0x312C, or 12588 W.
    EXPECT_EQ(FECPage::trainer(ANTPage {25, 0x10, 90, 0x00, 0x00, 0x2C, 0x31, 0x00}), (FECPage::Trainer {90.0, 300}));
    // The invalid marker is 0xFFF in twelve bits, so it must be recognised whatever the high
    // nibble holds: 0 here, 0xF in the next case. A cadence of 0 there is a real reading, not a
    // missing one.
    EXPECT_EQ(FECPage::trainer(ANTPage {25, 0x10, 0xFF, 0x00, 0x00, 0xFF, 0x0F, 0x00}), (FECPage::Trainer {}));
    EXPECT_EQ(FECPage::trainer(ANTPage {25, 0x10, 0, 0x00, 0x00, 0xFF, 0xFF, 0x00}), (FECPage::Trainer {0.0, std::nullopt}));
}

TEST(FECPageDecoders, CapabilitiesPage)
{
    EXPECT_EQ(FECPage::capabilities(ANTPage {54, 0xFF, 0xFF, 0xFF, 0xFF, 0xE8, 0x03, 0x07}), (FECPage::Capabilities {1000, true, true, true}));
    // A missing maximum resistance does not void the page: the mode bits are read on their own,
    // and 0x02 sets target power alone.
    EXPECT_EQ(FECPage::capabilities(ANTPage {54, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02}),
              (FECPage::Capabilities {std::nullopt, false, true, false}));
}

TEST(FECPageDecoders, CommandStatusPage)
{
    // Bytes 5 and 254 lie just inside the gap between the known codes. They empty only the result;
    // the page still decodes with its command and sequence.
    const struct {
        std::uint8_t byte;
        std::optional<Result> result;
    } cases[] = {{0, Result::pass}, {1, Result::fail}, {2, Result::notSupported}, {3, Result::rejected}, {4, Result::pending}, {255, Result::uninitialized}, {5, std::nullopt}, {254, std::nullopt}};
    for (const auto& c : cases) {
        const auto status = FECPage::commandStatus(ANTPage {71, 51, 7, c.byte, 0xFF, 0xFF, 0xFF, 0xFF});
        ASSERT_TRUE(status);
        EXPECT_EQ(*status, (FECPage::CommandStatus {51, 7, c.result})) << int(c.byte);
    }
    EXPECT_EQ(toString(Result::notSupported), "notSupported");
}

TEST(FECPageDecoders, RefusePagesOfAnotherNumberOrLength)
{
    const ANTPage general {16, 0, 0, 0, 0, 0, 0, 0};
    // The short and the long page carry the number their decoder expects, so only the length can
    // make it refuse them. The empty page at the end requires the length check to come before the
    // number is read.
    const Data shortPage {25, 0, 0, 0, 0, 0, 0};
    const Data longPage {54, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(FECPage::trainer(general));
    EXPECT_FALSE(FECPage::capabilities(general));
    EXPECT_FALSE(FECPage::commandStatus(general));
    EXPECT_FALSE(FECPage::general(ANTPage {25, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(FECPage::trainer(shortPage));
    EXPECT_FALSE(FECPage::capabilities(longPage));
    EXPECT_FALSE(FECPage::general(Data {}));
}

TEST(FECPageEncoders, BasicResistance)
{
    // One step is half a percent. 25.25 % is 50.5 steps and must round up to 51, which tells
    // rounding from truncation.
    const struct {
        double percent;
        std::uint8_t byte;
    } cases[] = {{0, 0}, {-5, 0}, {25, 50}, {25.25, 51}, {100, 200}, {150, 200}};
    for (const auto& c : cases)
        EXPECT_EQ(FECPage::basicResistance(c.percent), (ANTPage {0x30, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, c.byte})) << c.percent;
}

TEST(FECPageEncoders, TargetPower)
{
    // One step is a quarter watt: 200 W is 800, or 0x0320.
    EXPECT_EQ(FECPage::targetPower(200), (ANTPage {0x31, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x20, 0x03}));
    EXPECT_EQ(FECPage::targetPower(-5), (ANTPage {0x31, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}));
    EXPECT_EQ(FECPage::targetPower(20000), (ANTPage {0x31, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    // Four times the largest int does not fit an int, so the encoder has to clamp before it
    // multiplies or calculate in a wider type.
    EXPECT_EQ(FECPage::targetPower(std::numeric_limits<int>::max()), (ANTPage {0x31, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(FECPageEncoders, WindResistance)
{
    EXPECT_EQ(FECPage::windResistance(0, 0, 1), (ANTPage {0x32, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x7F, 0x64}));
    // Wind speed is sent with an offset of 127, so still air is 0x7F, and -200 km/h is clamped to
    // -127 and sent as 0. The coefficient and the drafting factor are in hundredths.
    EXPECT_EQ(FECPage::windResistance(0.51, -200, 0.5), (ANTPage {0x32, 0xFF, 0xFF, 0xFF, 0xFF, 51, 0, 50}));
    // The largest coefficient stays below 0xFF, which would mean "use the trainer's default".
    EXPECT_EQ(FECPage::windResistance(5, 200, -1), (ANTPage {0x32, 0xFF, 0xFF, 0xFF, 0xFF, 254, 254, 0}));
    EXPECT_EQ(FECPage::windResistance(2.55, 0, 1), (ANTPage {0x32, 0xFF, 0xFF, 0xFF, 0xFF, 254, 0x7F, 0x64}));
    EXPECT_EQ(FECPage::windResistance(2.54, 0, 1), (ANTPage {0x32, 0xFF, 0xFF, 0xFF, 0xFF, 254, 0x7F, 0x64}));
    // One step below the limit passes unchanged, so the clamp takes away nothing but 0xFF.
    EXPECT_EQ(FECPage::windResistance(2.53, 0, 1), (ANTPage {0x32, 0xFF, 0xFF, 0xFF, 0xFF, 253, 0x7F, 0x64}));
}

TEST(FECPageEncoders, TrackResistance)
{
    // Grade counts steps of 0.01 % from -200 %: 5 % is (5 + 200) / 0.01 = 20500. Rolling
    // resistance counts steps of 0.00005, so 0.004 is 80, and 0.01275 would be 255 but is held at
    // 254. Infinity must come out level, so finiteness has to be tested before clamping, which
    // would turn it into the steepest climb.
    const struct {
        double grade;
        double rolling;
        int steps;
        std::uint8_t rollingByte;
    } cases[] = {
        {0.05, 0, 20500, 0},
        {0, 0.004, 20000, 80},
        {-0.05, 0, 19500, 0},
        {-3.0, 0, 0, 0},
        {-2.0, 0, 0, 0},
        {3.0, 1.0, 40000, 254},
        {0, 0.01275, 20000, 254},
        {0, 0.0127, 20000, 254},
        {0, 0.01265, 20000, 253},
        {std::numeric_limits<double>::quiet_NaN(), 0, 20000, 0},
        {std::numeric_limits<double>::infinity(), 0, 20000, 0},
    };
    for (const auto& c : cases) {
        const ANTPage expected {0x33, 0xFF, 0xFF, 0xFF, 0xFF, static_cast<std::uint8_t>(c.steps & 0xFF),
                                static_cast<std::uint8_t>(c.steps >> 8), c.rollingByte};
        EXPECT_EQ(FECPage::trackResistance(c.grade, c.rolling), expected) << c.grade;
    }
}

TEST(FECPageEncoders, UserConfiguration)
{
    // 75 kg is 7500 steps of 0.01 kg, or 0x1D4C. The bike's 10 kg is 200 steps of 0.05 kg, or
    // 0x0C8, split over two bytes: its low nibble 8 shares byte 4 with a filler 0xF, and 0x0C
    // fills byte 5. The wheel is in centimetres.
    EXPECT_EQ(FECPage::userConfiguration(75, 10, 0.7), (ANTPage {0x37, 0x4C, 0x1D, 0xFF, 0x8F, 0x0C, 70, 0x00}));
    // Clamped: no rider weight, the heaviest bike, the largest wheel.
    EXPECT_EQ(FECPage::userConfiguration(-1, 80, 3), (ANTPage {0x37, 0x00, 0x00, 0xFF, 0x8F, 0x3E, 254, 0x00}));
    // 655.34 kg is the largest rider weight (0xFFFE in 0.01 kg).
    EXPECT_EQ(FECPage::userConfiguration(1000, 0, 0), (ANTPage {0x37, 0xFE, 0xFF, 0xFF, 0x0F, 0x00, 0, 0x00}));
}

TEST(FECPageEncoders, CapabilitiesRequest)
{
    EXPECT_EQ(FECPage::capabilitiesRequest, (ANTPage {0x46, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x36, 0x01}));
}

} // namespace
} // namespace tarvik
