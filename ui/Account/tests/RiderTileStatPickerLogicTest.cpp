/*
 * Sets several pickers over one shared set of accounts and reads their selected keys after each
 * choice. A picker needs the accounts and a rider, and its index says which line of that rider's
 * tile it edits. A choice on one line can change the other line of the same rider, so the tests
 * read both. Bo's picker shows that the change stays with one rider.
 */
#include "RiderTileStatPickerLogic.h"

#include "Testing/GoldenRows.h"
#include "Testing/TestAccounts.h"

#include "app/RiderAccounts.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

// The two line menus of Ana's tile in the picker, and Bo's first, over one set of accounts.
class RiderTileStatPickerLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        accounts.make({rider("ana"), rider("bo")});
        const auto line = [this](RiderTileStatPickerLogic& picker, const char* id, int index) {
            picker.setAccounts(accounts.accounts.get());
            picker.setRiderID(QString::fromLatin1(id));
            picker.setIndex(index);
        };
        line(anaFirst, "ana", 0);
        line(anaSecond, "ana", 1);
        line(boFirst, "bo", 0);
    }
    static std::string key(const RiderTileStatPickerLogic& picker) { return picker.selectedKey().toStdString(); }

    // Declared before the pickers and so destroyed after them, because they are given a plain
    // pointer to these accounts.
    TestAccounts accounts;
    RiderTileStatPickerLogic anaFirst;
    RiderTileStatPickerLogic anaSecond;
    RiderTileStatPickerLogic boFirst;
};

TEST_F(RiderTileStatPickerLogicTest, TheMenuOffersOffAndEachPeriodsFourStatistics)
{
    expectRowsMatchGolden(RiderTileStatPickerLogic::entries(), "tile-stat-entries");
}

TEST_F(RiderTileStatPickerLogicTest, ARiderWhoNeverChoseSeesTheDefaultLines)
{
    EXPECT_EQ(key(anaFirst), "week.time");
    EXPECT_EQ(key(anaSecond), "year.distance");
    EXPECT_EQ(anaFirst.selectedTitle().isEmpty(), false);
    EXPECT_NE(anaFirst.selectedTitle(), anaSecond.selectedTitle());

    RiderTileStatPickerLogic third;
    third.setAccounts(accounts.accounts.get());
    third.setRiderID(QStringLiteral("ana"));
    third.setIndex(2);
    EXPECT_EQ(key(third), "off");
    EXPECT_EQ(third.selectedTitle(), QStringLiteral("Off"));
    RiderTileStatPickerLogic nobody;
    nobody.setAccounts(accounts.accounts.get());
    // No account has this id. The picker reads as off, and its choice must not land on another
    // rider's line.
    nobody.setRiderID(QStringLiteral("cy"));
    EXPECT_EQ(key(nobody), "off");
    nobody.choose(QStringLiteral("week.rides"));
    EXPECT_EQ(key(anaFirst), "week.time") << "choosing for a rider no one knows changes no one";
}

TEST_F(RiderTileStatPickerLogicTest, AStatisticIsNeverShownOnBothLines)
{
    // The spy listens to the picker that makes no choice itself, since its menu has to follow too.
    QSignalSpy second(&anaSecond, &RiderTileStatPickerLogic::changed);
    // Ana starts with week.time and year.distance. Taking year.distance on the first line drops
    // week.time and empties the second.
    anaFirst.choose(QStringLiteral("year.distance"));
    EXPECT_EQ(key(anaFirst), "year.distance");
    EXPECT_EQ(key(anaSecond), "off") << "the other line gave the statistic up";
    EXPECT_GE(second.count(), 1) << "the other line's menu hears of it";
    EXPECT_EQ(key(boFirst), "week.time") << "another rider's tile is left alone";

    anaSecond.choose(QStringLiteral("month.tss"));
    EXPECT_EQ(key(anaFirst), "year.distance");
    EXPECT_EQ(key(anaSecond), "month.tss");
}

TEST_F(RiderTileStatPickerLogicTest, OffEmptiesALineAndTheTileKeepsNoGap)
{
    anaFirst.choose(QStringLiteral("off"));
    EXPECT_EQ(key(anaFirst), "year.distance") << "the second line moves up";
    EXPECT_EQ(key(anaSecond), "off");
    // The last statistic goes here. A choice that has become empty must stay distinct from no
    // choice, which would bring the defaults back.
    anaFirst.choose(QStringLiteral("off"));
    EXPECT_EQ(key(anaFirst), "off") << "both off shows no statistics, not the defaults";
    EXPECT_EQ(key(anaSecond), "off");
    // A key that names no statistic clears the line as "Off" does.
    boFirst.choose(QStringLiteral("decade.time"));
    // Bo still had the defaults, so losing week.time moves year.distance up, just as it did for
    // Ana.
    EXPECT_EQ(key(boFirst), "year.distance");
}

} // namespace
} // namespace tarvik::testing
