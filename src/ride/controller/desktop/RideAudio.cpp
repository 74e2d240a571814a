/*
 * Decides when ride sounds and menu music are played and passes that to a RideAudioOutput. Ride
 * sounds go straight through play; music goes through scheduleUpdate, which queues one updateMusic
 * that reads the riding set, the foreground state and the settings when it runs. updateMusic then
 * stops, pauses or starts the music, and starting it begins a stepped fade-in that later updates
 * can retarget or cancel.
 */
#include "ride/controller/desktop/RideAudio.h"

#include "foundation/KeyValueStore.h"
#include "foundation/Scheduler.h"
#include "ride/controller/desktop/QtRideAudioOutput.h"
#include "ride/controller/desktop/RideSoundSettings.h"

#include <QGuiApplication>

namespace tarvik {

RideAudio::RideAudio(Environment environment, Scheduler& scheduler)
    : bookkeeping(scheduler), environment(std::move(environment)), scheduler(scheduler)
{
}

std::shared_ptr<RideAudio> RideAudio::shared(Scheduler& scheduler, std::shared_ptr<KeyValueStore> settings)
{
    // Never destroyed: its sound objects must not outlive Qt's own globals at exit.
    static const auto* player = new std::shared_ptr<RideAudio>([&scheduler, &settings] {
        Environment environment;
        environment.output = std::make_unique<QtRideAudioOutput>(QtRideAudioOutput::bundledSoundFolder());
        // Only the first call gets here, so a later caller's settings are left untouched.
        environment.settings = std::move(settings);
        environment.muted = RideSoundSettings::muted();
        environment.inFront = [] {
            // Without a GUI application the app counts as not in front, so the menu music does not
            // play.
            return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QGuiApplication::applicationState() == Qt::ApplicationActive;
        };
        auto made = std::make_shared<RideAudio>(std::move(environment), scheduler);
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            // The raw pointer captured here stays valid because the player is never destroyed.
            QObject::connect(app, &QGuiApplication::applicationStateChanged, app,
                             [audio = made.get()] { audio->scheduleUpdate(); });
        }
        return made;
    }());
    return *player;
}

void RideAudio::start()
{
    if (!started) {
        started = true;
        if (!environment.muted)
            environment.output->loadEffects();
    }
    scheduleUpdate();
}

void RideAudio::scheduleUpdate()
{
    // The bookkeeping is a member, so an update it still runs finds this player alive.
    bookkeeping.scheduleUpdate([this] { updateMusic(); });
}

void RideAudio::play(const std::vector<RideSound>& sounds)
{
    if (environment.muted || sounds.empty())
        return;
    const auto audible = RideSoundSettings::audible(sounds, *environment.settings);
    if (audible.empty())
        return;
    const double volume = RideSoundSettings::volume(RideSoundSettings::effectsVolumeKey, *environment.settings);
    for (RideSound sound : audible)
        environment.output->playEffect(sound, volume);
}

void RideAudio::preview(RideSound sound)
{
    environment.output->playEffect(
        sound, RideSoundSettings::volume(RideSoundSettings::effectsVolumeKey, *environment.settings));
}

void RideAudio::updateMusic()
{
    const bool inFront = environment.inFront && environment.inFront();
    const MenuMusic decision = MenuMusic::now(!bookkeeping.riding.empty(), inFront, environment.muted,
                                              *environment.settings);
    RideAudioOutput& output = *environment.output;
    switch (decision.kind) {
    case MenuMusic::Kind::leave: return;
    case MenuMusic::Kind::stop:
        // The fade goes first, or its next step would still set the volume.
        fade.cancel();
        if (output.hasMusic())
            output.unloadMusic();
        return;
    case MenuMusic::Kind::pause:
        fade.cancel();
        if (output.isMusicPlaying())
            output.pauseMusic();
        return;
    case MenuMusic::Kind::play: playMusic(decision.volume); return;
    }
}

void RideAudio::playMusic(double volume)
{
    RideAudioOutput& output = *environment.output;
    if (!output.hasMusic()) {
        const auto& tracks = RideSoundSettings::musicTracks;
        // nextTrack only grows here, and the modulo wraps it: with 3 tracks, 4 gives index 1.
        const auto index = static_cast<std::size_t>(bookkeeping.nextTrack) % tracks.size();
        // A track the app does not have leaves everything as it was, the next track included.
        if (!output.loadMusic(tracks[index]))
            return;
        bookkeeping.nextTrack += 1;
        // A fresh track starts at once, faded in like a resumed one.
        fadeIn(volume);
        return;
    }
    if (output.isMusicPlaying()) {
        // During a fade, a volume set directly would be overwritten by the next fade step.
        if (fade.holdsWork())
            fadeTarget = volume; // the running fade ends at the new volume
        else
            output.setMusicVolume(volume);
        return;
    }
    fadeIn(volume);
}

void RideAudio::fadeIn(double volume)
{
    RideAudioOutput& output = *environment.output;
    fadeTarget = volume;
    fadeStep = 0;
    // Silent before playing, so nothing is heard at the old volume.
    output.setMusicVolume(0.0);
    output.playMusic();
    // 30 steps over 1.5 seconds are 0.05 seconds apart. With a target of 0.6, step 15 sets 0.6 *
    // 15 / 30 = 0.3, and step 30 reaches 0.6 and ends the fade. The target is read anew at each
    // step, so a volume changed midway takes effect from the next step.
    fade = scheduler.every(fadeSeconds / fadeSteps, [this] {
        fadeStep += 1;
        environment.output->setMusicVolume(fadeTarget * fadeStep / fadeSteps);
        if (fadeStep >= fadeSteps)
            fade.cancel();
    });
}

} // namespace tarvik
