// The power card's editors and the riding card: one editor open at a time, the weight ruler, the
// typed FTP and the keyboard coming back to the cell that opened an editor.

#include "DesktopAccountViewFixture.h"

#include "testing/ScriptedKeyValueStore.h"

namespace tarvik::testing {
namespace {

TEST_F(DesktopAccountViewTest, MetricCellsOpenOneEditorAtATimeAndEscapeClosesIt)
{
    open();
    click(shown("weightCell"));
    EXPECT_EQ(logic->editingMetric(), "weight");
    EXPECT_NE(shown("weightEditor"), nullptr);
    EXPECT_EQ(textOf(shown("metricEditorTitle")), "Weight");
    click(shown("ftpCell"));
    EXPECT_EQ(logic->errorText().toStdString(), "");
    EXPECT_EQ(logic->editingMetric().toStdString(), "ftp");
    EXPECT_EQ(shown("weightEditor"), nullptr);
    EXPECT_NE(shown("ftpEditor"), nullptr);
    click(shown("ftpCell"));
    EXPECT_EQ(logic->editingMetric(), "");
    click(shown("maxHeartRateCell"));
    EXPECT_NE(shown("maxHeartRateEditor"), nullptr);
    EXPECT_EQ(textOf(shown("maxHeartRateCaption")), "Add your birthday for an estimate.");
    QTest::keyClick(window.get(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(logic->editingMetric(), "");
    EXPECT_EQ(shown("metricEditor"), nullptr);
}

TEST_F(DesktopAccountViewTest, AClosedRidingRulerGivesTheKeyboardBackToTheCellThatOpenedIt)
{
    signIn();
    open(true, pageWithRidingCard);
    // Found afresh each time: the cells must be the ones the rider sees, whatever became of the old.
    const auto focused = [&](const char* name) {
        QQuickItem* item = shown(name);
        return item && item->hasActiveFocus();
    };
    ASSERT_NE(shown("signOut"), nullptr);
    reach(shown("ridingCell.climbs"));
    ASSERT_NE(shown("ridingEditor"), nullptr);
    EXPECT_TRUE(shown("ridingEditor")->hasActiveFocus()) << "the open ruler takes the keyboard";
    QTest::keyClick(window.get(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(shown("ridingEditor"), nullptr);
    EXPECT_TRUE(focused("ridingCell.climbs")) << "Escape leaves the keyboard on the cell";
    EXPECT_FALSE(focused("signOut"));
    grab("account-riding-cell-after-escape");

    // From the keyboard alone: Space opens the cell's ruler again, and Done gives the keyboard back too.
    QTest::keyClick(window.get(), Qt::Key_Space);
    settle();
    ASSERT_NE(shown("ridingEditor"), nullptr);
    QTest::keyClick(window.get(), Qt::Key_Escape);
    settle();
    EXPECT_TRUE(focused("ridingCell.climbs"));
    QTest::keyClick(window.get(), Qt::Key_Tab);
    settle();
    EXPECT_TRUE(focused("ridingCell.downhills")) << "Tab goes on along the cells";
    QTest::keyClick(window.get(), Qt::Key_Return);
    settle();
    ASSERT_NE(shown("ridingEditor"), nullptr);
    click(shown("rulerMore"));
    click(shown("ridingDone"));
    EXPECT_EQ(shown("ridingEditor"), nullptr);
    EXPECT_TRUE(focused("ridingCell.downhills")) << "a saved change keeps the keyboard on its cell";
}

// Ana's settings store on a disk that can fill up.
class DesktopAccountFullDiskTest : public DesktopAccountViewTest {
protected:
    void SetUp() override
    {
        accounts.stores["ana"] = store;
        DesktopAccountViewTest::SetUp();
    }
    std::shared_ptr<ScriptedKeyValueStore> store = std::make_shared<ScriptedKeyValueStore>();
};

// A riding setting that cannot be saved says so in the page's notice; the next save that works
// clears it.
TEST_F(DesktopAccountFullDiskTest, ARidingSettingThatCannotBeSavedShowsInThePagesNotice)
{
    open(true, pageWithRidingCard);
    EXPECT_EQ(shown("accountNotice"), nullptr);
    store->failsWrites = true;
    reach(shown("ridingCell.climbs"));
    ASSERT_NE(shown("ridingEditor"), nullptr);
    click(shown("rulerMore"));
    click(shown("ridingDone"));
    settle();
    ASSERT_NE(shown("accountNotice"), nullptr) << "the failed save is told";
    EXPECT_NE(textOf(child(shown("accountNotice"), "noticeMessage")).indexOf(QStringLiteral("disk full")), -1)
        << textOf(child(shown("accountNotice"), "noticeMessage")).toStdString();
    grab("account-riding-save-failed");

    store->failsWrites = false;
    reach(shown("ridingCell.climbs"));
    click(shown("rulerMore"));
    click(shown("ridingDone"));
    settle();
    EXPECT_EQ(shown("accountNotice"), nullptr) << "a save that works clears it";
    EXPECT_EQ(cellValue("ridingCell.climbs"), QStringLiteral("101"));
}

// Holding + on a riding ruler steps on and on, as holding it down does.
TEST_F(DesktopAccountViewTest, HoldingMoreOnARidingRulerRepeats)
{
    open(true, pageWithRidingCard);
    reach(shown("ridingCell.climbs"));
    QQuickItem* more = shown("rulerMore");
    ASSERT_NE(more, nullptr);
    QQuickItem* control = child(more, "deskButtonControl");
    ASSERT_NE(control, nullptr);
    EXPECT_TRUE(control->property("autoRepeat").toBool());
    QQuickItem* less = shown("rulerLess");
    ASSERT_NE(less, nullptr);
    EXPECT_TRUE(child(less, "deskButtonControl")->property("autoRepeat").toBool());
}

TEST_F(DesktopAccountViewTest, TheWeightRulerSavesOnceWhenItsEditorCloses)
{
    model->saveRiderWeightKG(72.4, true);
    open();
    click(shown("weightCell"));
    click(shown("rulerMore"));
    click(shown("rulerMore"));
    EXPECT_EQ(textOf(child(shown("weightEditor"), "statValue")), "74");
    grab("account-weight-editor");
    EXPECT_DOUBLE_EQ(model->riderWeightKG(), 72.4); // nothing saved while the rider steps
    click(shown("metricDone"));
    EXPECT_DOUBLE_EQ(model->riderWeightKG(), 74);
    EXPECT_EQ(cellValue("weightCell"), "74");
}

TEST_F(DesktopAccountViewTest, TypedFTPIsSavedOnReturnAndARefusedOneShowsTheStoredValue)
{
    model->saveFTP(240);
    open();
    click(shown("ftpCell"));
    QQuickItem* input = child(shown("ftpField"), "commitInput");
    ASSERT_NE(input, nullptr);
    input->forceActiveFocus();
    input->setProperty("text", "701");
    QTest::keyClick(window.get(), Qt::Key_Return);
    settle();
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 240);
    EXPECT_EQ(input->property("text").toString(), "240");
    EXPECT_EQ(shown("accountNotice"), nullptr);
    input->setProperty("text", "265");
    QTest::keyClick(window.get(), Qt::Key_Return);
    settle();
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 265);
    EXPECT_EQ(cellValue("ftpCell"), "265");
    grab("account-ftp-editor");
    click(shown("ftpLevel3")); // "Train with structure" for 75 kg: 270 W
    EXPECT_EQ(model->ftpHistory().entries.back().watts, 270);
}

} // namespace
} // namespace tarvik::testing
