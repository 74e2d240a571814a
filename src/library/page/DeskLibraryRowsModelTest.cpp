/*
 * Checks the row model against a small fixed page of two sections. The fixture's cardsOf stands in
 * for the page: it counts its calls in `built` and marks the card equal to `selected`, so the
 * tests can tell when cards are built and whether a rebuild sees new state. Qt's model tester
 * watches the same model throughout.
 */
#include "library/page/DeskLibraryRowsModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// A library page of two sections: "Recent" with five cards in rows of three, "Mine" with two.
std::vector<DeskLibraryRowsModel::Row> twoSections()
{
    using Row = DeskLibraryRowsModel::Row;
    // Card indexes run on across the sections: rows 1, 2 and 4 hold cards 0 to 2, 3 to 4 and 5 to
    // 6, so each base is the previous base plus its count.
    return {
        Row {.kind = "head", .rowID = "head:recent", .title = "Recent", .detail = "5 workouts", .seeAllCount = 5, .section = "recent", .first = true},
        Row {.kind = "cards", .rowID = "recent:0", .section = "recent", .base = 0, .count = 3},
        Row {.kind = "cards", .rowID = "recent:1", .section = "recent", .base = 3, .count = 2},
        Row {.kind = "head", .rowID = "head:mine", .title = "Mine", .section = "mine"},
        Row {.kind = "cards", .rowID = "mine:0", .section = "mine", .base = 5, .count = 2},
    };
}

class DeskLibraryRowsModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // `selected` is read at each call, so a test can change it after reset() and see the
        // change in the next build.
        rows.cardsOf = [this](int base, int count) {
            ++built;
            QList<DeskWorkoutCard> cards;
            for (int i = base; i < base + count; ++i) {
                DeskWorkoutCard card;
                card.index = i;
                card.keyed = i == selected;
                cards.push_back(card);
            }
            return cards;
        };
    }
    QList<DeskWorkoutCard> cards(int row) const
    {
        return rows.data(rows.index(row), DeskLibraryRowsModel::cardsRole).value<QList<DeskWorkoutCard>>();
    }
    std::vector<int> cardIndexes(int row) const
    {
        std::vector<int> out;
        for (const DeskWorkoutCard& card : cards(row))
            out.push_back(card.index);
        return out;
    }

    DeskLibraryRowsModel rows;
    // Declared after `rows` so that it is built later and destroyed first; a breach of the item
    // model's rules aborts the test run.
    const QAbstractItemModelTester checked {&rows, QAbstractItemModelTester::FailureReportingMode::Fatal};
    int built = 0;
    int selected = -1;
};

TEST_F(DeskLibraryRowsModelTest, SectionHeadsAndCardRowsReachTheViewByRoleName)
{
    rows.reset(twoSections());
    ASSERT_EQ(rows.rowCount(), 5);
    const QHash<int, QByteArray> names = rows.roleNames();
    EXPECT_EQ(names.value(DeskLibraryRowsModel::kindRole), "kind");
    EXPECT_EQ(names.value(DeskLibraryRowsModel::seeAllCountRole), "seeAllCount");
    EXPECT_EQ(names.value(DeskLibraryRowsModel::cardsRole), "cards");
    EXPECT_EQ(rows.data(rows.index(0), DeskLibraryRowsModel::titleRole).toString(), "Recent");
    EXPECT_EQ(rows.data(rows.index(0), DeskLibraryRowsModel::seeAllCountRole).toInt(), 5);
    EXPECT_TRUE(rows.data(rows.index(0), DeskLibraryRowsModel::firstRole).toBool());
    EXPECT_FALSE(rows.data(rows.index(3), DeskLibraryRowsModel::firstRole).toBool());
    EXPECT_TRUE(cards(0).isEmpty()) << "a head has no cards";
    // Row 5 is one past the end, so index() gives an invalid index and data() an empty QVariant.
    EXPECT_FALSE(rows.data(rows.index(5), DeskLibraryRowsModel::titleRole).isValid());
}

TEST_F(DeskLibraryRowsModelTest, ARowsCardsAreBuiltOnlyWhenTheViewAsks)
{
    rows.reset(twoSections());
    // Drops whatever was built during the reset, so the counts below come from the two explicit
    // reads alone.
    built = 0;
    EXPECT_EQ(cardIndexes(2), (std::vector<int> {3, 4}));
    EXPECT_EQ(built, 1);
    EXPECT_EQ(cardIndexes(4), (std::vector<int> {5, 6}));
    EXPECT_EQ(built, 2);
}

TEST_F(DeskLibraryRowsModelTest, AChangedCardRefreshesOnlyTheRowThatShowsIt)
{
    rows.reset(twoSections());
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);
    selected = 4;
    // Card 4 is the second card of row 2, whose base is 3; no row reaches 99.
    rows.cardsChanged({4, 99});
    ASSERT_EQ(changed.count(), 1) << "a card no row shows changes nothing";
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 2);
    // The third signal argument lists the changed roles; naming cardsRole alone spares the view
    // from reading the row's other texts again.
    EXPECT_EQ(changed.at(0).at(2).value<QList<int>>(), QList<int> {DeskLibraryRowsModel::cardsRole});
    EXPECT_TRUE(cards(2).at(1).keyed);

    EXPECT_EQ(rows.rowOfCard(0), 1);
    EXPECT_EQ(rows.rowOfCard(2), 1);
    EXPECT_EQ(rows.rowOfCard(3), 2);
    EXPECT_EQ(rows.rowOfCard(6), 4);
    // The last row ends before 5 + 2, so 7 is the first index without a row.
    EXPECT_EQ(rows.rowOfCard(7), -1);
    EXPECT_EQ(rows.rowOfCard(-1), -1);
}

TEST_F(DeskLibraryRowsModelTest, ANewPageReplacesTheRowsAsOneReset)
{
    rows.reset(twoSections());
    QSignalSpy reset(&rows, &QAbstractItemModel::modelReset);
    auto fewer = twoSections();
    // Leaves the first head and cards 0 to 2, which is why card 3 has no row afterwards.
    fewer.resize(2);
    rows.reset(fewer);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.rowOfCard(3), -1);
    rows.reset({});
    EXPECT_EQ(rows.rowCount(), 0);
}

} // namespace
} // namespace tarvik
