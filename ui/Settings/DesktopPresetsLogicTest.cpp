/*
 * Drives DesktopPresetsLogic through its public calls and checks both the rows it shows and the
 * text it leaves under the presets key. The logic reads the settings store on every call, so a
 * test can write to that store behind its back and see the effect at once. The fixture tests run
 * over an in-memory store; the two about refused writes build their own logic over a store that
 * can be told to fail. Zones always come from a second, separate store.
 */
#include "DesktopPresetsLogic.h"

#include "foundation/FailureNote.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "ride/hud/RidePowerPresets.h"
#include "testing/ScriptedKeyValueStore.h"
#include "training/TrainingZones.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The fixture is built anew for each test, so no stored list leaks from one to the next. FTP 250
// is a useful value: 65, 85 and 115 % of it fall halfway between 5 W steps, which brings the
// rounding into play.
class PresetsLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The zones get a store of their own, so what the tests write and read in `settings`
        // concerns the presets alone.
        zones = std::make_shared<TrainingZones>(std::make_shared<InMemoryKeyValueStore>(), clock);
        logic.setStores(settings, zones);
        logic.setFTP(250);
    }
    std::vector<int> percents() const
    {
        std::vector<int> out;
        for (const DeskPresetRow& row : logic.presets())
            out.push_back(row.percent);
        return out;
    }
    std::vector<int> watts() const
    {
        std::vector<int> out;
        for (const DeskPresetRow& row : logic.presets())
            out.push_back(row.watts);
        return out;
    }
    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>(Date(760000000.0));
    std::shared_ptr<InMemoryKeyValueStore> settings = std::make_shared<InMemoryKeyValueStore>();
    std::shared_ptr<TrainingZones> zones;
    DesktopPresetsLogic logic;
};

TEST_F(PresetsLogicTest, TheStandardFiveAtAnFTPWithoutReset)
{
    EXPECT_EQ(percents(), (std::vector<int> {50, 65, 85, 100, 115}));
    // Watts go to the nearest 5, halves upwards: 65 % of 250 is 162.5 and gives 165, 85 % is 212.5
    // and gives 215, 115 % is 287.5 and gives 290.
    EXPECT_EQ(watts(), (std::vector<int> {125, 165, 215, 250, 290}));
    EXPECT_EQ(logic.ftpLabel(), QStringLiteral("250 W FTP"));
    EXPECT_FALSE(logic.showsReset());
    EXPECT_TRUE(logic.canAdd());
    EXPECT_TRUE(logic.canRemove());
    logic.setFTP(0);
    // Without an FTP each percentage yields 0 W, and the floor of 50 W takes over.
    EXPECT_EQ(watts(), (std::vector<int> {50, 50, 50, 50, 50}));
    logic.setFTP(2000);
    // 115 % of 2000 would be 2300 W; the ceiling is 1000 W.
    EXPECT_EQ(watts().back(), 1000);
}

// A typed percentage for the slot of 85 %: stored within 1 to 500, otherwise the list stays.
TEST_F(PresetsLogicTest, APercentageIsStoredOnlyWithinItsRange)
{
    const struct {
        qint64 typed;
        // 85 is in range but already stored, so typing it again is no commit. 4294967381 is 2^32 +
        // 85: cut to 32 bits it would read as 85, which is why the value travels as a qint64.
        bool stored;
    } cases[] = {{90, true}, {1, true}, {500, true}, {0, false}, {-10, false}, {501, false}, {85, false}, {4294967381LL, false}};
    for (const auto& c : cases) {
        // Puts 85 back into slot 2 and hides the reset, so each case is judged against the
        // standard list and not against the case before it.
        logic.reset();
        EXPECT_EQ(logic.commitPercent(2, c.typed), c.stored) << c.typed;
        EXPECT_EQ(percents()[2], c.stored ? c.typed : 85) << c.typed;
        EXPECT_EQ(logic.showsReset(), c.stored) << c.typed;
    }
    // 90 is a valid percentage, so the missing slot is the only ground for refusal.
    EXPECT_FALSE(logic.commitPercent(7, 90)) << "no such slot";
}

