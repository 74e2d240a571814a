/*
 * Drives the riding card's logic directly, with no QML, over a rider whose key-value store is
 * scripted. Tests act through toggle, close and save, then compare the rows from settings() with
 * the editingChanged, changed and report signals. A report with an empty text stands for a
 * successful save, one with text for a failed one.
 */
#include "DeskRidingCardLogic.h"

#include "Testing/GoldenRows.h"
#include "Testing/TestAccounts.h"

#include "testing/ScriptedKeyValueStore.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik::testing {
namespace {

// The riding card of one rider, Ana, whose settings live in a store the test can break.
class DeskRidingCardLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store is entered under the rider's id before make() runs, so the rider is made over
        // it and a later failsWrites reaches the card's saves.
        testAccountsApplication();
        accounts.stores["ana"] = disk;
        accounts.make({rider("ana")});
        // A fatal failure leaves SetUp here, so the card is not handed a null model.
        ASSERT_NE(accounts.model(), nullptr);
        card.setAppModelObject(accounts.model());
    }
    // name: value, in card order.
    std::vector<std::string> values() const
    {
        std::vector<std::string> out;
        for (const DeskRidingSettingRow& entry : card.settings())
            out.push_back(entry.name.toStdString() + ": " + std::to_string(entry.value));
        return out;
    }

    std::shared_ptr<ScriptedKeyValueStore> disk = std::make_shared<ScriptedKeyValueStore>();
    TestAccounts accounts;
    // Declared after accounts and so destroyed before it: the card goes while the model it was
    // given still exists.
    DeskRidingCardLogic card;
};

TEST_F(DeskRidingCardLogicTest, ANewRiderSeesTheFourSettingsAtTheirDefaults)
{
    expectRowsMatchGolden(card.settings(), "riding-card-settings");
    EXPECT_TRUE(card.editing().isEmpty());
    EXPECT_TRUE(DeskRidingCardLogic().settings().isEmpty()) << "no rider, no settings";
}

TEST_F(DeskRidingCardLogicTest, AtMostOneEditorIsOpen)
{
    QSignalSpy editing(&card, &DeskRidingCardLogic::editingChanged);
    card.toggle(QStringLiteral("climbs"));
    EXPECT_EQ(card.editing(), QStringLiteral("climbs"));
    card.toggle(QStringLiteral("steepest"));
    EXPECT_EQ(card.editing(), QStringLiteral("steepest")) << "opening another closes the first";
    card.toggle(QStringLiteral("steepest"));
    EXPECT_TRUE(card.editing().isEmpty()) << "a second click closes it";
    card.close();
    // Three signals for three toggles: open climbs, switch to steepest, close. A switch counts
    // once, not as a close and an open.
    EXPECT_EQ(editing.count(), 3) << "closing with nothing open changes nothing";
    card.toggle(QStringLiteral("downhills"));
    card.close();
    EXPECT_TRUE(card.editing().isEmpty());
}

TEST_F(DeskRidingCardLogicTest, ASavedValueIsKeptWithinItsRangeAndShown)
{
    QSignalSpy reports(&card, &DeskRidingCardLogic::report);
    QSignalSpy changed(&card, &DeskRidingCardLogic::changed);
    card.save(QStringLiteral("climbs"), 80);
    card.save(QStringLiteral("downhills"), 140);
    card.save(QStringLiteral("steepest"), 2);
    card.save(QStringLiteral("shiftDifficulty"), 120);
    // 80 and 120 are kept as given, 140 comes down to 100 and 2 goes up to 8. The rows keep the
    // card's order, not the order of the saves.
    EXPECT_EQ(values(), (std::vector<std::string> {"shiftDifficulty: 120", "climbs: 80", "downhills: 100", "steepest: 8"}));
    // A value moved into its range still reports once, as a success.
    ASSERT_EQ(reports.count(), 4);
    for (const auto& report : reports)
        EXPECT_TRUE(report.at(0).toString().isEmpty());
    EXPECT_GE(changed.count(), 4);

    // Another card over the same rider reads what was saved.
    DeskRidingCardLogic again;
    again.setAppModelObject(accounts.model());
    EXPECT_EQ(again.settings().value(1).value, 80);
}

TEST_F(DeskRidingCardLogicTest, AFailedSaveIsReportedAndTheOldValueStays)
{
    QSignalSpy reports(&card, &DeskRidingCardLogic::report);
    // Set only after SetUp, so the rider and the model are made over a working store.
    disk->failsWrites = true;
    card.save(QStringLiteral("climbs"), 80);
    card.save(QStringLiteral("shiftDifficulty"), 120);
    ASSERT_EQ(reports.count(), 2);
    EXPECT_EQ(reports.at(0).at(0).toString(), QStringLiteral("disk full"));
    EXPECT_EQ(reports.at(1).at(0).toString(), QStringLiteral("disk full"));
    // 80 and 120 are both within range, as the test above shows, so the defaults seen here come
    // from the failed writes and not from clamping.
    EXPECT_EQ(values(), (std::vector<std::string> {"shiftDifficulty: 100", "climbs: 100", "downhills: 50", "steepest: 20"}));

    // An unknown name saves nothing and reports nothing.
    card.save(QStringLiteral("cadence"), 90);
    EXPECT_EQ(reports.count(), 2);
}

} // namespace
} // namespace tarvik::testing
