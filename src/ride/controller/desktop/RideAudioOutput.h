#pragma once

#include "ride/controller/desktop/RideSound.h"

#include <string_view>

namespace tarvik {

// The speaker side of the ride audio: the effects of the ride sounds and one menu-music track at
// a time, looped. Volumes are 0...1. Main thread only; playback failures stay inside.
class RideAudioOutput {
public:
    virtual ~RideAudioOutput() = default;

    // Prepares every effect so the first one sounds without delay.
    virtual void loadEffects() = 0;
    virtual void playEffect(RideSound sound, double volume) = 0;

    // Loads a track to play; false, with nothing loaded, when the app has no such track.
    virtual bool loadMusic(std::string_view track) = 0;
    // Stops the music and forgets the track.
    virtual void unloadMusic() = 0;
    virtual bool hasMusic() const = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void playMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void setMusicVolume(double volume) = 0;
};

} // namespace tarvik
