// The library page's filters: the length, effort and sort menus' typed rows, the Saved and Yours
// toggles, the chips of what is set and the fixes of an empty result.

#include "library/page/testing/DeskLibraryPageFixture.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

class DeskLibraryPageFiltersTest : public DeskLibraryPageFixture {};

TEST_F(DeskLibraryPageFiltersTest, TheMenusRowsAreTypedAndAnyLengthHasNoCount)
{
    const QList<DeskLengthMenuRow> lengths = page->lengthRows();
    ASSERT_FALSE(lengths.isEmpty());
    EXPECT_EQ(lengths.front().title, QStringLiteral("Any length"));
    EXPECT_TRUE(lengths.front().checked);
    EXPECT_FALSE(lengths.front().counted);
    // Starts at 1 because row 0 is the unlimited one, checked above: ticked while no length is
    // set, and without a count.
    for (qsizetype i = 1; i < lengths.size(); ++i) {
        EXPECT_TRUE(lengths[i].counted) << lengths[i].title.toStdString();
        EXPECT_FALSE(lengths[i].checked) << lengths[i].title.toStdString();
    }

    const QList<DeskEffortMenuRow> efforts = page->effortRows();
    ASSERT_EQ(efforts.size(), 4);
    EXPECT_EQ(efforts.front().level, QStringLiteral("easy"));
    page->toggleEffort(QStringLiteral("hard"));
    // The rows keep a fixed order from easy upwards, in which hard is the third.
    EXPECT_TRUE(page->effortRows()[2].checked);
    EXPECT_EQ(page->chips().size(), 1);
    // A filter set from a menu is not typed; that mark is for constraints read from the search
    // text.
    EXPECT_FALSE(page->chips().front().typed);

    // Only a search offers the sort by best match.
    const qsizetype browsing = page->sortRows().size();
    // One word is enough to count as searching, which adds the best match row and no other.
    page->setSearchText(QStringLiteral("tempo"));
    EXPECT_EQ(page->sortRows().size(), browsing + 1);
    int checked = 0;
    for (const DeskSortMenuRow& row : page->sortRows())
        checked += row.checked ? 1 : 0;
    // Adding the row must not leave two orders ticked, or none.
    EXPECT_EQ(checked, 1);
}

TEST_F(DeskLibraryPageFiltersTest, EachSetFilterIsAChipThatRemovesIt)
{
    EXPECT_TRUE(page->chips().isEmpty());
    page->toggleEffort(QStringLiteral("easy"));
    // The filters narrow together: of the fixture's workouts only one is both easy and at most 30
    // minutes long.
    page->setLength(0, 30);
    ASSERT_EQ(page->chips().size(), 2);
    EXPECT_EQ(page->chips().front().index, 0);
    EXPECT_FALSE(page->chips().front().removeLabel.isEmpty());
    EXPECT_EQ(page->matches().size(), 1u);
    EXPECT_EQ(page->matches().front().item().workout.name, "Recovery spin");

    // The chip that is left moves to index 0, so 7 below is past the end.
    page->removeChip(0);
    EXPECT_EQ(page->chips().size(), 1);
    page->removeChip(7); // none there: nothing changes
    EXPECT_EQ(page->chips().size(), 1);
    page->clearAll();
    EXPECT_TRUE(page->chips().isEmpty());
    // With no filter and no search text left, the page goes back from results to its sections.
    EXPECT_EQ(page->phase(), QStringLiteral("browsing"));
}

TEST_F(DeskLibraryPageFiltersTest, AnEmptyResultOffersTheFixesThatBringWorkoutsBack)
{
    page->toggleMineOnly();
    // Each filter alone leaves something, but no workout passes both, which is what makes the
    // result empty.
    page->setLength(90, 180);
    EXPECT_TRUE(page->mineOnly());
    ASSERT_TRUE(page->showsEmpty());
    EXPECT_EQ(page->resultCount(), 0);
    const QList<DeskLibraryFix> fixes = page->fixes();
    ASSERT_FALSE(fixes.isEmpty());
    EXPECT_EQ(fixes.front().title, QStringLiteral("Remove Yours"));
    EXPECT_EQ(fixes.front().count, 1) << "without Yours the long ride is left";
    // This 0 is a place among the constraints, where Yours comes first; here it is also the first
    // fix.
    page->applyFix(0);
    EXPECT_FALSE(page->mineOnly());
    EXPECT_FALSE(page->showsEmpty());
    EXPECT_EQ(page->resultCount(), 1);
    // The length is still set, but fixes are offered only while the result is empty.
    EXPECT_TRUE(page->fixes().isEmpty());
}

} // namespace
} // namespace tarvik
