/*
 * Checks the two JSON forms of a device list: the stored column, which has to read back to equal
 * devices, and the payload, which leaves out ids and cleans its values. Two fixtures cover the
 * extremes, one with the optional fields set and one with none of them.
 */
#include "devices/RideDevice.h"
#include "foundation/Json.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

RideDevice trainer()
{
    return {"A1B2", DeviceType::trainer, "wahoo", "ftms", "ble", true, 2, "KICKR", std::map<std::string, std::string> {{"model", "x/y"}}};
}

RideDevice strap()
{
    return {"ant:120:5:1", DeviceType::heartRate, "other", "hrm", "ant", false, std::nullopt, std::nullopt, std::nullopt};
}

TEST(RideDevice, TheColumnRoundTripsAndLeavesAbsentKeysOut)
{
    const std::vector<RideDevice> devices {trainer(), strap()};
    const auto column = RideDevice::column(devices);
    // Stops the test here, because the next check dereferences the column.
    ASSERT_TRUE(column);
    // Compared as exact text, so key order counts, and the slash is escaped here while the payload
    // below leaves it plain.
    EXPECT_EQ(*column, R"([{"id":"A1B2","role":"trainer","family":"wahoo","protocol":"ftms","transport":"ble","connected":true,)"
                       R"("disconnects":2,"name":"KICKR","info":{"model":"x\/y"}},)"
                       R"({"id":"ant:120:5:1","role":"heartRate","family":"other","protocol":"hrm","transport":"ant","connected":false}])");
    EXPECT_EQ(RideDevice::decode(column), devices);
    EXPECT_EQ(RideDevice::column(std::nullopt), std::nullopt);
    EXPECT_EQ(RideDevice::decode(std::nullopt), std::nullopt);
}

TEST(RideDevice, OneBadEntryLosesTheWholeColumn)
{
    // The first entry is complete; only the second lacks its transport, and still nothing is
    // decoded.
    const std::string missingTransport = R"([{"id":"a","role":"power","family":"other","protocol":"cps","transport":"ble","connected":true},)"
                                         R"({"id":"b","role":"power","family":"other","protocol":"cps","connected":true}])";
    const std::string unknownRole = R"([{"id":"a","role":"Power","family":"other","protocol":"cps","transport":"ble","connected":true}])";
    for (const std::string& text : {missingTransport, unknownRole, std::string("{}"), std::string("[")})
        EXPECT_EQ(RideDevice::decode(text), std::nullopt) << text;
    // An empty array is a valid list and differs from having no list.
    EXPECT_EQ(RideDevice::decode(std::string("[]")), std::vector<RideDevice> {});
}

TEST(RideDevice, PayloadLeavesOutIdsAndCleansWhatItSends)
{
    RideDevice dropped = trainer();
    // Three values the payload has to clean: a negative count becomes 0, a name equal to the id in
    // other letter case is left out, and so is info whose only key is not allowed.
    dropped.disconnects = -3;
    dropped.name = "a1b2";
    dropped.info = std::map<std::string, std::string> {{"bad key", "x"}};
    std::vector<RideDevice> devices {trainer(), strap(), dropped};
    // Makes 43 devices in all, of which the payload keeps 32.
    for (int i = 0; i < 40; ++i)
        devices.push_back(strap());

    const std::vector<Json> payload = RideDevice::payload(devices);
    ASSERT_EQ(payload.size(), 32u);
    EXPECT_EQ(payload[0].dump(), R"({"role":"trainer","family":"wahoo","protocol":"ftms","transport":"ble","connected":true,)"
                                 R"("disconnects":2,"name":"KICKR","info":{"model":"x/y"}})");
    EXPECT_EQ(payload[1].dump(), R"({"role":"heartRate","family":"other","protocol":"hrm","transport":"ant","connected":false})");
    EXPECT_EQ(payload[2].dump(), R"({"role":"trainer","family":"wahoo","protocol":"ftms","transport":"ble","connected":true,"disconnects":0})");
}

} // namespace
} // namespace tarvik
