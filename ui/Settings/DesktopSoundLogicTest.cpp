/*
 * Checks the sound page's logic against a settings store that can refuse writes and a fake output
 * that records the samples. SetUp installs the player and a counting music hook in the
 * process-wide DesktopSoundLogic::audio(), and TearDown removes them. Expected values lean on the
 * defaults of an empty store: shifts off, the other switches on, effects volume 0.7, music volume
 * 0.35.
 */
#include "DesktopSoundLogic.h"

#include "Testing/TestAccounts.h"

#include "testing/ManualScheduler.h"
#include "ride/controller/desktop/testing/FakeRideAudioOutput.h"
#include "ride/controller/desktop/RideAudio.h"
#include "ride/controller/desktop/RideSoundSettings.h"
#include "testing/ScriptedKeyValueStore.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <limits>

namespace tarvik::testing {
namespace {

// The Sound page over a settings store the test can break, with a player of its own whose
// speaker records what it plays.
class DesktopSoundLogicTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testAccountsApplication();
        auto output = std::make_unique<FakeRideAudioOutput>();
        // Taken before the move, since the player then owns the output. The pointer is good only
        // as long as that player lives.
        speaker = output.get();
        RideAudio::Environment audio;
        audio.output = std::move(output);
        // Player and page share one store, so the player works from the same settings the page
        // writes.
        audio.settings = disk;
        // The hook captures this fixture and only counts, so no music decision is really made.
        DesktopSoundLogic::audio() = {std::make_shared<RideAudio>(std::move(audio), scheduler), [this] { ++musicUpdates; }};
        page.setSettings(disk);
    }
    // The static holder outlives the fixture; left in place, its hook would point to a destroyed
    // object in the next test.
    void TearDown() override { DesktopSoundLogic::audio() = {}; }
    std::vector<RideSound> played() const
    {
        // Keeps the order of playing and drops the volumes.
        std::vector<RideSound> out;
        for (const auto& [sound, volume] : speaker->effectsPlayed)
            out.push_back(sound);
        return out;
    }

    ManualScheduler scheduler {Date(800000000)};
    std::shared_ptr<ScriptedKeyValueStore> disk = std::make_shared<ScriptedKeyValueStore>();
    FakeRideAudioOutput* speaker = nullptr;
    int musicUpdates = 0;
    DesktopSoundLogic page;
};

TEST_F(DesktopSoundLogicTest, ACategorySwitchedOnPlaysItsSampleOnce)
{
    // A precondition: were shifts on already, switching them on would be no change and play
    // nothing.
    ASSERT_FALSE(page.shifts());
    page.setShifts(true);
    EXPECT_EQ(played(), std::vector<RideSound> {RideSound::shift});
    page.setShifts(true);
    EXPECT_EQ(played().size(), 1u) << "the same value again plays nothing";
    page.setIntervals(false);
    page.setRideEvents(false);
    EXPECT_EQ(played().size(), 1u) << "switching off plays nothing";
    page.setIntervals(true);
    page.setRideEvents(true);
    EXPECT_EQ(played(), (std::vector<RideSound> {RideSound::shift, RideSound::countdown, RideSound::finish}));
}

TEST_F(DesktopSoundLogicTest, AFullDiskKeepsTheSwitchesAsStoredAndPlaysNothing)
{
    disk->failsWrites = true;
    QSignalSpy changed(&page, &DesktopSoundLogic::changed);
    page.setShifts(true);
    EXPECT_FALSE(page.shifts()) << "the switch shows what the store still holds";
    EXPECT_TRUE(played().empty()) << "no sample for a switch that did not stay on";
    EXPECT_GE(changed.count(), 1) << "the switch the rider moved is put back";
    page.setEffectsVolume(0.2);
    // 0.7 is the default, still in force because 0.2 never reached the store.
    EXPECT_DOUBLE_EQ(page.effectsVolume(), 0.7);
}

TEST_F(DesktopSoundLogicTest, VolumesStayBetweenSilenceAndFull)
{
    struct Case {
        double set;
        double stored;
    };
    // The order matters. NaN and infinity are ignored, so their expected 0.0 is simply what the
    // -0.5 case left behind; 0.25 then shows that the volume still moves.
    const Case cases[] = {{0.4, 0.4}, {1.7, 1.0}, {-0.5, 0.0}, {std::numeric_limits<double>::quiet_NaN(), 0.0}, {std::numeric_limits<double>::infinity(), 0.0}, {0.25, 0.25}};
    for (const Case& c : cases) {
        page.setEffectsVolume(c.set);
        EXPECT_DOUBLE_EQ(page.effectsVolume(), c.stored) << c.set;
    }
}

TEST_F(DesktopSoundLogicTest, TheMusicIsDecidedAgainOnlyWhenItsSettingsChange)
{
    ASSERT_TRUE(page.music());
    page.setMusic(true);
    EXPECT_EQ(musicUpdates, 0);
    page.setMusic(false);
    EXPECT_EQ(musicUpdates, 1);
    // Asks the store itself, so the switch is known to be saved and not merely shown.
    EXPECT_FALSE(RideSoundSettings::isOn(RideSoundSettings::musicKey, *disk));
    page.setMusicVolume(0.35);
    EXPECT_EQ(musicUpdates, 1) << "the volume it already has";
    page.setMusicVolume(0.6);
    EXPECT_EQ(musicUpdates, 2);
    page.setMusicVolume(4);
    // 4 is clamped to 1.0, which differs from 0.6, so this counts as a third change.
    EXPECT_DOUBLE_EQ(page.musicVolume(), 1.0);
    EXPECT_EQ(musicUpdates, 3);
}

TEST_F(DesktopSoundLogicTest, WithoutSettingsThePageShowsTheDefaults)
{
    // Has neither model nor store, though the player from SetUp is still installed.
    DesktopSoundLogic bare;
    EXPECT_TRUE(bare.effects());
    EXPECT_TRUE(bare.intervals());
    EXPECT_TRUE(bare.rideEvents());
    EXPECT_FALSE(bare.shifts());
    EXPECT_TRUE(bare.music());
    EXPECT_DOUBLE_EQ(bare.effectsVolume(), 0.7);
    EXPECT_DOUBLE_EQ(bare.musicVolume(), 0.35);
    bare.setShifts(true);
    EXPECT_FALSE(bare.shifts()) << "nowhere to keep it";
}

} // namespace
} // namespace tarvik::testing
