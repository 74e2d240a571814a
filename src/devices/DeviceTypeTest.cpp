/*
 * Checks that the raw text of a role survives a round trip, and that near misses in case, spacing
 * or spelling are refused without touching the output.
 */
#include "devices/DeviceType.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

TEST(DeviceTypeTest, RawValuesRoundTrip)
{
    const std::pair<DeviceType, std::string_view> cases[] = {
        {DeviceType::trainer, "trainer"},
        {DeviceType::heartRate, "heartRate"},
        {DeviceType::power, "power"},
        {DeviceType::cadence, "cadence"},
        {DeviceType::controller, "controller"},
    };
    for (const auto& [type, raw] : cases) {
        EXPECT_EQ(toString(type), raw);
        // Starts from a role other than the expected one (trainer for controller, controller for
        // the rest), so a parse that returns true without writing fails below.
        DeviceType parsed = DeviceType::controller == type ? DeviceType::trainer : DeviceType::controller;
        ASSERT_TRUE(parse(raw, &parsed)) << raw;
        EXPECT_EQ(parsed, type) << raw;
    }
}

TEST(DeviceTypeTest, ParseRefusesAnyOtherText)
{
    for (std::string_view raw : {"", "Trainer", "heartrate", "heart_rate", " power", "cadence ", "sensor"}) {
        DeviceType value = DeviceType::power;
        EXPECT_FALSE(parse(raw, &value)) << raw;
        EXPECT_EQ(value, DeviceType::power) << raw;
    }
}

} // namespace
} // namespace tarvik
