/*
 * Feeds byte arrays to the page decoder and compares the whole decoded result, empty optionals
 * included. Each row changes one aspect of a page, mostly the balance byte, and its name is
 * printed when the row fails.
 */
#include "devices/ant/BikePowerPage.h"

#include "foundation/Data.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Power = BikePowerPage::Power;

TEST(BikePowerPage, PowerPage)
{
    struct Case {
        const char* name;
        Data page;
        std::optional<Power> power;
    };
    // Balance worked through: 0x9E has bit 7 set and 30 in its low bits, so the left share is 2 *
    // (100 - 30) = 140 half percent. 0xE5 gives 101, above the limit, so no balance. Power is
    // little-endian: 0xFA, 0x00 is 250.
    const Case cases[] = {
        {"balance byte 0xB2: right pedal 50 %", {16, 7, 0xB2, 90, 0x00, 0x00, 0xFA, 0x00}, Power {7, 250, 90.0, 100}},
        {"right pedal 30 %: left 70 %", {16, 7, 0x9E, 90, 0x00, 0x00, 0xFA, 0x00}, Power {7, 250, 90.0, 140}},
        {"right pedal 100 %", {16, 7, 0xE4, 90, 0x00, 0x00, 0xFA, 0x00}, Power {7, 250, 90.0, 0}},
        {"right pedal over 100 %", {16, 7, 0xE5, 90, 0x00, 0x00, 0xFA, 0x00}, Power {7, 250, 90.0, std::nullopt}},
        {"bit 7 clear: not referred to a pedal", {16, 7, 0x32, 90, 0x00, 0x00, 0xFA, 0x00}, Power {7, 250, 90.0, std::nullopt}},
        {"balance not used", {16, 7, 0xFF, 90, 0x00, 0x00, 0xFA, 0x00}, Power {7, 250, 90.0, std::nullopt}},
        {"no cadence", {16, 255, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF}, Power {255, 65535, std::nullopt, std::nullopt}},
        {"another page", {17, 7, 0xB2, 90, 0x00, 0x00, 0xFA, 0x00}, std::nullopt},
        {"short page", {16, 7, 0xB2, 90, 0x00, 0x00, 0xFA}, std::nullopt},
        {"long page", {16, 7, 0xB2, 90, 0x00, 0x00, 0xFA, 0x00, 0x00}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BikePowerPage::power(c.page), c.power) << c.name;
}

} // namespace
} // namespace tarvik
