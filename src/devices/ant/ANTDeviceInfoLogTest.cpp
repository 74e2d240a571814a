/*
 * Feeds page sequences to the log and compares what it has stored per device with the identity
 * plus the expected extra properties. The device types used cover the toggle-bit profiles, the
 * common-page profiles and the types that yield nothing. Order matters in the heart rate test,
 * where the same page is ignored at first and decoded later.
 */
#include "devices/ant/ANTDeviceInfoLog.h"

#include "foundation/Data.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Info = std::map<std::string, std::string>;

Info identity(const ANTDeviceID& id)
{
    return {{"antDeviceType", std::to_string(id.deviceType)},
            {"antDeviceNumber", std::to_string(id.deviceNumber)},
            {"antTransmissionType", std::to_string(id.transmissionType)}};
}

// Takes `info` by value, so the caller's map stays as it was; a key present in both ends up with
// the value from `more`.
Info with(Info info, const Info& more)
{
    for (const auto& [key, value] : more)
        info[key] = value;
    return info;
}

TEST(ANTDeviceInfoLog, HeartRateStrapReportsBackgroundPagesOnlyOnceItFlipsItsToggleBit)
{
    const ANTDeviceID strap {120, 4660, 1};
    const Data manufacturer {0x02, 1, 0x02, 0x00, 0, 0, 0, 0}; // looks like page 2, toggle clear
    const Data product {0x83, 4, 5, 6, 0, 0, 0, 0};            // page 3, toggle set
    ANTDeviceInfoLog log;

    for (int i = 0; i < 3; ++i)
        log.note(manufacturer, strap); // never flips: page numbers mean nothing yet
    EXPECT_EQ(log.reported.at(strap), identity(strap));
    EXPECT_FALSE(log.paged.contains(strap));

    // The bit goes from 0x00 to 0x80 here, so this page is decoded at once. The manufacturer page
    // was not remembered and has to arrive again.
    log.note(product, strap);
    EXPECT_TRUE(log.paged.contains(strap));
    log.note(manufacturer, strap);
    EXPECT_EQ(log.reported.at(strap),
              with(identity(strap), {{"antHardware", "4"}, {"antSoftware", "5"}, {"antModel", "6"}, {"antManufacturer", "1"}, {"antSerial", std::to_string(2 * 65536 + 4660)}}));
    // The last page had its top bit clear, and the log keeps the latest bit, not the first one.
    EXPECT_EQ(log.toggles.at(strap), 0x00);
}

TEST(ANTDeviceInfoLog, TrainerAndPowerMeterReportCommonPages)
{
    const ANTDeviceID trainer {17, 1, 5};
    const ANTDeviceID meter {11, 2, 5};
    ANTDeviceInfoLog log;
    log.note(Data {25, 0, 0, 0, 0, 0, 0, 0}, trainer); // a data page: identity only
    EXPECT_EQ(log.reported.at(trainer), identity(trainer));
    log.note(Data {80, 0xFF, 0xFF, 3, 0x59, 0x00, 0x39, 0x30}, trainer);
    // The 0xFF fillers mark the supplemental revision and serial number as absent, so software is
    // the one property added.
    log.note(Data {81, 0xFF, 0xFF, 9, 0xFF, 0xFF, 0xFF, 0xFF}, meter);
    EXPECT_EQ(log.reported.at(trainer), with(identity(trainer), {{"antHardware", "3"}, {"antManufacturer", "89"}, {"antModel", "12345"}}));
    EXPECT_EQ(log.reported.at(meter), with(identity(meter), {{"antSoftware", "9"}}));
    // Common pages are recognised by their full first byte, so these profiles leave no toggle
    // state behind.
    EXPECT_TRUE(log.toggles.empty());
}

TEST(ANTDeviceInfoLog, NewValuesReplaceOldOnes)
{
    const ANTDeviceID trainer {17, 1, 5};
    ANTDeviceInfoLog log;
    log.note(Data {81, 0xFF, 0xFF, 9, 0xFF, 0xFF, 0xFF, 0xFF}, trainer);
    log.note(Data {81, 0xFF, 0xFF, 10, 0xFF, 0xFF, 0xFF, 0xFF}, trainer);
    EXPECT_EQ(log.reported.at(trainer).at("antSoftware"), "10");
}

TEST(ANTDeviceInfoLog, CombinedSensorsAndUnknownTypesRecordTheirIdentityOnly)
{
    const ANTDeviceID combined {121, 1, 1};
    const ANTDeviceID unknown {124, 1, 1};
    ANTDeviceInfoLog log;
    // The page has its top bit set and the next one is a well-formed page 80, so it is the device
    // type that keeps both from being decoded.
    log.note(Data {0x80, 1, 2, 3, 4, 5, 6, 7}, combined);
    log.note(Data {80, 0xFF, 0xFF, 3, 0x59, 0x00, 0x39, 0x30}, unknown);
    EXPECT_EQ(log.reported.at(combined), identity(combined));
    EXPECT_EQ(log.reported.at(unknown), identity(unknown));
    EXPECT_TRUE(log.toggles.empty());
}

TEST(ANTDeviceInfoLog, TogglesAreOnlyTakenFromWholePages)
{
    const ANTDeviceID strap {120, 7, 1};
    ANTDeviceInfoLog log;
    // Three bytes are too few to read a toggle bit from, yet the device is still recorded with its
    // identity.
    log.note(Data {0x80, 1, 2}, strap);
    EXPECT_FALSE(log.toggles.contains(strap));
    EXPECT_EQ(log.reported.at(strap), identity(strap));
}

} // namespace
} // namespace tarvik
