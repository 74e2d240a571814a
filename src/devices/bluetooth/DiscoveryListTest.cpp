/*
 * Checks how observations fold into the list, mostly by feeding each result into the next fold.
 * Fixed cases pin down the damping arithmetic, the no-change answer, the merging and the order. A
 * seeded random run then checks that ids stay unique and strengths stay in range.
 */
#include "devices/bluetooth/DiscoveryList.h"

#include <gtest/gtest.h>

#include <random>

namespace tarvik {
namespace {

using List = std::vector<DiscoveredDevice>;

// Folds and keeps the result, failing the test when the fold says nothing changed.
List fold(const List& list, const std::string& id, const std::string& name, std::set<std::string> services, int rssi)
{
    const auto next = DiscoveryList::folding(id, name, services, rssi, list);
    EXPECT_TRUE(next) << id;
    // EXPECT_TRUE does not stop the test, so the old list is returned to let the remaining checks
    // run.
    return next ? *next : list;
}

std::vector<std::string> names(const List& list)
{
    std::vector<std::string> out;
    for (const DiscoveredDevice& device : list)
        out.push_back(device.name);
    return out;
}

TEST(DiscoveryList, SignalStrengthIsDampedAndInvalidReadingsIgnored)
{
    // 127 is outside the valid range, so the device is listed but has no strength.
    List list = fold({}, "A", "KICKR", {"1826"}, 127);
    EXPECT_EQ(list.at(0).rssi, std::nullopt);
    list = fold(list, "A", "KICKR", {"1826"}, -60);
    EXPECT_EQ(list.at(0).rssi, -60);
    list = fold(list, "A", "KICKR", {"1826"}, -80);
    // (-80 + 3 * -60) / 4 = -260 / 4 = -65.
    EXPECT_EQ(list.at(0).rssi, -65);
    EXPECT_EQ(DiscoveryList::folding("A", "KICKR", {"1826"}, 127, list), std::nullopt);
    EXPECT_EQ(DiscoveryList::folding("A", "KICKR", {"1826"}, 0, list), std::nullopt);
    // -127 is one below the lowest accepted reading.
    EXPECT_EQ(DiscoveryList::folding("A", "KICKR", {"1826"}, -127, list), std::nullopt);
}

TEST(DiscoveryList, AverageTruncatesTowardZero)
{
    const List list {{"A", "HRM", {"180d"}, -61}};
    const auto next = DiscoveryList::folding("A", "HRM", {"180d"}, -62, list);
    // (-62 - 183) / 4 = -61.25: -61, the same as before.
    EXPECT_EQ(next, std::nullopt);
    const auto moved = DiscoveryList::folding("A", "HRM", {"180d"}, -66, list);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->at(0).rssi, -62); // -249 / 4 = -62.25
}

TEST(DiscoveryList, SteadyDeviceSettlesAndStopsProducingLists)
{
    List list = fold({}, "A", "KICKR", {"1826"}, -70);
    int changes = 0;
    // The strength goes -65, -61, -58, -56, -54, -53, -52, -51, -50: nine changes, after which
    // -200 / 4 gives -50 again and no list comes out.
    for (int i = 0; i < 20; ++i) {
        if (auto next = DiscoveryList::folding("A", "KICKR", {"1826"}, -50, list)) {
            list = *next;
            ++changes;
        }
    }
    EXPECT_LT(changes, 20);
    EXPECT_EQ(DiscoveryList::folding("A", "KICKR", {"1826"}, -50, list), std::nullopt);
}

TEST(DiscoveryList, ServicesAccumulateAndTheObservedNameWins)
{
    List list = fold({}, "A", "Trainer", {"180d"}, -50);
    list = fold(list, "A", "A", {"1826"}, -50); // stopped advertising its name: the id stands in
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].services, (std::set<std::string> {"180d", "1826"}));
    EXPECT_EQ(list[0].name, "A");
}

TEST(DiscoveryList, SortedByNameCaseInsensitivelyAndStable)
{
    List list;
    list = fold(list, "3", "cadence", {"1816"}, -50);
    list = fold(list, "1", "apple", {"180d"}, -50);
    list = fold(list, "2", "Bike", {"1826"}, -50);
    list = fold(list, "4", "BIKE", {"1818"}, -50);
    EXPECT_EQ(names(list), (std::vector<std::string> {"apple", "Bike", "BIKE", "cadence"}));
    // The changed device goes after the others of the same name.
    list = fold(list, "2", "Bike", {"1826"}, -70);
    // The strength moves from -50 to -55, so the entry is rebuilt and appended again even though
    // its name is the same.
    EXPECT_EQ(names(list), (std::vector<std::string> {"apple", "BIKE", "Bike", "cadence"}));
}

TEST(DiscoveryList, CompareNames)
{
    EXPECT_LT(DiscoveryList::compareNames("apple", "Banana"), 0);
    EXPECT_LT(DiscoveryList::compareNames("Banana", "cherry"), 0);
    EXPECT_EQ(DiscoveryList::compareNames("KICKR", "kickr"), 0);
    // The byte 0xFF becomes U+FFFD and still takes part in the comparison.
    EXPECT_NE(DiscoveryList::compareNames("a\xff", "a"), 0); // invalid UTF-8 is still ordered
}

TEST(DiscoveryList, HoldsEachDeviceOnceHoweverOftenItIsSeen)
{
    // The fixed seed gives the same sequence on each run.
    std::mt19937 random(11);
    List list;
    for (int i = 0; i < 5000; ++i) {
        const std::string id = "device-" + std::to_string(random() % 40);
        // Readings run from -150 to 49, so invalid ones occur on both sides of the valid range.
        const int rssi = static_cast<int>(random() % 200) - 150;
        if (auto next = DiscoveryList::folding(id, "name " + std::to_string(random() % 5), {"180d"}, rssi, list))
            list = std::move(*next);
        // Only 40 ids can occur, so a longer list would mean a duplicate.
        ASSERT_LE(list.size(), 40u);
    }
    std::set<std::string> ids;
    for (const DiscoveredDevice& device : list) {
        EXPECT_TRUE(ids.insert(device.id).second);
        if (device.rssi) {
            EXPECT_GE(*device.rssi, -126);
            EXPECT_LE(*device.rssi, -1);
        }
    }
}

} // namespace
} // namespace tarvik
