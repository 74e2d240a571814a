#pragma once

namespace tarvik {

class KeyValueStore;

// What the menu music should do now: play outside a ride while the app is in front, stop for a
// ride, pause in the background, and stay untouched in test runs.
struct MenuMusic {
    enum class Kind { play, leave, stop, pause };

    Kind kind = Kind::leave;
    double volume = 0.0; // `play` only

    static MenuMusic play(double volume) { return {Kind::play, volume}; }
    static MenuMusic leave() { return {Kind::leave, 0.0}; }
    static MenuMusic stop() { return {Kind::stop, 0.0}; }
    static MenuMusic pause() { return {Kind::pause, 0.0}; }

    // From `settings` and the process's muted flag.
    static MenuMusic now(bool riding, bool inFront, KeyValueStore& settings);
    static MenuMusic now(bool riding, bool inFront, bool muted, KeyValueStore& settings);

    friend bool operator==(const MenuMusic&, const MenuMusic&) = default;
};

} // namespace tarvik
