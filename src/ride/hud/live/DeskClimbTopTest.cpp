/*
 * Builds climb-top toasts from one made-up climb with varying power, time and weight, and checks
 * the texts and which readings appear. The locale is pinned because the grouping of VAM depends on
 * it.
 */
#include "ride/hud/live/DeskClimbTop.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

ClimbEffort effort(std::optional<int> watts, double seconds)
{
    ClimbEffort e;
    e.climb.name = "Col du Téléphérique";
    e.climb.startMeters = 1000;
    e.climb.endMeters = 4000;
    e.climb.startElevation = 200;
    e.climb.topElevation = 1434;
    e.seconds = seconds;
    e.averagePowerWatts = watts;
    return e;
}

struct EnglishLocale : ::testing::Test {
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // The default locale is shared by the whole process, so it is put back for the tests that
    // follow.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(EnglishLocale, ToastOfAToppedClimb)
{
    const DeskClimbTop top(effort(1234, 3600), 70);
    EXPECT_EQ(top.title, "Col du Téléphérique");
    EXPECT_EQ(top.heading, "COL DU TÉLÉPHÉRIQUE · TOP");
    EXPECT_EQ(top.time, "1:00:00");
    // 1234 W / 70 kg = 17.63, shown as 17.6. The climb rises 1434 - 200 = 1234 m in one hour,
    // hence a VAM of 1,234, grouped where the equal power figure is not.
    EXPECT_EQ(top.readings, (std::vector<DeskClimbReading> {{"1234", "W", std::nullopt},
                                                            {"17.6", "W/kg", std::nullopt},
                                                            {"1,234", "VAM", std::nullopt}}));
}

TEST_F(EnglishLocale, ToastWithoutWeightPowerOrTime)
{
    // The two readings left are W and VAM.
    EXPECT_EQ(DeskClimbTop(effort(250, 600), 0).readings.size(), 2u) << "no W/kg at 0 kg";
    const DeskClimbTop noPower(effort(std::nullopt, 600), 70);
    ASSERT_EQ(noPower.readings.size(), 1u);
    EXPECT_EQ(noPower.readings[0].unit, "VAM");
    // No time means no VAM either, so nothing is left to show.
    EXPECT_TRUE(DeskClimbTop(effort(std::nullopt, 0), 70).readings.empty());
    EXPECT_EQ(DeskClimbTop(effort(250, 600), 70), DeskClimbTop(effort(250, 600), 70));
}

} // namespace
} // namespace tarvik
