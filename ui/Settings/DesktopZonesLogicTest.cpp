/*
 * Checks the zone cards, the editing of limits and the error text of DesktopZonesLogic, with no
 * AppModel involved: the page gets a zone store and a fixed FTP through setZones. Real
 * TrainingZones sit on top of a scripted store, so its own checks decide which limits pass, and a
 * test can make the disk fail. Most numbers follow from the automatic power limits at FTP 200,
 * which are 110, 150, 180, 210, 240 and 300.
 */
#include "DesktopZonesLogic.h"

#include "desktop/DeskZonesCopy.h"
#include "foundation/InMemoryKeyValueStore.h"
#include "testing/ManualScheduler.h"
#include "testing/ScriptedKeyValueStore.h"
#include "training/TrainingZoneKind.h"
#include "training/TrainingZones.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

// The one text for any broken limit, whether out of order, not positive or too large for an int.
const std::string refusal = "Zone limits must be positive, increasing whole numbers with a name for each zone.";

std::vector<int> uppers(const DeskZoneCard& card)
{
    std::vector<int> out;
    for (const DeskZoneRow& row : card.zones)
        out.push_back(row.upper);
    return out;
}

std::vector<int> lowers(const DeskZoneCard& card)
{
    std::vector<int> out;
    for (const DeskZoneRow& row : card.zones)
        out.push_back(row.lower);
    return out;
}

TEST(DeskZonesCopy, NamesTheReferenceAndTheFieldsOfEachKind)
{
    EXPECT_EQ(DeskZonesCopy::referenceLabel(250, TrainingZoneKind::power), "250 W FTP");
    EXPECT_EQ(DeskZonesCopy::referenceLabel(190, TrainingZoneKind::heartRate), "190 BPM MAX");
    // The zone index counts from 0 and the label from 1, so index 0 is Z1 and index 3 is Z4.
    EXPECT_EQ(DeskZonesCopy::upperLimit(0, DeskZonesCopy::unit(TrainingZoneKind::power)), "Z1 upper limit, W");
    EXPECT_EQ(DeskZonesCopy::upperLimit(3, DeskZonesCopy::unit(TrainingZoneKind::heartRate)), "Z4 upper limit, bpm");
    EXPECT_EQ(DeskZonesCopy::resetHelp(TrainingZoneKind::power), "Go back to zones from your FTP");
    EXPECT_EQ(DeskZonesCopy::resetHelp(TrainingZoneKind::heartRate), "Go back to zones from your max heart rate");
    EXPECT_EQ(DeskZonesCopy::autoNote(TrainingZoneKind::power), "Updates with your FTP in Account.");
    EXPECT_EQ(DeskZonesCopy::autoNote(TrainingZoneKind::heartRate), "Updates with your max heart rate in Account.");
}

class ZonesLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The store and the clock stay reachable from the tests, which use them to break writes
        // and to check the saved time.
        zones = std::make_shared<TrainingZones>(store, clock);
        logic.setZones(zones, 200);
    }
    std::shared_ptr<ScriptedKeyValueStore> store = std::make_shared<ScriptedKeyValueStore>();
    std::shared_ptr<ManualScheduler> clock = std::make_shared<ManualScheduler>(Date(760000000.0));
    std::shared_ptr<TrainingZones> zones;
    DesktopZonesLogic logic;
};

TEST_F(ZonesLogicTest, AutomaticSetsShowEveryZoneWithTheLastOneOpen)
{
    const DeskZoneCard power = logic.powerCard();
    EXPECT_FALSE(power.custom);
    EXPECT_EQ(power.reference, QStringLiteral("200 W FTP"));
    // Six limits make seven zones; -1 marks the last one as open.
    EXPECT_EQ(uppers(power), (std::vector<int> {110, 150, 180, 210, 240, 300, -1}));
    // Each lower end is the previous upper limit plus one, so the zones neither overlap nor leave
    // a gap.
    EXPECT_EQ(lowers(power), (std::vector<int> {0, 111, 151, 181, 211, 241, 301}));
    const DeskZoneCard heart = logic.heartRateCard();
    EXPECT_EQ(uppers(heart).size(), 5u);
    EXPECT_EQ(uppers(heart).back(), -1);
    EXPECT_EQ(heart.reference, QStringLiteral("190 BPM MAX"));
    EXPECT_EQ(heart.zones[0].label, QStringLiteral("Z1 upper limit, bpm"));
    EXPECT_TRUE(logic.errorText().isEmpty());
}

