/*
 * Drives the report through repeated updates and checks both the entries and the returned change
 * flag. A helper with defaults lets each test name only the inputs it is about. Many tests call
 * update twice or more on the same report, because what matters is which fields may change after
 * an entry exists. Entries are read by index, which relies on devices being appended in the order
 * they are seen.
 */
#include "devices/RideDeviceReport.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

using Info = std::map<std::string, std::string>;

// A lookup that can be called but answers with an empty map, so the entries keep no info.
const RideDeviceReport::InfoLookup nothing = [](const std::string&) { return Info {}; };

// By default nothing is connected, there is no trainer and no info is found.
bool update(RideDeviceReport& report, const std::vector<RememberedDevice>& remembered, const std::set<std::string>& connected = {},
            const std::optional<std::string>& trainerID = std::nullopt, const std::optional<std::string>& protocol = std::nullopt,
            const RideDeviceReport::InfoLookup& info = nothing)
{
    return report.update(remembered, connected, trainerID, protocol, info);
}

TEST(RideDeviceReport, RememberedActiveDevicesAreListedOncePerRole)
{
    RideDeviceReport report;
    // Five entries give three devices: the repeated power entry is dropped as a duplicate, and the
    // heart rate strap is not active. K1 stays twice because its roles differ.
    const std::vector<RememberedDevice> remembered {
        {"K1", "KICKR CORE", DeviceType::trainer, true},
        {"K1", "KICKR CORE", DeviceType::power, true},
        {"K1", "KICKR CORE", DeviceType::power, true},
        {"H1", "Polar H10", DeviceType::heartRate, false},
        {"ant:11:5:1", "Assioma", DeviceType::cadence, true},
    };
    EXPECT_TRUE(update(report, remembered));
    ASSERT_EQ(report.devices.size(), 3u);

    const RideDevice& first = report.devices[0];
    // The drop count is 0 for the trainer role and absent for the power role of the same device.
    EXPECT_EQ(first, (RideDevice {"K1", DeviceType::trainer, "wahoo", "ftms", "ble", false, 0, "KICKR CORE", std::nullopt}));
    EXPECT_EQ(report.devices[1], (RideDevice {"K1", DeviceType::power, "wahoo", "cps", "ble", false, std::nullopt, "KICKR CORE", std::nullopt}));
    EXPECT_EQ(report.devices[2].protocolName, "bsc");
    EXPECT_EQ(report.devices[2].transport, "ant");
    EXPECT_EQ(report.devices[2].family, "favero");

    // The same input again adds nothing, so the update reports no change.
    EXPECT_FALSE(update(report, remembered));
}

TEST(RideDeviceReport, NoMoreThan32Devices)
{
    RideDeviceReport report;
    std::vector<RememberedDevice> remembered;
    // Numbers run from Z0 to Z32, one device too many, so Z31 is the last one listed.
    for (int i = 0; i < 33; ++i)
        remembered.push_back({"Z" + std::to_string(i), "Zwift Play", DeviceType::controller, true});
    update(report, remembered);
    EXPECT_EQ(report.devices.size(), 32u);
    EXPECT_EQ(report.devices.back().localID, "Z31");
    EXPECT_EQ(report.devices.back().protocolName, "zwift-play");
}

TEST(RideDeviceReport, TheTrainerIsAddedEvenWhenNotRememberedAndRelabelledWithTheLinksProtocol)
{
    RideDeviceReport report;
    // No remembered entry knows this id, so the name stays absent and the family is "other". The
    // flag is on at once because the id is the trainer's.
    EXPECT_TRUE(update(report, {}, {}, std::string("velmora-demo-trainer")));
    ASSERT_EQ(report.devices.size(), 1u);
    EXPECT_EQ(report.devices[0], (RideDevice {"velmora-demo-trainer", DeviceType::trainer, "other", "ftms", "demo", true, 0, std::nullopt, std::nullopt}));

    RideDeviceReport saris;
    // The remembered entry is inactive and has the power role, so it adds no device itself, but
    // its name still reaches the trainer entry. The protocol given by the link replaces the one
    // worked out from the name.
    update(saris, {{"S1", "Saris H3", DeviceType::power, false}}, {}, std::string("S1"), std::string("saris"));
    ASSERT_EQ(saris.devices.size(), 1u);
    EXPECT_EQ(saris.devices[0].protocolName, "saris");
    EXPECT_EQ(saris.devices[0].name, "Saris H3");
    EXPECT_EQ(saris.devices[0].family, "saris");
}

