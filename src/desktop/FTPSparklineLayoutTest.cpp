/*
 * Builds layouts from short invented histories and compares their coordinates with values worked
 * out by hand.
 */
#include "desktop/FTPSparklineLayout.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// Takes the date in days, at 86400 seconds each.
FTPEntry entry(int watts, double day)
{
    return FTPEntry {watts, Date(day * 86400)};
}

TEST(FTPSparklineLayout, NothingToDrawWithoutEntries)
{
    EXPECT_FALSE(FTPSparklineLayout::make({}, 300, 120));
}

TEST(FTPSparklineLayout, OneEntryIsALevelLineWithItsDotAtTheRight)
{
    const auto layout = FTPSparklineLayout::make({entry(250, 1)}, 300, 120);
    ASSERT_TRUE(layout);
    // One value has no spread, so the 10 watt minimum applies on both sides. 250 then lies halfway
    // between y = 18 and the baseline at 120 - 20 = 100.
    EXPECT_DOUBLE_EQ(layout->lo, 240);
    EXPECT_DOUBLE_EQ(layout->hi, 260);
    EXPECT_DOUBLE_EQ(layout->x(0), 294);
    EXPECT_DOUBLE_EQ(layout->y(250), 18 + (100 - 18) * 0.5);
    const auto line = layout->line();
    ASSERT_FALSE(line.empty());
    EXPECT_DOUBLE_EQ(line.front().x, 6);
    EXPECT_DOUBLE_EQ(line.back().x, 294);
    for (const auto& point : line)
        EXPECT_DOUBLE_EQ(point.y, layout->y(250));
    EXPECT_TRUE(layout->labelled(0));
}

TEST(FTPSparklineLayout, EntriesAreDrawnInDateOrderAsStepsWithAPaddedRange)
{
    // The entries come out of date order on purpose. Their spread of 60 watts gives a padding of
    // 0.4 * 60 = 24.
    const auto layout = FTPSparklineLayout::make({entry(260, 30), entry(200, 1), entry(230, 10)}, 212, 120);
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->points.size(), 3u);
    EXPECT_EQ(layout->points[0].watts, 200);
    EXPECT_EQ(layout->points[2].watts, 260);
    EXPECT_DOUBLE_EQ(layout->lo, 200 - 24);
    EXPECT_DOUBLE_EQ(layout->hi, 260 + 24);
    EXPECT_DOUBLE_EQ(layout->y(layout->hi), 18);
    EXPECT_DOUBLE_EQ(layout->y(layout->lo), 100);
    // Points are spaced by index and not by date: day 10 sits exactly in the middle between days 1
    // and 30.
    const double xs[] = {6, 106, 206};
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(layout->x(i), xs[i]);
    // An FTP holds its level until the next change: across first, then up or down.
    const auto line = layout->line();
    // Seven points are the start and two for each entry. Points 3 and 4 belong to the second
    // entry: across at 200 watts, then to 230 at the same x.
    ASSERT_EQ(line.size(), 7u);
    EXPECT_DOUBLE_EQ(line[3].x, 106);
    EXPECT_DOUBLE_EQ(line[3].y, layout->y(200));
    EXPECT_DOUBLE_EQ(line[4].y, layout->y(230));
}

TEST(FTPSparklineLayout, EqualDatesKeepTheirOrderAndLongHistoriesLabelOnlyTheirEnds)
{
    std::vector<FTPEntry> entries;
    // The first two entries share day 0, and their watts show whether the sort kept their order.
    for (int i = 0; i < 9; ++i)
        entries.push_back(entry(200 + i, i == 1 ? 0 : i));
    const auto layout = FTPSparklineLayout::make(entries, 300, 120);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->points[0].watts, 200);
    EXPECT_EQ(layout->points[1].watts, 201);
    EXPECT_TRUE(layout->labelled(0));
    EXPECT_FALSE(layout->labelled(4));
    EXPECT_TRUE(layout->labelled(8));
    // Eight is the largest count at which every point has a label.
    entries.pop_back();
    const auto eight = FTPSparklineLayout::make(entries, 300, 120);
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_TRUE(eight->labelled(i));
}

} // namespace
} // namespace tarvik
