/*
 * Checks the family lookup and the protocol labels against tables of examples, and walks the
 * production table itself to prove that its rows do not hide one another. That walk picks up new
 * rows without a change here, but the fixed row count at its end must be raised with them.
 */
#include "devices/RideDeviceFamily.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace tarvik {
namespace {

TEST(RideDeviceFamilyTest, FamilyOfNames)
{
    // "VanRysel" and "Apple" show that a fragment has to match whole, space included: "van rysel"
    // and "apple watch" do not occur in them. An empty name and no name both end at "other".
    const std::pair<std::optional<std::string_view>, std::string_view> cases[] = {
        {"TICKR 1234", "wahoo"},
        {"tIcKr", "wahoo"},
        {"KICKR CORE 5A2B", "wahoo"},
        {"HRM-Dual:123456", "garmin"},
        {"Van Rysel D500", "van_rysel"},
        {"VanRysel", "other"},
        {"Garmin KICKR", "wahoo"}, // both match: the earlier row wins
        {"Tacx Neo 2T", "tacx"},
        {"Zwift Hub", "zwift"},
        {"Apple Watch", "apple"},
        {"Apple", "other"},
        {"4iiii Precision", "4iiii"},
        {"Quarq DZero", "sram"},
        {"Rhythm+ 2.0", "scosche"},
        {"Assioma DUO", "favero"},
        {"Polar H10", "polar"},
        {"Unknown Bike", "other"},
        {"", "other"},
        {std::nullopt, "other"},
    };
    for (const auto& [name, family] : cases)
        EXPECT_EQ(RideDeviceFamily::family(name), family) << name.value_or("(none)");
}

TEST(RideDeviceFamilyTest, EveryFragmentInAnyLetterCaseFindsItsOwnFamily)
{
    // No fragment is shadowed by an earlier row, and family names are unique.
    std::set<std::string_view> seen;
    for (const auto& row : RideDeviceFamily::families()) {
        // The second member of insert's result is false for a value already in the set, so a
        // repeated family name fails here.
        EXPECT_TRUE(seen.insert(row.family).second) << row.family;
        for (auto fragment : row.fragments) {
            std::string upper(fragment);
            // The table holds lower-case fragments, so upper-casing them makes the lookup rely on
            // its own folding; digits and signs such as "+" stay as they are.
            for (char& c : upper)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // Fails when an earlier row has a fragment contained in this one: "rhythm" added to
            // the wahoo row would make "rhythm+" answer "wahoo" instead of "scosche".
            EXPECT_EQ(RideDeviceFamily::family(upper), row.family) << fragment;
        }
    }
    EXPECT_EQ(RideDeviceFamily::families().size(), 29u);
}

TEST(RideDeviceFamilyTest, ProtocolNames)
{
    struct Case {
        DeviceType role;
        std::optional<std::string_view> name;
        std::string_view transport;
        std::string_view expected;
    };
    // A controller on "ant" gets the general label even when its name says Zwift Play, because the
    // name is not looked at there.
    const Case cases[] = {
        {DeviceType::trainer, "KICKR", "ant", "fec"},
        {DeviceType::trainer, "KICKR", "ble", "ftms"},
        {DeviceType::trainer, "Demo trainer", "demo", "ftms"},
        {DeviceType::heartRate, std::nullopt, "ant", "hrm"},
        {DeviceType::heartRate, std::nullopt, "ble", "hrs"},
        {DeviceType::power, "Assioma", "ant", "bp"},
        {DeviceType::power, "Assioma", "ble", "cps"},
        {DeviceType::cadence, std::nullopt, "ant", "bsc"},
        {DeviceType::cadence, std::nullopt, "ble", "csc"},
        {DeviceType::controller, "ZWIFT PLAY L", "ble", "zwift-play"},
        {DeviceType::controller, "Zwift Click", "ble", "zwift-click"},
        {DeviceType::controller, "zwift ride", "ble", "zwift-ride"},
        {DeviceType::controller, "Zwift Play", "ant", "controller"},
        {DeviceType::controller, "ZwiftPlay", "ble", "controller"},
        {DeviceType::controller, std::nullopt, "ble", "controller"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RideDeviceFamily::protocolName(c.role, c.name, c.transport), c.expected)
            << toString(c.role) << " " << c.name.value_or("(none)") << " " << c.transport;
    }
}

} // namespace
} // namespace tarvik
