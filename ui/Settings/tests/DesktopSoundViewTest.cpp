// The sound pane: its switches stored at once, a category switched on playing its sample, the
// volume slider's sample when let go, and the categories greyed out under the effects switch.

#include "DesktopSoundLogic.h"
#include "SettingsPageTest.h"

#include "app/AppModel.h"
#include "ride/controller/desktop/RideAudio.h"
#include "ride/controller/desktop/RideSoundSettings.h"
#include "ride/controller/desktop/testing/FakeRideAudioOutput.h"

#include <vector>

namespace tarvik::testing {
namespace {

using SettingsViewTest = SettingsPageTest;

// Drives the page with mouse input and reads the results from two sides: the fake output for what
// sounded, the key-value store for what was saved. The steps build on one another, since the
// stored settings and the list of played effects carry over.
TEST_F(SettingsViewTest, SoundSwitchesAreStoredAtOnceAndACategorySwitchedOnPlaysItsSample)
{
    // The ride sounds are muted on this computer: the page's samples still sound.
    auto output = std::make_unique<FakeRideAudioOutput>();
    // Taken before the unique_ptr is moved into RideAudio, which owns the output from then on; the
    // reference is valid only as long as that output lives.
    FakeRideAudioOutput& speaker = *output;
    RideAudio::Environment audio;
    audio.output = std::move(output);
    // The same store the checks below read, so the volume a sample plays at can be compared with
    // the saved one.
    audio.settings = model->environment().standardSettings;
    audio.muted = true;
    int musicUpdates = 0;
    DesktopSoundLogic::audio() = {std::make_shared<RideAudio>(std::move(audio), *accounts.scheduler), [&] { ++musicUpdates; }};
    std::vector<RideSound> played;
    // Copies the whole record of effects afresh, so played.size() is a running total: 1 after
    // shifts goes on, still 1 after it goes off, 2 after the slider is let go.
    const auto heard = [&] {
        played.clear();
        for (const auto& [sound, volume] : speaker.effectsPlayed)
            played.push_back(sound);
    };
    open(QStringLiteral("sound"));
    ASSERT_NE(main->visibleItem("soundPage"), nullptr);
    KeyValueStore& settings = *model->environment().standardSettings;
    auto switchOf = [&](const char* name) { return main->visibleItem((std::string(name) + ".switch").c_str()); };
    EXPECT_TRUE(switchOf("sound.effects")->property("checked").toBool());
    EXPECT_TRUE(switchOf("sound.intervals")->property("checked").toBool());
    EXPECT_TRUE(switchOf("sound.rideEvents")->property("checked").toBool());
    EXPECT_FALSE(switchOf("sound.shifts")->property("checked").toBool());
    EXPECT_TRUE(switchOf("sound.music")->property("checked").toBool());
    EXPECT_DOUBLE_EQ(main->visibleItem("sound.effectsVolume")->property("value").toDouble(), 0.7);
    EXPECT_DOUBLE_EQ(main->visibleItem("sound.musicVolume")->property("value").toDouble(), 0.35);
    grabBoth(QStringLiteral("settings-sound"));

    main->click(switchOf("sound.shifts"));
    heard();
    EXPECT_EQ(played, std::vector<RideSound> {RideSound::shift});
    EXPECT_TRUE(RideSoundSettings::isOn(RideSoundSettings::shiftsKey, *model->environment().standardSettings));
    main->click(switchOf("sound.shifts"));
    heard();
    EXPECT_EQ(played.size(), 1u) << "switching a category off plays nothing";

    // Letting go of the volume slider plays one sample at the new volume.
    QQuickItem* slider = main->visibleItem("sound.effectsVolume");
    // The grip is 30% along the slider, well under the starting 0.7, so the later check for a
    // stored volume below 0.5 can't pass on the old value.
    const QPoint grip = slider->mapToScene(QPointF(slider->width() * 0.3, slider->height() / 2)).toPoint();
    QTest::mousePress(main->window(), Qt::LeftButton, Qt::NoModifier, grip);
    main->settle();
    heard();
    EXPECT_EQ(played.size(), 1u) << "nothing plays while the slider is held";
    QTest::mouseRelease(main->window(), Qt::LeftButton, Qt::NoModifier, grip);
    main->settle();
    heard();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played.back(), RideSound::intervalHarder);
    EXPECT_LT(RideSoundSettings::volume(RideSoundSettings::effectsVolumeKey, settings), 0.5);
    // Compares the sample's volume with the stored one, not with 0.3, so the exact pixel under the
    // grip doesn't matter.
    EXPECT_DOUBLE_EQ(speaker.effectsPlayed.back().second, RideSoundSettings::volume(RideSoundSettings::effectsVolumeKey, settings));

    main->click(switchOf("sound.effects"));
    EXPECT_FALSE(RideSoundSettings::isOn(RideSoundSettings::effectsKey, settings));
    EXPECT_FALSE(main->visibleItem("sound.intervals")->isEnabled());
    EXPECT_FALSE(main->visibleItem("sound.effectsVolumeRow")->isEnabled());
    EXPECT_TRUE(switchOf("sound.intervals")->property("checked").toBool()) << "a greyed-out category keeps its value";

    main->click(switchOf("sound.music"));
    EXPECT_FALSE(RideSoundSettings::isOn(RideSoundSettings::musicKey, settings));
    // One call over the whole test: neither the other switches nor the volume slider ran the
    // callback.
    EXPECT_EQ(musicUpdates, 1);
    // The callback captures musicUpdates by reference and audio() outlives this function, so it
    // has to be cleared before the local goes away.
    DesktopSoundLogic::audio() = {};
}

} // namespace
} // namespace tarvik::testing
