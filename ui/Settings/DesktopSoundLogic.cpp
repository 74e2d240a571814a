/*
 * Keeps the sound page's switches and volumes in a key-value store and turns some changes into
 * sound. A setter first compares with the value in force, then writes, then emits `changed`, also
 * when the write failed, so that the page reads the stored value again. Category switches play a
 * sample only after the flag has been read back as on. Samples and music updates go to the
 * overrides in audio() if there are any, else to the shared RideAudio, which needs both a model
 * and a settings store.
 */
#include "DesktopSoundLogic.h"

#include "app/AppModel.h"
#include "foundation/KeyValueStore.h"
#include "foundation/FailureNote.h"
#include "ride/controller/desktop/RideAudio.h"
#include "ride/controller/desktop/RideSoundSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace tarvik {

// One instance for the whole process, empty at first. Whoever fills it has to empty it again,
// since it outlives any page.
DesktopSoundLogic::Audio& DesktopSoundLogic::audio()
{
    static Audio chosen;
    return chosen;
}

DesktopSoundLogic::DesktopSoundLogic(QObject* parent) : QObject(parent) {}

DesktopSoundLogic::~DesktopSoundLogic() = default;

QObject* DesktopSoundLogic::appModelObject() const
{
    return app.get();
}

void DesktopSoundLogic::setAppModelObject(QObject* value)
{
    auto* found = qobject_cast<AppModel*>(value);
    // qobject_cast gives null for null and for foreign types, so neither detaches the page from
    // the model it has.
    if (!found || found == app.get())
        return;
    // The page becomes a co-owner of the model, which therefore has to be held by a shared_ptr
    // already.
    app = found->shared_from_this();
    settings = app->environment().standardSettings;
    emit changed();
}

void DesktopSoundLogic::setSettings(std::shared_ptr<KeyValueStore> value)
{
    settings = std::move(value);
    emit changed();
}

bool DesktopSoundLogic::flag(std::string_view key) const
{
    return settings ? RideSoundSettings::isOn(key, *settings) : RideSoundSettings::defaultOn(key);
}

void DesktopSoundLogic::storeFlag(std::string_view key, bool on)
{
    // Compared with the value in force, so setting a flag to what already applies writes nothing
    // and emits nothing.
    if (!settings || flag(key) == on)
        return;
    try {
        settings->write(key, on ? "true" : "false");
    } catch (const std::exception&) {
        FailureNote::caught("keep a sound setting");
        // The switch shows what the store still holds.
    }
    emit changed();
}

void DesktopSoundLogic::storeVolume(std::string_view key, double value)
{
    // NaN and the infinities are dropped before the clamp: infinity is ignored instead of becoming
    // 1, and NaN would not be caught by a range check.
    if (!settings || !std::isfinite(value))
        return;
    value = std::clamp(value, 0.0, 1.0);
    // Checked after the clamp, so 1.7 on a volume already at 1 causes no write.
    if (RideSoundSettings::volume(key, *settings) == value)
        return;
    char text[32];
    // to_chars writes the shortest text that reads back as the same double, with a point in any
    // locale, so 0.35 is stored as 0.35. It adds no terminating zero; the length comes from
    // `written.ptr`. A double needs at most 24 characters, so 32 suffice.
    const auto written = std::to_chars(text, text + sizeof text, value);
    try {
        settings->write(key, std::string_view(text, static_cast<std::size_t>(written.ptr - text)));
    } catch (const std::exception&) {
        FailureNote::caught("save sound volume");
    }
    emit changed();
}

bool DesktopSoundLogic::effects() const { return flag(RideSoundSettings::effectsKey); }
void DesktopSoundLogic::setEffects(bool on) { storeFlag(RideSoundSettings::effectsKey, on); }

double DesktopSoundLogic::effectsVolume() const
{
    return settings ? RideSoundSettings::volume(RideSoundSettings::effectsVolumeKey, *settings)
                    : RideSoundSettings::defaultVolume(RideSoundSettings::effectsVolumeKey);
}
void DesktopSoundLogic::setEffectsVolume(double value) { storeVolume(RideSoundSettings::effectsVolumeKey, value); }

bool DesktopSoundLogic::intervals() const { return flag(RideSoundSettings::intervalsKey); }
void DesktopSoundLogic::setIntervals(bool on) { category(RideSoundSettings::intervalsKey, on, RideSound::countdown); }
bool DesktopSoundLogic::rideEvents() const { return flag(RideSoundSettings::rideEventsKey); }
void DesktopSoundLogic::setRideEvents(bool on) { category(RideSoundSettings::rideEventsKey, on, RideSound::finish); }
bool DesktopSoundLogic::shifts() const { return flag(RideSoundSettings::shiftsKey); }
void DesktopSoundLogic::setShifts(bool on) { category(RideSoundSettings::shiftsKey, on, RideSound::shift); }

bool DesktopSoundLogic::music() const { return flag(RideSoundSettings::musicKey); }
void DesktopSoundLogic::setMusic(bool on)
{
    if (on == music())
        return;
    // storeFlag does not report a failed write, so the music update below follows in either case.
    storeFlag(RideSoundSettings::musicKey, on);
    updateMusic();
}

double DesktopSoundLogic::musicVolume() const
{
    return settings ? RideSoundSettings::volume(RideSoundSettings::musicVolumeKey, *settings)
                    : RideSoundSettings::defaultVolume(RideSoundSettings::musicVolumeKey);
}
void DesktopSoundLogic::setMusicVolume(double value)
{
    const double before = musicVolume();
    storeVolume(RideSoundSettings::musicVolumeKey, value);
    // Compares the volume in force before and after, so a refused write, or a 4 clamped to a
    // volume already at 1, leaves the music alone.
    if (musicVolume() != before)
        updateMusic();
}

void DesktopSoundLogic::effectsVolumeReleased()
{
    // Moving the slider only stores the volume; the sample waits for the release, so a drag does
    // not set off a row of sounds.
    play(RideSound::intervalHarder);
}

void DesktopSoundLogic::category(std::string_view key, bool on, RideSound sample)
{
    if (on == flag(key))
        return;
    storeFlag(key, on);
    // The flag is read again because the write may have failed or there may be no store; a switch
    // that did not stay on plays nothing.
    if (on && flag(key))
        play(sample);
}

void DesktopSoundLogic::play(RideSound sound)
{
    // A sample is what the rider asked to hear: it sounds whatever mute and the switches say.
    if (audio().player)
        audio().player->preview(sound);
    else if (app && settings)
        RideAudio::shared(app->scheduler(), settings)->preview(sound);
}

void DesktopSoundLogic::updateMusic()
{
    // The hook is separate from the player: with only a player set, music updates still go to the
    // shared audio.
    if (audio().updateMusic) {
        audio().updateMusic();
    } else if (app && settings) {
        RideAudio::shared(app->scheduler(), settings)->updateMusic();
    }
}

} // namespace tarvik
