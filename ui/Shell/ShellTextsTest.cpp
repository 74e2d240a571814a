/*
 * Checks the sizes, timings and texts that the launch logo and the rider picker compute, without
 * opening a window. The logo checks are plain calls on a width or a flag, while each picker check
 * fills a TestAccounts, hands its accounts to a RiderPickerLogic and reads the results back.
 */
#include "Riders/RiderPickerLogic.h"
#include "SignIn/LaunchLogoLogic.h"

#include "ShellFixture.h"

namespace tarvik {
namespace {

using testing::rider;
using testing::TestAccounts;

TEST(LaunchLogoLogic, TheMarkIs72PointsHighFromAWideEnoughWindow)
{
    EXPECT_DOUBLE_EQ(LaunchLogoLogic::markHeight(1440), 72);
    // The expected height is (width - 56) / 4.6, capped at 72: a width of 387.2 just reaches the
    // cap, and 286 gives 50.
    EXPECT_DOUBLE_EQ(LaunchLogoLogic::markHeight(56 + 4.6 * 72), 72);
    EXPECT_DOUBLE_EQ(LaunchLogoLogic::markHeight(56 + 4.6 * 50), 50);
    // Below a width of 56 the formula goes negative, so the height stops at 0.
    EXPECT_DOUBLE_EQ(LaunchLogoLogic::markHeight(20), 0);
    EXPECT_EQ(LaunchLogoLogic::introMilliseconds(false), 1960);
    EXPECT_EQ(LaunchLogoLogic::introMilliseconds(true), 600);
    EXPECT_EQ(LaunchLogoLogic::taglineMilliseconds(true), 0);
}

TEST(RiderPickerLogic, ColumnsAreTheRidersAndTheAddTileUpToFive)
{
    // Columns are riders + 1, at most 5: 4 riders fill five, and a fifth adds no column.
    for (const auto& [riders, columns] : std::vector<std::pair<int, int>> {{1, 2}, {4, 5}, {5, 5}, {7, 5}}) {
        TestAccounts accounts;
        std::vector<RiderProfile> rows;
        for (int i = 0; i < riders; ++i)
            rows.push_back(rider("r" + std::to_string(i)));
        accounts.make(rows);
        // Declared after the accounts, so it is destroyed before the object its raw pointer came
        // from.
        RiderPickerLogic logic;
        logic.setAccounts(accounts.accounts.get());
        EXPECT_EQ(logic.columns(), columns) << riders;
        // The add tile counts as a column but is not in tiles().
        EXPECT_EQ(logic.tiles().size(), riders);
    }
}

TEST(RiderPickerLogic, TilesCarryTheirTextsInRegistryOrder)
{
    TestAccounts accounts;
    auto ana = rider("ana", "1234", "Ana Lopes");
    auto ben = rider("ben");
    ben.signedIn = true;
    accounts.make({ana, ben});
    RiderPickerLogic logic;
    logic.setAccounts(accounts.accounts.get());
    ASSERT_EQ(logic.tiles().size(), 2);
    const RiderTile first = logic.tiles().at(0);
    EXPECT_EQ(first.displayName, "Ana Lopes");
    EXPECT_EQ(first.initials, "AL");
    EXPECT_TRUE(first.hasPIN);
    // Only ben is marked signed in, so ana gets this prompt where ben gets a time.
    EXPECT_EQ(first.statusText, "Sign in again");
    EXPECT_EQ(first.accessibilityLabel, "Ana Lopes, ana@example.com, signed out, PIN protected");
    EXPECT_TRUE(first.stats.isEmpty());
    const RiderTile second = logic.tiles().at(1);
    EXPECT_EQ(second.displayName, "ben");
    EXPECT_EQ(second.statusText, "2 hours ago");
    EXPECT_EQ(second.accessibilityLabel, "ben, ben@example.com");
    // Different riders get different accents.
    EXPECT_NE(first.accent, second.accent);
    EXPECT_TRUE(logic.requiresPIN("ana"));
    EXPECT_FALSE(logic.requiresPIN("ben"));
}

} // namespace
} // namespace tarvik