TEST(RideDeviceReport, ConnectedOnlyTurnsOnAndTheTrainerOnlyByItsOwnId)
{
    RideDeviceReport report;
    const std::vector<RememberedDevice> remembered {
        {"T1", "Tacx Neo", DeviceType::trainer, true},
        {"P1", "Assioma", DeviceType::power, true},
        {"H1", "Tickr", DeviceType::heartRate, true},
    };
    // T1 is among the connected ids but is not given as the trainer, so its trainer entry stays
    // off.
    update(report, remembered, {"T1", "P1"});
    EXPECT_FALSE(report.devices[0].connected);
    EXPECT_TRUE(report.devices[1].connected);
    EXPECT_FALSE(report.devices[2].connected);

    // P1 is no longer among the connected ids here, yet its flag has to stay on.
    EXPECT_TRUE(update(report, remembered, {}, std::string("T1")));
    EXPECT_TRUE(report.devices[0].connected);
    EXPECT_TRUE(report.devices[1].connected);
    // Losing the trainer turns nothing off, so there is no change to report.
    EXPECT_FALSE(update(report, remembered, {}, std::nullopt));
}

TEST(RideDeviceReport, NamesAreFilledOnceAndInfoIsMerged)
{
    RideDeviceReport report;
    update(report, {}, {}, std::string("T1"));
    EXPECT_EQ(report.devices[0].name, std::nullopt);

    // Inactive and of another type, so it adds no entry; it only supplies the name for the id.
    const std::vector<RememberedDevice> remembered {{"T1", " KICKR ", DeviceType::heartRate, false}};
    int lookups = 0;
    const RideDeviceReport::InfoLookup info = [&](const std::string& id) {
        ++lookups;
        return id == "T1" ? Info {{"firmware", " 4.1 "}} : Info {};
    };
    EXPECT_TRUE(update(report, remembered, {}, std::nullopt, std::nullopt, info));
    EXPECT_EQ(report.devices[0].name, "KICKR");
    EXPECT_EQ(report.devices[0].info, (Info {{"firmware", "4.1"}}));
    // One entry in the report means one lookup in the update.
    EXPECT_EQ(lookups, 1);

    // The cleaned name and value equal what is stored, so the answer is false although the lookup
    // ran again.
    EXPECT_FALSE(update(report, remembered, {}, std::nullopt, std::nullopt, info));
    const RideDeviceReport::InfoLookup newer = [](const std::string&) { return Info {{"firmware", "4.2"}, {"bad key", "x"}}; };
    EXPECT_TRUE(update(report, remembered, {}, std::nullopt, std::nullopt, newer));
    EXPECT_EQ(report.devices[0].info, (Info {{"firmware", "4.2"}}));
    // With every key rejected, info has to stay absent rather than hold an empty map.
    const RideDeviceReport::InfoLookup onlyBad = [](const std::string&) { return Info {{"bad key", "x"}}; };
    RideDeviceReport fresh;
    update(fresh, {}, {}, std::string("T2"), std::nullopt, onlyBad);
    EXPECT_EQ(fresh.devices[0].info, std::nullopt);
}

TEST(RideDeviceReport, TrainerDrops)
{
    RideDeviceReport report;
    // With no trainer listed the drop is ignored and no entry is created.
    report.recordTrainerDrop(std::string("T1"));
    EXPECT_TRUE(report.devices.empty());

    // Gives the order P1, T1, T2: remembered devices first, then the current trainer.
    update(report, {{"P1", "Assioma", DeviceType::power, true}, {"T1", "Neo", DeviceType::trainer, true}}, {}, std::string("T2"));
    report.recordTrainerDrop(std::string("T2"));
    // Neither an unknown id nor a missing one finds its own entry, so both drops land on T1, the
    // first trainer, and make its count 2.
    report.recordTrainerDrop(std::string("unknown"));
    report.recordTrainerDrop(std::nullopt);
    EXPECT_EQ(report.devices[1].localID, "T1");
    EXPECT_EQ(report.devices[1].disconnects, 2);
    EXPECT_EQ(report.devices[2].localID, "T2");
    EXPECT_EQ(report.devices[2].disconnects, 1);
    EXPECT_EQ(report.devices[0].disconnects, std::nullopt);
}

} // namespace
} // namespace tarvik
