/*
 * Imitates audio playback with plain state that tests read and set directly. Loading a track stops
 * playback, playing needs a loaded track, and unloading clears both, so the state queries agree
 * with the calls made so far.
 */
#pragma once

#include "ride/controller/desktop/RideAudioOutput.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tarvik {

// An audio output that only remembers what it was asked to do, for tests.
class FakeRideAudioOutput final : public RideAudioOutput {
public:
    int effectLoads = 0;
    std::vector<std::pair<RideSound, double>> effectsPlayed;
    std::vector<std::string> tracksLoaded;
    std::string track; // empty while none is loaded
    bool playing = false;
    double musicVolume = 1.0;
    std::vector<double> musicVolumes; // every volume set, in order
    std::set<std::string> missingTracks;

    void loadEffects() override { ++effectLoads; }
    void playEffect(RideSound sound, double volume) override { effectsPlayed.emplace_back(sound, volume); }

    bool loadMusic(std::string_view name) override
    {
        // A refused load returns before anything changes: the previous track stays loaded and
        // keeps its playing state, and the attempt is not listed in tracksLoaded.
        if (missingTracks.contains(std::string(name)))
            return false;
        track = std::string(name);
        tracksLoaded.push_back(track);
        playing = false;
        return true;
    }
    void unloadMusic() override
    {
        track.clear();
        playing = false;
    }
    bool hasMusic() const override { return !track.empty(); }
    bool isMusicPlaying() const override { return playing; }
    // Without a track this leaves playing false.
    void playMusic() override { playing = hasMusic(); }
    void pauseMusic() override { playing = false; }
    void setMusicVolume(double volume) override
    {
        musicVolume = volume;
        musicVolumes.push_back(volume);
    }
};

} // namespace tarvik
