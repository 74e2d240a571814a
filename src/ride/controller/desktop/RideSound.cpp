#include "ride/controller/desktop/RideSound.h"

#include "ride/controller/desktop/RideSoundSettings.h"

namespace tarvik {

std::string_view toString(RideSound sound)
{
    switch (sound) {
    case RideSound::countdown: return "countdown";
    case RideSound::intervalHarder: return "interval-harder";
    case RideSound::intervalEasier: return "interval-easier";
    case RideSound::intervalStart: return "interval-start";
    case RideSound::start: return "start";
    case RideSound::pause: return "pause";
    case RideSound::finish: return "finish";
    case RideSound::cue: return "cue";
    case RideSound::shift: return "shift";
    }
    return "cue";
}

bool parse(std::string_view text, RideSound* sound)
{
    for (RideSound candidate : allRideSounds) {
        if (toString(candidate) == text) {
            *sound = candidate;
            return true;
        }
    }
    return false;
}

std::string_view switchKey(RideSound sound)
{
    switch (sound) {
    case RideSound::countdown:
    case RideSound::intervalHarder:
    case RideSound::intervalEasier:
    case RideSound::intervalStart: return RideSoundSettings::intervalsKey;
    case RideSound::start:
    case RideSound::pause:
    case RideSound::finish:
    case RideSound::cue: return RideSoundSettings::rideEventsKey;
    case RideSound::shift: return RideSoundSettings::shiftsKey;
    }
    return RideSoundSettings::rideEventsKey;
}

} // namespace tarvik
