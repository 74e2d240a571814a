/*
 * Drives the ride's audio against a recording output, a settings store and a scheduler that the
 * tests turn by hand, all reached through the fixture. A test changes a setting, the riding set or
 * the front flag, asks for an update and then turns the scheduler, because music decisions wait
 * for its next turn. The checks read what reached the output: effect loads, tracks, volume and
 * whether music plays. With the default settings the music fades in over 1.5 s to 0.35.
 */
#include "ride/controller/desktop/testing/RideAudioFixture.h"

#include <gtest/gtest.h>

namespace tarvik {
namespace {

class RideAudioTest : public ::testing::Test, protected RideAudioFixture {
protected:
    // The test object's own address is the key in the riding set, so a false call takes out just
    // what a true call put in. The update runs before returning, so a caller can check the output
    // straight away.
    void ride(bool riding)
    {
        if (riding)
            audio->bookkeeping.riding.insert(this);
        else
            audio->bookkeeping.riding.erase(this);
        audio->scheduleUpdate();
        scheduler.runDue();
    }
};

TEST_F(RideAudioTest, StartLoadsTheEffectsOnceAndFadesTheFirstTrackIn)
{
    audio->start();
    audio->start();
    EXPECT_EQ(output->effectLoads, 1);
    EXPECT_TRUE(output->tracksLoaded.empty()) << "the music waits for the scheduler's next turn";

    scheduler.runDue();
    EXPECT_EQ(output->tracksLoaded, std::vector<std::string> {"music-vintage-menu"});
    EXPECT_TRUE(output->playing);
    EXPECT_DOUBLE_EQ(output->musicVolume, 0.0);
    scheduler.advance(0.75);
    // Halfway through the 1.5 s fade the volume is half of 0.35.
    EXPECT_NEAR(output->musicVolume, 0.175, 1e-9);
    scheduler.advance(0.75);
    EXPECT_NEAR(output->musicVolume, 0.35, 1e-9);
    EXPECT_EQ(scheduler.pendingCount(), 0u) << "the fade ends at its volume";
}

TEST_F(RideAudioTest, ARideStopsTheMusicAndTheNextMenuPlaysTheNextTrack)
{
    audio->start();
    scheduler.runDue();
    ride(true);
    EXPECT_FALSE(output->hasMusic());
    ride(false);
    ride(true);
    ride(false);
    EXPECT_EQ(output->tracksLoaded, (std::vector<std::string> {"music-vintage-menu", "music-lofi-loop", "music-vintage-menu"}));
    // The counter runs on past the two tracks instead of wrapping: the third load, made at count
    // 2, was the first track again.
    EXPECT_EQ(audio->bookkeeping.nextTrack, 3);
}

TEST_F(RideAudioTest, BackgroundPausesAndTheFrontResumesTheSameTrack)
{
    audio->start();
    // Two seconds is past the 1.5 s fade, so the pause meets music at its full volume.
    scheduler.advance(2);
    inFront = false;
    audio->scheduleUpdate();
    scheduler.runDue();
    EXPECT_FALSE(output->playing);
    EXPECT_TRUE(output->hasMusic());

    inFront = true;
    audio->scheduleUpdate();
    scheduler.runDue();
    EXPECT_TRUE(output->playing);
    EXPECT_DOUBLE_EQ(output->musicVolume, 0.0) << "a resumed track fades in again";
    scheduler.advance(1.5);
    EXPECT_NEAR(output->musicVolume, 0.35, 1e-9);
    EXPECT_EQ(output->tracksLoaded.size(), 1u);
}

TEST_F(RideAudioTest, VolumeChangeWhilePlaying)
{
    audio->start();
    scheduler.advance(0.3);
    settings->write("sound.musicVolume", "0.6");
    audio->scheduleUpdate();
    // With the 0.3 s already run this completes the first 1.5 s: a new target does not restart the
    // fade.
    scheduler.advance(1.2);
    EXPECT_NEAR(output->musicVolume, 0.6, 1e-9) << "a running fade ends at the new volume";

    settings->write("sound.musicVolume", "0.1");
    audio->scheduleUpdate();
    scheduler.runDue();
    // No fade is running now, so the new volume applies in one step.
    EXPECT_DOUBLE_EQ(output->musicVolume, 0.1);
}

TEST_F(RideAudioTest, MusicSwitchedOffPauses)
{
    audio->start();
    scheduler.advance(2);
    settings->write("sound.music", "false");
    audio->scheduleUpdate();
    scheduler.runDue();
    EXPECT_FALSE(output->playing);
}

TEST_F(RideAudioTest, PlayKeepsTheAudibleSoundsAtTheEffectVolume)
{
    settings->write("sound.effectsVolume", "0.5");
    // The shift is dropped because its switch is off by default; the other two keep their order.
    audio->play({RideSound::pause, RideSound::shift, RideSound::countdown});
    EXPECT_EQ(output->effectsPlayed, (std::vector<std::pair<RideSound, double>> {{RideSound::pause, 0.5}, {RideSound::countdown, 0.5}}));

    settings->write("sound.effects", "false");
    audio->play({RideSound::finish});
    EXPECT_EQ(output->effectsPlayed.size(), 2u);
}

TEST_F(RideAudioTest, MutedPlaysNothingAndLeavesTheMusic)
{
    audio = make(true);
    audio->start();
    scheduler.advance(2);
    audio->play({RideSound::start});
    EXPECT_EQ(output->effectLoads, 0);
    EXPECT_TRUE(output->effectsPlayed.empty());
    EXPECT_TRUE(output->tracksLoaded.empty());
}

TEST_F(RideAudioTest, APreviewPlaysWhateverTheSwitchesSay)
{
    settings->write("sound.effects", "false");
    // Above the range, so it is clamped to the 1.0 expected below: a preview passes by the
    // switches and the mute, but not the clamp.
    settings->write("sound.effectsVolume", "1.4");
    audio->preview(RideSound::shift);
    audio = make(true);
    audio->preview(RideSound::cue);
    EXPECT_EQ(output->effectsPlayed, (std::vector<std::pair<RideSound, double>> {{RideSound::cue, 1.0}}));
}

TEST_F(RideAudioTest, EveryStartAsksForOneMusicDecision)
{
    audio->start();
    scheduler.runDue();
    ride(true);
    EXPECT_TRUE(output->track.empty());
    // Emptied without asking for an update, so the next track can only come from the start calls,
    // and the two of them load just one.
    audio->bookkeeping.riding.clear();
    audio->start();
    audio->start();
    EXPECT_EQ(output->effectLoads, 1);
    scheduler.runDue();
    EXPECT_EQ(output->tracksLoaded, (std::vector<std::string> {"music-vintage-menu", "music-lofi-loop"}));
}

TEST_F(RideAudioTest, AMissingTrackLeavesTheMusicOffAndKeepsItsTurn)
{
    output->missingTracks = {"music-vintage-menu"};
    audio->start();
    scheduler.advance(2);
    EXPECT_TRUE(output->tracksLoaded.empty());
    EXPECT_FALSE(output->playing);
    // A failed load does not move the counter on, so the next update tries the same track again.
    EXPECT_EQ(audio->bookkeeping.nextTrack, 0);
    output->missingTracks.clear();
    audio->updateMusic();
    EXPECT_EQ(output->tracksLoaded, std::vector<std::string> {"music-vintage-menu"});
}

} // namespace
} // namespace tarvik