TEST_F(PresetsLogicTest, AddingRemovingAndResetKeepTheLimits)
{
    // Written straight to the store after setStores; the calls below work only because the logic
    // keeps no copy of the list.
    settings->write(RidePowerPresets::key, "495");
    EXPECT_FALSE(logic.canRemove());
    // The last remaining preset cannot be removed, so the call leaves the list as it is.
    logic.remove(0);
    EXPECT_EQ(percents(), (std::vector<int> {495}));
    logic.add();
    logic.add();
    // A new preset goes above the last one but is held at 500, so duplicates at the top are
    // allowed.
    EXPECT_EQ(percents(), (std::vector<int> {495, 500, 500}));
    for (int i = 0; i < 10; ++i)
        logic.add();
    // From three presets, five of the ten calls fill the list up to its limit of eight; the other
    // five do nothing.
    EXPECT_EQ(percents().size(), 8u);
    EXPECT_FALSE(logic.canAdd());
    logic.reset();
    // A reset writes the standard list out as text.
    EXPECT_EQ(settings->read(RidePowerPresets::key), "50,65,85,100,115");
    EXPECT_FALSE(logic.showsReset());
}

TEST_F(PresetsLogicTest, AStoredTextWithoutAValidListReadsAsTheStandardFiveAndTheFirstEditCleansIt)
{
    settings->write(RidePowerPresets::key, "fast,,slow");
    EXPECT_EQ(percents(), (std::vector<int> {50, 65, 85, 100, 115}));
    // The reset is offered by comparing the list as read, not the raw text, so unreadable text
    // counts as the standard list.
    EXPECT_FALSE(logic.showsReset());
    // The edit works on the list as shown: slot 4 (115) goes, and the four left replace the
    // unreadable text.
    logic.remove(4);
    EXPECT_EQ(settings->read(RidePowerPresets::key), "50,65,85,100");
}

// The disk refuses the write: the field must not keep the typed number, which the ride display
// would never offer, and the card says what is stored.
TEST(PresetsLogicOverAFailingStore, ARefusedWriteIsNoCommitAndTheCardKeepsTheStoredList)
{
    auto clock = std::make_shared<ManualScheduler>(Date(760000000.0));
    auto settings = std::make_shared<ScriptedKeyValueStore>();
    DesktopPresetsLogic logic;
    logic.setStores(settings, std::make_shared<TrainingZones>(std::make_shared<InMemoryKeyValueStore>(), clock));
    settings->failsWrites = true;
    // The spy is made after setStores, so it counts just the signals of the refused commit.
    QSignalSpy changed(&logic, &DesktopPresetsLogic::changed);
    EXPECT_FALSE(logic.commitPercent(2, 90));
    EXPECT_EQ(logic.presets().at(2).percent, 85);
    EXPECT_GE(changed.count(), 1) << "the field is told to show the stored value again";
    logic.add();
    EXPECT_EQ(logic.presets().size(), 5);
    EXPECT_EQ(settings->writesTo(RidePowerPresets::key), 0);
}

// The rider sees the stored list again; support sees why the write did not stick.
TEST(PresetsLogicOverAFailingStore, ARefusedWriteLeavesItsReasonInTheSupportLog)
{
    std::vector<std::string> lines;
    // The sink is global and captures the local `lines` by reference, so it has to be taken out
    // before this test returns.
    FailureNote::setSink([&](std::string_view line) { lines.emplace_back(line); });
    auto clock = std::make_shared<ManualScheduler>(Date(760000000.0));
    auto settings = std::make_shared<ScriptedKeyValueStore>();
    DesktopPresetsLogic logic;
    logic.setStores(settings, std::make_shared<TrainingZones>(std::make_shared<InMemoryKeyValueStore>(), clock));
    settings->failsWrites = true;
    EXPECT_FALSE(logic.commitPercent(2, 90));
    // Cleared ahead of the assertions, because a failing ASSERT leaves the function at once and
    // would skip it.
    FailureNote::setSink(nullptr);
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 looks at the start alone, so this is a "starts with" check.
    EXPECT_EQ(lines.front().rfind("save power presets failed: ", 0), 0u) << lines.front();
    EXPECT_GT(lines.front().size(), std::string("save power presets failed: ").size()) << "the store's own reason follows";
}

TEST_F(PresetsLogicTest, EachRowNamesItsSlotForTheScreenReaderAndItsWattsAndZone)
{
    const DeskPresetRow third = logic.presets().at(2);
    EXPECT_EQ(third.slot, 2);
    // Slots count from 0 and the spoken label from 1, so slot 2 is read out as Preset 3.
    EXPECT_EQ(third.label, QStringLiteral("Preset 3, percent of FTP"));
    EXPECT_EQ(third.wattsText, QStringLiteral("215 W"));
    // Zones count from 0: 85 % of FTP is tempo (Z3), 115 % is VO2 max (Z5).
    EXPECT_EQ(third.zone, 2);
    EXPECT_EQ(logic.presets().at(4).zone, 4);
}

} // namespace
} // namespace tarvik
