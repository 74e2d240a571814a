#pragma once

#include <array>
#include <string_view>

namespace tarvik {

// The short sounds of a ride. The raw text names the sound's audio file ("<raw>.wav").
enum class RideSound {
    countdown,
    intervalHarder,
    intervalEasier,
    intervalStart,
    start,
    pause,
    finish,
    cue,
    shift,
};

// Every case, in the order riders see them on the settings page.
inline constexpr std::array<RideSound, 9> allRideSounds = {
    RideSound::countdown,
    RideSound::intervalHarder,
    RideSound::intervalEasier,
    RideSound::intervalStart,
    RideSound::start,
    RideSound::pause,
    RideSound::finish,
    RideSound::cue,
    RideSound::shift,
};

std::string_view toString(RideSound sound);
// The case whose raw text is exactly `text`; false (and `sound` untouched) for any other text.
bool parse(std::string_view text, RideSound* sound);

// The settings switch that lets the sound through ("sound.intervals", ...).
std::string_view switchKey(RideSound sound);

} // namespace tarvik
