/*
 * Feeds raw byte values to the capability readers and compares the resulting fields and log text.
 */
#include "devices/bluetooth/FTMSCapabilities.h"

#include "foundation/Data.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Range = FTMSCapabilities::PowerRange;

TEST(FTMSCapabilities, SupportedPowerRange)
{
    struct Case {
        const char* name;
        Data bytes;
        std::optional<Range> range;
    };
    // The low byte comes first: D0 07 is 2000, F4 01 is 500 and 9C FF is -100.
    const Case cases[] = {
        {"0 to 2000 W", {0x00, 0x00, 0xD0, 0x07, 0x01, 0x00}, Range {0, 2000}},
        {"negative minimum raised to 0", {0x9C, 0xFF, 0xF4, 0x01}, Range {0, 500}},
        {"maximum not above the raised minimum", {0x9C, 0xFF, 0x00, 0x00}, std::nullopt},
        {"maximum below minimum", {0x64, 0x00, 0x32, 0x00}, std::nullopt},
    };
    for (const Case& c : cases) {
        // Starting with a range shows that an unusable value clears it; from an empty field that
        // would go unnoticed.
        FTMSCapabilities capabilities {std::nullopt, Range {1, 2}};
        capabilities.read(c.bytes);
        EXPECT_EQ(capabilities.powerRange, c.range) << c.name;
    }
}

TEST(FTMSCapabilities, ShortValuesChangeNothing)
{
    FTMSCapabilities capabilities {true, Range {10, 900}};
    // Three and seven bytes are each one short of the minimum for their reader.
    capabilities.read(Data {0x00, 0x00, 0xD0});
    capabilities.readFeature(Data {0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(capabilities, (FTMSCapabilities {true, Range {10, 900}}));
}

TEST(FTMSCapabilities, FeatureValueTellsWhetherSimulationIsSupported)
{
    FTMSCapabilities capabilities;
    capabilities.readFeature(Data {0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x00, 0x00});
    EXPECT_EQ(capabilities.simulation, true);
    // 0xDF has each bit set except 0x20, so a reader testing a different bit would answer true
    // here.
    capabilities.readFeature(Data {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xDF, 0xFF, 0xFF});
    EXPECT_EQ(capabilities.simulation, false);
}

TEST(FTMSCapabilities, LogLine)
{
    EXPECT_EQ(FTMSCapabilities {}.logLine(), "simulation=unknown power=unknown");
    EXPECT_EQ((FTMSCapabilities {true, Range {0, 2000}}).logLine(), "simulation=yes power=0-2000");
    EXPECT_EQ((FTMSCapabilities {false, std::nullopt}).logLine(), "simulation=no power=unknown");
}

} // namespace
} // namespace tarvik
