#pragma once

#include "foundation/ScheduledWork.h"
#include "ride/controller/desktop/MenuMusic.h"
#include "ride/controller/desktop/RideAudioBookkeeping.h"
#include "ride/controller/desktop/RideAudioOutput.h"
#include "ride/controller/desktop/RideSound.h"

#include <functional>
#include <memory>
#include <vector>

namespace tarvik {

class KeyValueStore;
class Scheduler;

// The ride audio player: the ride sounds the rider's switches let through at the effect volume,
// and the menu music that plays outside a ride while the app is in front. QtMultimedia behind
// `shared()`, any RideAudioOutput in tests. Main thread only.
class RideAudio {
public:
    static constexpr double fadeSeconds = 1.5;
    static constexpr int fadeSteps = 30;

    struct Environment {
        std::unique_ptr<RideAudioOutput> output;
        std::shared_ptr<KeyValueStore> settings; // the store the sound settings page writes
        bool muted = false;                      // nothing is ever played when set
        std::function<bool()> inFront;           // whether the app is the active one
    };

    // `scheduler` runs the music updates and the fade; it must outlive this player.
    RideAudio(Environment environment, Scheduler& scheduler);
    RideAudio(const RideAudio&) = delete;
    RideAudio& operator=(const RideAudio&) = delete;

    // The process's one player over QtMultimedia, `settings` (the store the sound settings page
    // writes) and the app's active state (whose changes update the music). Made on first use;
    // later calls return it whatever scheduler and settings they pass.
    static std::shared_ptr<RideAudio> shared(Scheduler& scheduler, std::shared_ptr<KeyValueStore> settings);

    // Loads the effects once unless muted; every call asks for a music decision.
    void start();
    // Asks for one music update at the scheduler's next turn (coalesced by the bookkeeping).
    void scheduleUpdate();
    // Plays the audible ones of `sounds` at the effect volume, unless muted.
    void play(const std::vector<RideSound>& sounds);
    // Plays one sound now at the effect volume whatever mute and the switches say (the sound
    // settings page's previews).
    void preview(RideSound sound);
    // Applies what the menu music should do now.
    void updateMusic();

    RideAudioBookkeeping bookkeeping;

    bool isStarted() const { return started; }

private:
    void playMusic(double volume);
    void fadeIn(double volume);

    Environment environment;
    Scheduler& scheduler;
    bool started = false;
    double fadeTarget = 0.0;
    int fadeStep = 0;
    ScheduledWork fade;
};

} // namespace tarvik