// Typed limits of the power card at FTP 200 (limits 110, 150, 180, 210, 240, 300).
TEST_F(ZonesLogicTest, ALimitIsStoredOnlyBetweenItsNeighbours)
{
    // A limit has to lie strictly between its neighbours: zone 0 takes 1 to 149 and zone 1 takes
    // 111 to 179. Zone 5 has only a lower neighbour, 240, so 100000 is accepted, while 9999999999
    // does not fit an int.
    const struct {
        int zone;
        qint64 typed;
        bool stored;
    } cases[] = {
        {0, 120, true},
        {0, 149, true},
        {0, 1, true},
        {0, 150, false},
        {0, 0, false},
        {0, -5, false},
        {1, 110, false},
        {1, 111, true},
        {1, 180, false},
        {5, 301, true},
        {5, 240, false},
        {5, 100000, true},
        {5, 9999999999LL, false},
    };
    for (const auto& c : cases) {
        zones->remove(TrainingZoneKind::power);
        // Brings back the automatic set and clears the notice of a refused case, so the error text
        // checked below belongs to the current case.
        logic.reset(QStringLiteral("power"));
        ASSERT_FALSE(logic.powerCard().custom);
        EXPECT_EQ(logic.commitLimit(QStringLiteral("power"), c.zone, c.typed), c.stored) << c.zone << " " << c.typed;
        const DeskZoneCard power = logic.powerCard();
        EXPECT_EQ(power.custom, c.stored) << c.typed;
        if (c.stored) {
            EXPECT_EQ(uppers(power)[c.zone], c.typed);
            EXPECT_TRUE(logic.errorText().isEmpty());
            const TrainingZoneSet saved = zones->sets().at(TrainingZoneKind::power);
            EXPECT_EQ(saved.source.rawValue, "Custom");
            // The edit starts from the shown automatic set, so the FTP that set was made from is
            // saved along with it.
            EXPECT_EQ(saved.reference, 200);
            // The page has no model to take the time from; the manual clock stands still, so the
            // times can be compared exactly.
            EXPECT_EQ(saved.updatedAt, clock->now());
        } else {
            EXPECT_EQ(logic.errorText().toStdString(), refusal) << c.typed;
            // A refused limit leaves nothing behind in the store, not even an unchanged copy of
            // the automatic set.
            EXPECT_TRUE(zones->sets().empty());
        }
    }
}

TEST_F(ZonesLogicTest, ACustomSetKeepsItsReferenceUntilResetAndASuccessClearsTheNotice)
{
    ASSERT_TRUE(logic.commitLimit(QStringLiteral("power"), 0, 120));
    logic.setZones(zones, 300); // the FTP moved on
    // The saved set keeps the FTP it was made at, so neither the label nor the limits follow the
    // new 300.
    EXPECT_EQ(logic.powerCard().reference, QStringLiteral("200 W FTP"));
    EXPECT_EQ(uppers(logic.powerCard())[0], 120);
    // 100 lies below the first limit, now 120; the 160 tried next fits between 120 and 180.
    EXPECT_FALSE(logic.commitLimit(QStringLiteral("power"), 1, 100));
    EXPECT_EQ(logic.errorText().toStdString(), refusal);
    EXPECT_TRUE(logic.commitLimit(QStringLiteral("power"), 1, 160));
    EXPECT_TRUE(logic.errorText().isEmpty());
    logic.reset(QStringLiteral("power"));
    EXPECT_FALSE(logic.powerCard().custom);
    EXPECT_EQ(logic.powerCard().reference, QStringLiteral("300 W FTP"));
    // The automatic limits follow the FTP again: the first is 55 % of it, 110 at 200 W and 165 at
    // 300 W.
    EXPECT_EQ(uppers(logic.powerCard())[0], 165);
}

TEST_F(ZonesLogicTest, AStoreThatCannotWriteShowsWhyAndKeepsTheOldLimits)
{
    store->failsWrites = true;
    // 120 is a valid limit, as the same call succeeds further down, so the store is the only cause
    // of this failure.
    EXPECT_FALSE(logic.commitLimit(QStringLiteral("heartRate"), 0, 120));
    EXPECT_EQ(logic.errorText(), QStringLiteral("disk full"));
    EXPECT_FALSE(logic.heartRateCard().custom);
    // Writes must work for a moment, so that there is a custom set whose reset can then fail.
    store->failsWrites = false;
    ASSERT_TRUE(logic.commitLimit(QStringLiteral("heartRate"), 0, 120));
    store->failsWrites = true;
    logic.reset(QStringLiteral("heartRate"));
    EXPECT_TRUE(logic.heartRateCard().custom) << "a reset that could not be stored leaves the card custom";
    EXPECT_EQ(logic.errorText(), QStringLiteral("disk full"));
}

TEST_F(ZonesLogicTest, UnreadableSavedZonesAreShownUntilThePageHasAFailureOfItsOwn)
{
    auto broken = std::make_shared<InMemoryKeyValueStore>();
    // The broken text is in place before the TrainingZones over it is made, so loading has
    // something to fail on.
    broken->write(TrainingZones::setsKey, "{not json");
    auto damaged = std::make_shared<TrainingZones>(broken, clock);
    logic.setZones(damaged, 200);
    EXPECT_EQ(logic.errorText().toStdString().rfind("Could not load saved zones: ", 0), 0u);
    // Zones that cannot be read count as none saved, and the page falls back to the automatic set.
    EXPECT_FALSE(logic.powerCard().custom);
    // 500 is above the second limit of 150 and is refused; that failure now hides the load error,
    // which is still there.
    EXPECT_FALSE(logic.commitLimit(QStringLiteral("power"), 0, 500));
    EXPECT_EQ(logic.errorText().toStdString(), refusal);
}

} // namespace
} // namespace tarvik
