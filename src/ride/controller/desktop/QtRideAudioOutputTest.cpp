/*
 * Checks that the sound folder holds a file for each ride sound and track, and that
 * QtRideAudioOutput can go through a full load, play, pause and unload with them. What is heard is
 * not tested, so no sound device is needed.
 */
#include "ride/controller/desktop/QtRideAudioOutput.h"

#include "foundation/qt/testing/TestApplication.h"
#include "ride/controller/desktop/RideSoundSettings.h"
#include "testing/TestPaths.h"

#include <QCoreApplication>
#include <QSoundEffect>

#include <gtest/gtest.h>

#include <filesystem>

namespace tarvik {
namespace {

TEST(QtRideAudioOutput, EverySoundAndTrackIsShipped)
{
    const std::filesystem::path folder = tarvik::testing::testPath("TARVIK_SOUNDS_DIR");
    for (RideSound sound : allRideSounds)
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / (std::string(toString(sound)) + ".wav"))) << toString(sound);
    for (auto track : RideSoundSettings::musicTracks)
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / (std::string(track) + ".ogg"))) << track;
}

// Without a sound device nothing is heard; loading and playing must still be harmless.
TEST(QtRideAudioOutput, LoadsAndPlaysTheShippedFilesWithoutASoundCard)
{
    // Qt's multimedia objects need an application object.
    testApplication();
    QtRideAudioOutput output(tarvik::testing::testPath("TARVIK_SOUNDS_DIR"));
    output.loadEffects();
    for (RideSound sound : allRideSounds) {
        const QSoundEffect* effect = output.effect(sound);
        // ASSERT, because the next line dereferences the pointer.
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->source().isLocalFile());
    }
    output.playEffect(RideSound::start, 0.0); // silent where a sound card exists
    output.loadMusic(RideSoundSettings::musicTracks[0]);
    EXPECT_TRUE(output.hasMusic());
    output.setMusicVolume(0.0);
    output.playMusic();
    // Lets Qt deliver queued events, such as player errors, while the track is still loaded.
    QCoreApplication::processEvents();
    output.pauseMusic();
    output.unloadMusic();
    // The player object remains after unloadMusic; only its track is gone.
    EXPECT_FALSE(output.hasMusic());
    EXPECT_FALSE(output.isMusicPlaying());
    QCoreApplication::processEvents();
}

} // namespace
} // namespace tarvik
